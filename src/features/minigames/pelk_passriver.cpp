#include "features/minigames/pelk_passriver.h"

TPelk_PassRiver* PelkPassRiver = nullptr;

void TPelk_PassRiver::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TPelk_PassRiver::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
