// The item description pop-up of the game stage: the windows of the
// features show it for the items they draw, the items feature keeps it and
// sets these hooks when it makes its state. Unset, nothing shows.
#pragma once
#include <cstdint>
#include <functional>

struct TItemInfoPopupHooks {
  // Describes the item instance (id, data word, data byte) at (x, y); price
  // -1 shows no price.
  std::function<void(uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t x, int32_t y, int32_t price)> Show;
  // Hides the pop-up.
  std::function<void()> Hide;
  // The pop-up exists and shows.
  std::function<bool()> Shown;
  // The pop-up exists (it may be hidden).
  std::function<bool()> Exists;
};
extern TItemInfoPopupHooks ItemInfoPopupHooks;

namespace item_info_popup {

// Nothing while the hooks are unset (Shown and Exists answer false).
void Show(uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t x, int32_t y, int32_t price);
void Hide();
bool Shown();
bool Exists();

}  // namespace item_info_popup
