// The sects: the fixed martial-arts schools and the sects players found,
// each with its head and the holders of its four posts; the holders of the
// seven posts of each of the 17 schools; and the schools' standing as the
// server reports it (whether each fixed school hands out its uniform set,
// and the player-founded school whose ground is map 1744). One instance,
// made with the scene's singletons.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Tqm_Faction {
 public:
  uint16_t Id = 0;
  // At most 20 bytes.
  std::string Name;
  uint32_t Head = 0;
  // Post p (1..4) has holders [2p-2] and [2p-1]; 0 empty.
  std::array<uint32_t, 8> PostHolders{};
};

class Tqm_FactionManager {
 public:
  static constexpr int32_t kCapacity = 700;
  static constexpr int32_t kPrecreated = 42;
  static constexpr int32_t kSchools = 17;
  static constexpr int32_t kSchoolPosts = 7;
  static constexpr size_t kListEntrySize = 47;

  // The sects 1..42 in slots 0..41 (10..41 named after the fixed schools)
  // and the schools' standing.
  Tqm_FactionManager();
  ~Tqm_FactionManager();
  Tqm_FactionManager(const Tqm_FactionManager&) = delete;
  Tqm_FactionManager& operator=(const Tqm_FactionManager&) = delete;

  struct Entry {
    uint16_t School = 0;  // 0 = unused
    uint8_t UniformFlag = 0;
  };
  static constexpr int kFixedSchools = 11;
  std::array<Entry, kFixedSchools> Schools{};
  // The player-founded school of map 1744.
  Entry Founded;
  // The entry of a fixed school, or null.
  const Entry* Find(uint16_t school) const;
  // The entry of a school among the fixed ones and the founded one, or null.
  Entry* Switch(uint16_t school);

  // ---- the sect table ----
  int32_t IndexOfId(uint16_t id) const;
  Tqm_Faction* Items(int32_t index) const;
  Tqm_Faction* FindSect(uint16_t id) const { return Items(IndexOfId(id)); }
  // The sect's name, empty for an unknown sect.
  std::string NameOf(uint16_t id) const;
  // A new empty sect of that number in the first free slot; its slot. A
  // full table raises std::length_error.
  int32_t AddSlot(uint16_t id);
  // A founded sect: its number, head and name.
  void AddFaction(uint16_t id, uint32_t head, std::string_view name);
  // The sect list of code 0x43: count entries of 47 bytes. Every entry is
  // read before the table changes; a short list raises TFieldError, a count
  // beyond the table's room std::length_error, and nothing is stored.
  void LoadList(uint16_t count, std::string_view payload);
  // The head, -1 for an unknown sect.
  int64_t HeadOf(uint16_t id) const;
  void ClearHead(uint16_t id);
  bool IsLeader(uint16_t id, uint32_t player) const;
  bool HoldsPost(uint16_t id, uint32_t player, int post) const;
  // Holder slot 1..8 of the player's own sect := the player.
  void SetPostHolder(int slot, int32_t player);
  // Frees the sect and clears it from every player record.
  void Delete(uint16_t id);

  // ---- the schools' posts ----
  // The post list (after the sub-code): a count byte, then per school its
  // code, a post count k (at most 7) and k holder ids; a code above 100
  // carries the player table's special id and ends the list, an unknown code
  // ends it. Read whole before it is applied.
  void LoadSchoolPosts(std::string_view payload);
  bool IsSchoolHead(uint8_t code, uint32_t player) const;
  // Whether the player is the one recorded for the school (one of the 17
  // fixed schools) in the school table; the rank does not change the answer.
  bool HasSchoolRecord(uint16_t school, uint32_t player, int32_t rank) const;
  // The school title of the player (empty for none, and for a player whose
  // titles the stage hides); flags 128 and above take the second sex's titles.
  std::string GetSchoolTitle(uint32_t player, uint8_t flags) const;
  std::array<std::array<uint32_t, kSchoolPosts>, kSchools> SchoolPosts{};

  // Sub-code 6 of code 0x2F: while set the two home checks report false.
  uint8_t HomeCheckOff = 0;
  // Cleared when the own role leaves its sect; 1 while the own player is a
  // trainee of his sect.
  uint8_t ApprenticeFlag = 0;
  // Not 0 once the own player has founded a sect.
  uint8_t FoundedBefore = 0;
  // The third sect state byte of the sect state message.
  uint8_t SectStateC = 0;
  // The own role's sect state byte (the sect state message and its own
  // message set it).
  uint8_t RoleSectState = 0;

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }

 private:
  int32_t HighWater = 0;
  int32_t Count = 0;
  std::array<std::unique_ptr<Tqm_Faction>, kCapacity> Slots;
};

// The sects and the schools' standing (null outside the game).
extern Tqm_FactionManager* FactionManager;
