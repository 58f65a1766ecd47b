/*
 * Counts frames and records the latest press with its position and shift bits.
 */
#include "features/amusement/pya_poker.h"

TPya_Poker* PyaPoker = nullptr;

void TPya_Poker::Step() { ++Frames; }

void TPya_Poker::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}
