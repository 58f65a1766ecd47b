#include "features/minigames/rf_carvebee.h"

Trf_CarveBee* RfCarveBee = nullptr;

void Trf_CarveBee::Step() { ++Frames; }

void Trf_CarveBee::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

bool Trf_CarveBee::KnifeContains(int32_t x, int32_t y) const {
  return x >= KnifeLeft && x < KnifeRight && y >= KnifeTop && y < KnifeBottom;
}
