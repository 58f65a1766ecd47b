// A corpse on the map: a left press starts dragging its loot, the release
// drops the loot on the widget under the mouse.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class Tqm_Body : public TObject {
 public:
  virtual void Select(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
  virtual void Drop(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
};
