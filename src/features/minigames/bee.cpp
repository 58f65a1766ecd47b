#include "features/minigames/bee.h"

CBee* Bee = nullptr;

void CBee::Step() { ++Frames; }

void CBee::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void CBee::Click(int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Held = 1;
}

void CBee::MouseUp(int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Held = 0;
}
