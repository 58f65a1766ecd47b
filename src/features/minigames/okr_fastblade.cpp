#include "features/minigames/okr_fastblade.h"

TOkr_FastBlade* OkrFastBlade = nullptr;

void TOkr_FastBlade::Step() { ++Frames; }

void TOkr_FastBlade::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TOkr_FastBlade::KeyDown(uint16_t key) {
  Key = key;
  KeyHeld = 1;
}
