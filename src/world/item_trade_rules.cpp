/*
 * Decides from the item table and the own role's bags whether an item may leave the player, and
 * takes back the mark of a bag entry placed in an offer. The two functions that look into the bags
 * do nothing without qm_Role1. Containers are numbered from 1, but Bags and ItemCounts are indexed
 * from 0.
 */
#include "world/item_trade_rules.h"

#include <algorithm>

#include "gamedata/item_table.h"
#include "world/qm_role.h"

namespace {

constexpr size_t kTradeClassOffset = 176;
constexpr uint8_t kOfferState = 21;

// The ids of the third container that an offer never takes (escort goods
// and the like).
bool OfferBarredId(uint16_t id) {
  return IdIn(id, 47037, 47072) || IdIn(id, 47085, 47090) || IdIn(id, 47115, 47138) || IdIn(id, 47147, 47160);
}

}  // namespace

bool ItemMayBeStored(uint16_t itemId, int32_t mode) {
  // The mode is tested before the table, so in mode 2 even an id the table does not know gets
  // true.
  if (mode != 0 && mode != 1) return true;
  if (gamedata::ItemIndexOfId(itemId) == 0) return false;
  const uint8_t tradeClass = gamedata::ItemRecordOfId(itemId).U8(kTradeClassOffset);
  switch (tradeClass) {
    case 4: case 5: case 8: case 12: return false;
    case 9: return mode == 1;
    default: return true;
  }
}

bool ItemOfferable(int32_t container, int32_t index) {
  if (!qm_Role1 || container < 1 || container > 4 || index < 0 || index >= Tqm_Role::kContainerSlots) return false;
  const RoleItemRec& s = qm_Role1->Slot(container, index);
  // An entry in state 21 is refused here until ClearItemSellMark sets it back to 0.
  if (s.ItemId == 0 || (s.State & 0x7F) >= 16) return false;
  return container != 3 || !OfferBarredId(s.ItemId);
}

void ClearItemSellMark(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (!qm_Role1 || gamedata::ItemIndexOfId(itemId) == 0) return;
  const int c = Tqm_Role::ContainerOfItem(itemId);
  if (c < 1 || c > 4) return;
  const int count = std::min(qm_Role1->ItemCounts[static_cast<size_t>(c - 1)], qm_Role1->UsedOf(c));
  for (int i = 0; i < count; ++i) {
    RoleItemRec& s = qm_Role1->Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
    // The state is compared with bit 7 included: 21 matches, 149 does not.
    if (s.State != kOfferState || s.ItemId != itemId || s.Word != word || s.ItemByte != itemByte) continue;
    s.State = 0;
    return;
  }
}
