/*
 * Stores the latest press on the board for later use.
 */
#include "features/amusement/b_gobang.h"

TB_GoBang* BGoBang = nullptr;

void TB_GoBang::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
