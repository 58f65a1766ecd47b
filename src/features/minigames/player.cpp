#include "features/minigames/player.h"

TPlayer* FightPlayer = nullptr;

void TPlayer::Step(int32_t x, int32_t y) {
  ++Frames;
  PointerX = x;
  PointerY = y;
}

void TPlayer::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
