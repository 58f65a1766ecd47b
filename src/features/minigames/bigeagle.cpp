#include "features/minigames/bigeagle.h"

TBigEagle* BigEagle = nullptr;

void TBigEagle::Step() { ++Frames; }

void TBigEagle::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
