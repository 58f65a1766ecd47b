// The records of the cross-server battle lobby: the games players created
// (numbered 1..500; a game whose id is 0 is free) with their 16 seats, the
// game the own character sits in, the history list, the pages of the
// school-name and skill tables, and the lobby's flags. The stage controller
// holds one; the lobby's messages keep it up to date.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_textutil.h"

class FieldReader;

// A member slot of a room: the member, its camp (Open: 1 or 2; an emptied
// slot goes back to 1), its confirmation (Ready: 0 or 1) and whether the
// host closed the slot (Mark: 1 closed).
struct CrossServerSeat {
  int32_t Id = 0;  // the character on the seat; 0 = empty
  uint8_t Open = 0;
  uint8_t Ready = 0;
  uint8_t Mark = 0;
};


// One entry of the ranking table, as the 59-byte record of the ranking
// messages carries it.
struct WcgRankRec {
  static constexpr size_t kSize = 59;
  uint32_t Present = 0;  // the entry counts when not 0
  std::string Server;    // up to 15 bytes
  uint32_t Rank = 0;
  std::string Player;    // up to 16 bytes
  uint32_t Wins = 0, Losses = 0;
  // Reads the 59 bytes from the reader's position.
  static WcgRankRec Read(FieldReader& r);
};

// One room (called a game in the lobby's texts), as the 153-byte record of
// the lobby messages carries it. Mode is the options byte (units: the map
// size 0..2; 10 added while the status exemption is on); CreatorName is the
// host's server name, which may carry a part in parentheses.
struct CrossServerGameRec {
  static constexpr size_t kSize = 153;
  static constexpr int kSeats = 16;
  uint8_t FirstByte = 0;
  uint8_t Mode = 0;
  int32_t Id = 0;           // the creator's character id; 0 = free
  std::string CreatorName;  // display name, up to 15 bytes
  std::string Name;         // game name, up to 16 bytes
  uint8_t Players = 0;
  uint8_t Capacity = 0;
  std::array<CrossServerSeat, kSeats + 1> Seats{};  // 1..16

  // Reads the 153-byte layout from the reader's position.
  static CrossServerGameRec Read(FieldReader& r);
  static bool ValidSeat(int seat) { return seat >= 1 && seat <= kSeats; }
};

// A page of the skill table: the player-made skill of one key.
struct CrossServerSkill {
  uint16_t Id = 0;
  std::array<uint8_t, 7> Values{};
  std::string Name;  // up to 14 bytes
};

class Tqm_CrossServerLobby {
 public:
  static constexpr int kGames = 500;
  static constexpr int kHistory = 1000;
  static constexpr size_t kHistoryEntry = 59;
  static constexpr int kPages = 200;
  static constexpr int kFirstSchoolSlot = 101, kLastSchoolSlot = 240;
  static constexpr int kFirstSkill = 10001, kLastSkill = 12400;
  std::array<CrossServerGameRec, kGames + 1> Games{};  // 1..500
  // The number of the game the own character sits in; 0 = none.
  int32_t OwnGame = 0;
  // The own game's record, or null while the own character sits in none.
  CrossServerGameRec* Own();
  // The number of the game with that id; 0 for none (id 0 matches nothing).
  int FindGame(int32_t id) const;
  // The first free game number; 0 when all are taken.
  int FirstFree() const;

  // History entries of 59 bytes, as the server sent them (at most 1000).
  std::vector<std::string> History;
  // The ranking table, entries 1..1000 (the history entries read).
  std::array<WcgRankRec, kHistory + 1> Ranking{};
  // A room of the lobby's list: the room of that host takes the entry when
  // there is one, else the first free room; false when none is free.
  bool PutListedRoom(const CrossServerGameRec& room);
  // School-name pages (1..200): slots 101..240 of each.
  std::map<int, std::map<int, std::string>> SchoolNames;
  // Skill pages (1..200): keys 10001..12400.
  std::map<int, std::map<int, CrossServerSkill>> Skills;
  // The name of a player-founded school on a page ("" when none is known).
  std::string SchoolName(int page, int slot) const;

  // While set, dropping and equipping items and the amount input refuse.
  uint8_t ItemLock = 0;
};
