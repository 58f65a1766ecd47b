// A clickable piece of furniture of a player's home on the map: one per
// layout slot of the floor shown.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class TZOR_NPCModule : public TObject {
 public:
  virtual void Select() {}
  virtual void RightSelect() {}
  uint16_t Slot = 0;  // 0..119
  uint8_t Flag = 0;   // 1: the slot holds a kind that is not a rug
};
