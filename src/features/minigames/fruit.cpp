#include "features/minigames/fruit.h"

CFruit* Fruit = nullptr;

void CFruit::Step() { ++Frames; }

void CFruit::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void CFruit::Click(int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Held = 1;
}
