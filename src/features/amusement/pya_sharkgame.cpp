/*
 * Counts frames and remembers the latest pointer position and shift bits.
 */
#include "features/amusement/pya_sharkgame.h"

TPya_SharkGame* PyaSharkGame = nullptr;

void TPya_SharkGame::Step() { ++Frames; }

void TPya_SharkGame::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Shift = shift;
}
