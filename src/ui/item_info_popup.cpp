#include "ui/item_info_popup.h"

TItemInfoPopupHooks ItemInfoPopupHooks;

namespace item_info_popup {

void Show(uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t x, int32_t y, int32_t price) {
  if (ItemInfoPopupHooks.Show) ItemInfoPopupHooks.Show(itemId, word, itemByte, x, y, price);
}

void Hide() {
  if (ItemInfoPopupHooks.Hide) ItemInfoPopupHooks.Hide();
}

bool Shown() { return ItemInfoPopupHooks.Shown && ItemInfoPopupHooks.Shown(); }

bool Exists() { return ItemInfoPopupHooks.Exists && ItemInfoPopupHooks.Exists(); }

}  // namespace item_info_popup
