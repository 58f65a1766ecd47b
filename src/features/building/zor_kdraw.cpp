#include "features/building/zor_kdraw.h"

TZOR_KDraw* ZorKDraw = nullptr;

void StepSelection(int32_t direction, int32_t& x, int32_t& y) {
  switch (direction) {
    case 1: if (y > 0) --y; break;
    case 2: ++y; break;
    case 3: if (x > 0) --x; break;
    case 4: ++x; break;
    default: break;
  }
}

void TZOR_KDraw::MoveSelection(int32_t direction) { StepSelection(direction, SelectionX, SelectionY); }
