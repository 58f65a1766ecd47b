#include "features/minigames/mib_hos.h"

TMib_Hos* MibHos = nullptr;

TMib_Hos::TMib_Hos(int32_t mode) : Mode(mode) {}

void TMib_Hos::Step() { ++Frames; }

void TMib_Hos::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TMib_Hos::MouseDown(int32_t x, int32_t y, uint8_t button) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Held = 1;
}
