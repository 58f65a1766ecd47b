#include "features/minigames/pelk_oddevengame.h"

TPelk_OddEvenGame* PelkOddEven = nullptr;

void TPelk_OddEvenGame::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TPelk_OddEvenGame::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
