// An item lying on the ground. A left press picks it up or starts dragging
// it; the release of the drag drops it on the widget under the mouse.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class Tqm_GroundItem : public TObject {
 public:
  uint16_t ItemId = 0;
  uint8_t BeingDragged = 0;
  virtual void Select(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
  virtual void Drop(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
};
