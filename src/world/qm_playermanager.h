// The online players the client knows of: a fixed table of player records,
// each with the player's names, face and figure, sect, organisation and
// party. A record outlives the player's character on the map; characters,
// parties and groups refer to a player by id, never by the record itself.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/qm_idindex.h"

class Tqm_Player {
 public:
  Tqm_Player() = default;
  Tqm_Player(int32_t id, std::string name) : Id(id), Name(std::move(name)) {}

  // Fixed when the record is made: the players table finds a record by it.
  const int32_t Id = 0;
  // The name (at most 16 bytes).
  std::string Name;
  // The second name, the nickname (at most 16 bytes; code 0x15 keeps at
  // most 16 characters).
  std::string SecondName;
  // The server the player comes from; compared with the table's OwnServerTag
  // on the cross-server maps. No message gives it (empty).
  std::string ServerTag;
  // The player-founded sect (0 none), its name and the player's title in it
  // (at most 8 bytes each).
  uint16_t Sect = 0;
  std::string SectName;
  std::string SectTitle;
  // The organisation (0 none) and its name (at most 20 bytes).
  uint16_t OrgId = 0;
  std::string OrgName;
  // The party (0 none).
  uint16_t PartyId = 0;
  uint8_t Face = 0;
  uint8_t Figure = 0;
  // Read by the battle setup for other players; 100 at creation.
  uint32_t BattleValue = 100;
  // 1 while the player is expecting a child (the mark over the man).
  uint8_t Marked = 0;
  // The meridian and third-transformation marks (title pictures over the
  // character); set by the server, never cleared.
  uint8_t MeridianMark = 0;
  uint8_t ThirdTransformMark = 0;
  // A short text of the player's that an event shows (at most 15 bytes).
  std::string PlayerEventText;
  uint8_t HasChild = 0;
  // The values of codes 0x96 and 0x8A.
  uint16_t Value150 = 0;
  uint32_t Value138 = 0;
  // The state byte of code 50 sub-codes 109 and 110.
  uint8_t StateByte = 0;
  // The own player's hired mercenary as the own role's setters keep it:
  // level, experience, qi, maximum qi and action mode.
  uint16_t MercenaryLevel = 0;
  uint32_t MercenaryExp = 0;
  uint32_t MercenaryQi = 0;
  uint32_t MercenaryMaxQi = 0;
  uint8_t MercenaryMode = 0;

  const std::string& GetName() const { return Name; }
  void SetName(std::string_view name) { Name = Cut(name, 16); }
  void SetNickname(std::string_view name) { SecondName = Cut(name, 16); }
  const std::string& GetSectName() const { return SectName; }
  void SetSectName(std::string_view name) { SectName = Cut(name, 8); }
  const std::string& GetSectTitle() const { return SectTitle; }
  void SetSectTitle(std::string_view title) { SectTitle = Cut(title, 8); }
  const std::string& GetOrgName() const { return OrgName; }
  void SetOrgName(std::string_view name) { OrgName = Cut(name, 20); }
  // The name with each full-width space (A1 40) shown as a middle dot (A1 B7).
  std::string GetDisplayName() const;
  // Keeps at most 16 characters (a double-byte character counts as one).
  void SetSecondName(std::string_view name);
  // Reads one player record (names, face, figure, sect, organisation, party)
  // from the front of payload and removes it. The record is read whole
  // before anything is stored: a short one raises TFieldError and changes
  // neither the player nor the payload.
  void LoadFromMessage(std::string& payload);

  // The first max bytes of text.
  static std::string Cut(std::string_view text, size_t max) { return std::string(text.substr(0, max)); }
};

class Tqm_PlayerManager {
 public:
  static constexpr int32_t kCapacity = 2800;
  // The player the team battle marks (0 none).
  int32_t MarkedPlayerId = 0;
  // Whether an id is one of the three marked players: the world-title
  // holders the server names (TitleHolders1, 0 a free place).
  bool IsMarkedId(uint32_t id) const {
    return id != 0 && std::find(TitleHolders1.begin(), TitleHolders1.end(), id) != TitleHolders1.end();
  }

  Tqm_PlayerManager();
  ~Tqm_PlayerManager();
  Tqm_PlayerManager(const Tqm_PlayerManager&) = delete;
  Tqm_PlayerManager& operator=(const Tqm_PlayerManager&) = delete;

  // Slot of the first (lowest) record with that id, -1 when none. The id
  // index holds every record under its id (a record's id never changes), so
  // it answers alone, hits and misses, while no two records share an id: a
  // record in its id's home cell is found inline, the rest out of line.
  // With two records of one id the used range is looked through.
  int32_t IndexOfId(int32_t id) const {
    if (SharedIds == 0) [[likely]] {
      const uint32_t key = static_cast<uint32_t>(id);
      const int32_t home = IdIndex.FindAtHome(key);
      if (home >= 0) [[likely]]
        return home;
      return IdIndex.Find(key);
    }
    return IndexOfIdByScan(id);
  }
  // Hints ahead of Find(id) for a row of ids, each step far enough ahead of
  // the next that the cache holds what it reads: the id's cell of the index,
  // then the id and record of the slot that cell holds. They read nothing
  // else and change nothing.
  void PrefetchIdCell(int32_t id) const {
    if (SharedIds == 0) __builtin_prefetch(IdIndex.HomeCellOf(static_cast<uint32_t>(id)));
  }
  void PrefetchSlotOfId(int32_t id) const {
    const int32_t slot = SharedIds == 0 ? IdIndex.HomeSlotOf(static_cast<uint32_t>(id)) : -1;
    if (slot < 0) return;
    __builtin_prefetch(IdIndex.KeyOf(slot));
    __builtin_prefetch(&Slots[static_cast<size_t>(slot)]);
  }
  // Slot of the first record with that name, letters compared without case
  // (double-byte characters compared as they are), -1 when none.
  int32_t IndexOfName(std::string_view name) const;
  // The record in a slot; null for a free slot and outside 0 .. HighWater - 1.
  Tqm_Player* Items(int32_t index) const;
  // The record of an id, or null.
  Tqm_Player* Find(int32_t id) const { return Items(IndexOfId(id)); }
  // A new record for id in the first free slot; its slot. A second record of
  // an id already held may exist (lookups find the lower one). A full table
  // raises std::length_error and stores nothing.
  int32_t AddPlayer(int32_t id);
  // The record of id, added when the table holds none; null when the table
  // is full.
  Tqm_Player* Ensure(int32_t id);
  // Reads a player record into the slot's record (nothing for a free slot).
  void LoadPlayer(int32_t index, std::string& payload);
  // Removes the first record of id: -1 for an unknown id, else its slot.
  // Parties and groups keep ids, so nothing refers to the freed record.
  int32_t RemovePlayer(int32_t id);

  // Every record of the organisation loses it (the name stays).
  void ClearOrg(uint16_t orgId);
  // Every record of organisation oldId moves to newId.
  void ReplaceOrg(uint16_t oldId, uint16_t newId);
  // A nonzero playerId clears that player's sect, sect name and title; a
  // nonzero sectId clears them on every member of that sect. In all three
  // the players' characters on the map keep their records' organisation and
  // sect.
  void ClearSect(int32_t playerId, uint16_t sectId);
  // Sect titles: 2 bytes skipped, then 13-byte entries (player id, short
  // string of up to 8 bytes); an entry of an unknown id is skipped.
  void SetSectTitles(std::string_view payload);
  // Marks the players of the ids and shows the glow mark over their
  // characters; unmarking hides it on the characters on the map.
  void MarkPlayers(const std::vector<int32_t>& ids);
  void UnmarkPlayers(const std::vector<int32_t>& ids);
  // A marked player's mark shown again (a character added to the map).
  void ApplyMark(int32_t id) const;

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }

  // The id lists of code 0x2F (sub-codes 11 and 12) and their common part.
  std::vector<uint32_t> ListA, ListB, ListBoth;
  // A new list B, and the ids of list A it also holds (in A's order, once
  // per match) as the common part: at most as many as the two lists hold
  // together (an id that stands many times in both would otherwise give
  // their product).
  void SetListB(std::vector<uint32_t> ids);
  // The world-title holders of code 0x2F sub-codes 4, 9 and 10; the holder
  // drawn with the title figure and the figure it had before.
  std::array<uint32_t, 3> TitleHolders1{};
  std::array<uint32_t, 3> TitleHolders2{};
  std::array<uint32_t, 4> TitleHolders3{};
  uint32_t TitleFigureId = 0;
  uint8_t SavedFigure = 0;
  // The own server's tag, compared with a player's ServerTag on the
  // cross-server maps. No message gives it (empty).
  std::string OwnServerTag;
  // The player id the school-post list carries for a school code above 100.
  uint32_t SchoolSpecialId = 0;
  // The last player event text received.
  std::string LastPlayerEventText;

 private:
  int32_t IndexOfIdByScan(int32_t id) const;
  // Counts the records whose id an earlier-entered record also has.
  void CountSharedIds();

  int32_t Count = 0;
  int32_t HighWater = 0;
  std::array<std::unique_ptr<Tqm_Player>, kCapacity> Slots;
  // The slots by the id of each record.
  Tqm_FixedIdIndex<kCapacity> IdIndex;
  // Records added under an id another record held: the index then leaves
  // the lookups to the scan, which finds the lowest.
  int32_t SharedIds = 0;
};

class Tqm_Man;
// The player record of a character (null without one): its name, second
// name, sect and title, organisation and party, for what is drawn over it.
Tqm_Player* PlayerOfMan(const Tqm_Man& man);
// A character's record copied into its player record (added when the table
// has none): names, face, figure, sect, organisation and party, with the
// sect's and the organisation's names from their tables.
void StoreManInPlayer(const Tqm_Man& man);
// A player record copied onto the player's character on the map, if any.
void StorePlayerInMan(const Tqm_Player& player);

// The online players; null outside the game.
extern Tqm_PlayerManager* qm_PlayerManager;

// The online player of a name (IndexOfName's rule: the first record whose
// name is the same, letters compared without case); null when none is on
// line or outside the game.
const Tqm_Player* OnlinePlayer(std::string_view name);

// Membership of an id in the players table's lists, for the marks the
// character drawing lays over listed players. Id 0 is an empty entry and is
// never listed; without a players table nothing is.
// List A: the three world-title holders (TitleHolders1).
bool IsInPlayerListA(uint32_t id);
// List B: the three ranking holders (TitleHolders2); the character's id.
bool IsInPlayerListB(uint32_t id);
bool IsManInPlayerListB(const Tqm_Man& man);
// List C: the four title-figure holders (TitleHolders3): the place 1..4,
// 0 when absent.
int32_t IndexInPlayerListC(uint32_t id);
// The variable-length id list (ListA).
bool IsInPlayerIdArray(uint32_t id);

