// Items that the own role's rules name (containers, wear, escort goods,
// uniforms, bonus and requirement items, essence and spirit restorers,
// training pills), with the kinds, weights, maximum conditions and effects
// those rules depend on: the item table of the role's
// rule tests, in the file layout of Dat\Item3.dat (records scrambled).
#pragma once
#include <cstdint>
#include <vector>

#include "gamedata/item_table.h"

namespace gendata {

struct RoleRuleItem {
  std::uint16_t id;
  std::uint8_t kind;
  std::uint8_t weight;
  std::uint8_t maxCondition;
  // One effect of the item: its slot (0..2), code and amount (code 0: none).
  std::uint8_t effectSlot = 0;
  std::uint16_t effect = 0;
  std::uint32_t amount = 0;
};

// The items, in table order.
const std::vector<RoleRuleItem>& RoleRuleItems();
// Their records as the item file stores them (see ItemFileOf).
std::vector<std::uint8_t> RoleRuleItemFile();
// Records as an item file stores them: a leading empty record (the table's
// position 0), then each record scrambled.
std::vector<std::uint8_t> ItemFileOf(const std::vector<gamedata::ItemDataRec>& records);

}  // namespace gendata
