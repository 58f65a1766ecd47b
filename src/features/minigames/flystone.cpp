#include "features/minigames/flystone.h"

TFlyStone* FlyStone = nullptr;

void TFlyStone::Step() { ++Frames; }

void TFlyStone::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
