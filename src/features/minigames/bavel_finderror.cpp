#include "features/minigames/bavel_finderror.h"

TBavel_FindError* BavelFindError = nullptr;

void TBavel_FindError::Step() { ++Frames; }

void TBavel_FindError::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TBavel_FindError::Click(int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Held = 1;
}
