#include "features/minigames/pelk_finddirtdollgame.h"

TPelk_FindDirtDollGame* PelkFindDirtDoll = nullptr;

void TPelk_FindDirtDollGame::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TPelk_FindDirtDollGame::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
