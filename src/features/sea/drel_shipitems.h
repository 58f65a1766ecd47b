// The ship part table "dat\ShipItem.dat": an int32 count, then 54-byte
// records (part id, name, durability of a new part, five materials, three
// life-skill requirements, power effect, slot kind, capacity). The
// shipyard, its part order window and the dock menu each keep a copy.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_textutil.h"

class Tqm_Role;

struct ShipItemRec {
  static constexpr size_t kSize = 54;
  struct Material {
    uint16_t ItemId = 0;  // 0 none
    uint8_t Count = 0;
  };
  struct SkillNeed {
    uint8_t Skill = 0;  // life skill 1..11, 0 none
    uint8_t Level = 0;
  };
  uint8_t Id = 0;  // 0 an empty row
  std::string Name;
  uint8_t NewDurability = 0;  // 0: cannot be ordered
  std::array<Material, 5> Materials{};
  std::array<SkillNeed, 3> Skills{};
  int8_t Power = 0;
  uint8_t Kind = 0;  // slot kind 1..6
  uint8_t Capacity = 0;
};

class ShipItemTable {
 public:
  std::vector<ShipItemRec> Items;
  // Reads the table from the file's bytes; a count beyond the file keeps
  // the whole records there (with a warning-log line).
  void Read(std::string_view bytes);
  // Reads "dat\ShipItem.dat"; a missing file leaves the table empty, an
  // unreadable one empty with a warning-log line.
  void Load();
  // The last record with the id, -1 none.
  int32_t IndexOfPart(uint8_t id) const;
  const ShipItemRec* Find(uint8_t id) const;
  std::string PartName(uint8_t id) const;
  uint8_t PartKind(uint8_t id) const;
};

// The name of an item of the item table, empty for an unknown item.
std::string SeaItemName(uint16_t itemId);
// The own role's level of the ordinary life skill 1..11 (0 for another
// number).
uint8_t SeaLifeSkillLevel(const Tqm_Role& role, uint8_t skill);
// The role's carried money (attribute 60).
int64_t SeaCarriedMoney(const Tqm_Role& role);
