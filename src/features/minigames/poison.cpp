#include "features/minigames/poison.h"

TPoison* Poison = nullptr;

void TPoison::Step(int32_t x, int32_t y) {
  ++Frames;
  PointerX = x;
  PointerY = y;
}

void TPoison::Draw(Tqm_MemSur& dest, int32_t x, int32_t y) {
  (void)dest, (void)x, (void)y;
  ++DrawnFrames;
}
