// The parties the server announces: up to 2,000, each with its leader and
// up to six members. A party names its leader and members by player id and
// looks their records up when it changes them, so a player record removed
// meanwhile is simply not found.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Tqm_Party {
 public:
  static constexpr int kMaxMembers = 6;
  uint16_t Id = 0;
  // At most 20 bytes.
  std::string Name;
  // The leader's player id; 0 when the leader was not in the player table
  // when the party arrived.
  int32_t LeaderId = 0;
  std::array<int32_t, kMaxMembers> Members{};
  uint8_t MemberCount = 0;

  // The leader (0 none) and the name.
  void Init(int32_t leaderId, std::string_view name);
  // Appends a member (nothing for a full party); the caller sets the
  // player's party id.
  void AddMember(int32_t playerId);
  // The first member of that id leaves: its record's party id becomes 0 and
  // the later members move up. Nothing for a non-member.
  void RemoveMember(int32_t playerId);
  // The leader's and every member's record lose the party id.
  void Clear();
};

class Tqm_PartyManager {
 public:
  static constexpr int32_t kCapacity = 2000;

  Tqm_PartyManager();
  ~Tqm_PartyManager();
  Tqm_PartyManager(const Tqm_PartyManager&) = delete;
  Tqm_PartyManager& operator=(const Tqm_PartyManager&) = delete;

  int32_t IndexOfId(uint16_t id) const;
  Tqm_Party* Items(int32_t index) const;
  Tqm_Party* FindParty(uint16_t id) const { return Items(IndexOfId(id)); }
  // A new empty party of that id (an older one of the id deleted first);
  // its slot. A full table raises std::length_error.
  int32_t AddParty(uint16_t id);
  // Clears and frees the party of that id; the high-water mark falls past
  // free slots.
  void DeleteParty(uint16_t id);

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }

 private:
  int32_t HighWater = 0;
  int32_t Count = 0;
  std::array<std::unique_ptr<Tqm_Party>, kCapacity> Slots;
};

// The parties; null outside the game.
extern Tqm_PartyManager* qm_PartyManager;
