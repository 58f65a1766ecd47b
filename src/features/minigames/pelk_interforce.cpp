#include "features/minigames/pelk_interforce.h"

TPelk_InterForce* PelkInterForce = nullptr;

void TPelk_InterForce::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TPelk_InterForce::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
