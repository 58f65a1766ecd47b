/*
 * Counts frames and keeps the latest pointer position, shift bits and pressed button in fields;
 * each call overwrites what the one before it stored.
 */
#include "features/amusement/pya_chessmj.h"

TPya_ChessMJ* PyaChessMJ = nullptr;

TPya_ChessMJ::TPya_ChessMJ(int32_t rounds) : Rounds(rounds) {}

void TPya_ChessMJ::Step() { ++Frames; }

void TPya_ChessMJ::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}

void TPya_ChessMJ::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Shift = shift;
}
