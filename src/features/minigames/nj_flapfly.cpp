#include "features/minigames/nj_flapfly.h"

Tnj_FlapFly* NjFlapFly = nullptr;

void Tnj_FlapFly::Step() { ++Frames; }

void Tnj_FlapFly::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void Tnj_FlapFly::KeyDown(uint16_t key, uint32_t shift) {
  Key = key;
  Shift = shift;
  KeyHeld = 1;
}

void Tnj_FlapFly::KeyUp(uint16_t key, uint32_t shift) {
  Key = key;
  Shift = shift;
  KeyHeld = 0;
}
