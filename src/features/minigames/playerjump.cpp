#include "features/minigames/playerjump.h"

TPlayerJump* PlayerJump = nullptr;

void TPlayerJump::Step(int32_t x) {
  ++Frames;
  PointerX = x;
}

void TPlayerJump::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
