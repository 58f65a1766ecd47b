/*
 * Stores the latest press on this game's board for later use.
 */
#include "features/amusement/b_gogame.h"

TB_GoGame* BGoGame = nullptr;

void TB_GoGame::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
