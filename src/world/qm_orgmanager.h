// The organisations the client has been told about, each with its name and
// fifteen ranked member places, and which organisations hold the eight
// headquarters. One instance, made with the world after the sects.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Tqm_Organization {
 public:
  static constexpr int kPlaces = 15;
  uint16_t Id = 0;
  // At most 20 bytes.
  std::string Name;
  struct Place {
    uint32_t Member = 0;
    uint32_t Rank = 0;
  };
  // Place 1 rank 1 (the leader), 2-3 rank 2, 4-7 rank 3, 8-15 rank 4.
  std::array<Place, kPlaces> Members{};
  static constexpr size_t kFixedSize = 61;  // 15 ids and the name's length byte

  // Reads the record (15 member ids, the name) from the front of payload
  // and removes it; a short record raises TFieldError and changes nothing.
  void LoadFromMessage(std::string& payload);
  // The rank of the member's place, -1 when none.
  int32_t RankOf(uint32_t member) const;
};

class Tqm_OrgManager {
 public:
  static constexpr int32_t kCapacity = 700;
  static constexpr int32_t kHeadquarters = 8;

  Tqm_OrgManager();
  ~Tqm_OrgManager();
  Tqm_OrgManager(const Tqm_OrgManager&) = delete;
  Tqm_OrgManager& operator=(const Tqm_OrgManager&) = delete;

  int32_t IndexOfId(uint16_t id) const;
  Tqm_Organization* Items(int32_t index) const;
  Tqm_Organization* FindOrg(uint16_t id) const { return Items(IndexOfId(id)); }
  // The organisation's name, empty for an unknown one.
  std::string NameOf(uint16_t id) const;
  // A new organisation of that id in the first free slot; its slot. A full
  // table raises std::length_error and stores nothing.
  int32_t AddSlot(uint16_t id);
  // Frees the first organisation of that id; the high-water mark falls past
  // free slots.
  void DeleteOrg(uint16_t id);
  // The own role's rank in its organisation (-1 when none).
  int32_t GetOwnRank(uint16_t ownOrg, uint32_t ownId) const;
  // The headquarters holders (after the sub-code byte: a count 1..8 and the
  // organisation ids); more than 8 raises TFieldError.
  void LoadHqHolders(std::string_view payload);

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }

  // The headquarters the player deals with (1..8) and the holders of
  // headquarters 1..8 (0 none).
  uint8_t HqIndex = 0;
  std::array<uint16_t, kHeadquarters> HqHolders{};
  uint16_t HqExtra = 0;
  // The organisation ranked first, and the one code 0x2F sub-code 3 names.
  uint16_t FirstOrgId = 0;
  uint16_t LeadOrgId = 0;

 private:
  int32_t HighWater = 0;
  int32_t Count = 0;
  std::array<std::unique_ptr<Tqm_Organization>, kCapacity> Slots;
};

// The organisations; null outside the game.
extern Tqm_OrgManager* qm_OrgManager;
