/*
 * Counts frames and keeps the latest input; a move updates position and shift but leaves Button
 * and Held as the last press set them.
 */
#include "features/amusement/pya_trainshark.h"

TPya_TrainShark* PyaTrainShark = nullptr;

void TPya_TrainShark::Step() { ++Frames; }

void TPya_TrainShark::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Button = button;
  Shift = shift;
  Held = 1;
}

void TPya_TrainShark::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
  Shift = shift;
}
