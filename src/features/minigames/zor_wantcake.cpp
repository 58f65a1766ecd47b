#include "features/minigames/zor_wantcake.h"

TZOR_WantCake* ZorWantCake = nullptr;

void TZOR_WantCake::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TZOR_WantCake::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
