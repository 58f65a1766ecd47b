// An item slot that shows the item's description pop-up once the mouse has
// rested on it for more than 400 ms (the pop-up is the item feature's:
// ui_registry::ShowItemDescription). The slots of the inventory, the pet's
// bag and the quick-use bar derive from it.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"

class Tqm_HoverSlot : public Tqm_Image {
 public:
  using Tqm_Image::Tqm_Image;
  void MouseEnter() override;
  void MouseLeave() override;
  uint8_t Hovering = 0;
  uint32_t HoverSince = 0;

 protected:
  // Step 6 of every slot's paint: the pop-up at (x, y), once per entry.
  void AskForDescription(uint16_t id, uint16_t word, uint8_t itemByte, int32_t x, int32_t y);
};
