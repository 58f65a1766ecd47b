#include "features/minigames/pelk_killassassin.h"

TPelk_KillAssassin* PelkKillAssassin = nullptr;

void TPelk_KillAssassin::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TPelk_KillAssassin::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
