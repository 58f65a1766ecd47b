// One entry of the shortcut bar: the own role keeps eight, the settings
// object fifty pages of eight.
#pragma once
#include <cstdint>

struct ShortcutEntry {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint8_t Used = 0;    // 1 when refreshed from the bag
  uint16_t Slot = 0;   // slot index in the item's container
  uint8_t Bound = 0;   // bound to that slot (container-3 items only)
  uint8_t Page = 0;    // the saved page it belongs to
};

