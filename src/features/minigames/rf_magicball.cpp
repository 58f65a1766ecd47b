#include "features/minigames/rf_magicball.h"

Trf_MagicBall* RfMagicBall = nullptr;

Trf_MagicBall::Trf_MagicBall(int32_t mode) : Mode(mode) {}

void Trf_MagicBall::Step() { ++Frames; }

void Trf_MagicBall::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void Trf_MagicBall::KeyDown(uint16_t key, uint32_t shift) {
  Key = key;
  Shift = shift;
  KeyHeld = 1;
}

int32_t Trf_MagicBall::EndTest() const { return Misses > 0 ? 1 : 0; }
