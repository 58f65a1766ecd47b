#include "features/minigames/drel_jigsaw.h"

TDrel_Jigsaw* DrelJigsaw = nullptr;

TDrel_Jigsaw::TDrel_Jigsaw(int32_t picture) : Picture(picture) {}

void TDrel_Jigsaw::Step() { ++Frames; }

void TDrel_Jigsaw::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TDrel_Jigsaw::Click(int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Held = 1;
}

void TDrel_Jigsaw::MouseUp(int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Held = 0;
}

void TDrel_Jigsaw::Start() { Started = 1; }
