#include "features/minigames/bird.h"

TBird* Bird = nullptr;

TBird::TBird(int32_t waves) : Waves(waves) {}

void TBird::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TBird::Step(int32_t x, int32_t y, int32_t aimX, int32_t aimY) {
  ++Frames;
  PointerX = x;
  PointerY = y;
  AimX = aimX;
  AimY = aimY;
}
