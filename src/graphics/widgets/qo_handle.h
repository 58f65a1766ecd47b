// The input holder of the second widget set: the last mouse point, button and
// key, handed on to the set's root (QoMenu).
#pragma once
#include <cstdint>

class TQo_Handle {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Button = 0;  // 0 left, 1 right, 2 middle
  uint16_t Key = 0;

  void MouseDown(int32_t x, int32_t y, uint8_t button);
  void MouseUp(int32_t x, int32_t y, uint8_t button);
  // Nothing happens when the point did not change.
  void MouseMove(int32_t x, int32_t y);
  // The numeric-pad digits (0x60..0x69) are stored as the digit codes.
  void KeyDown(uint16_t key);
};

extern TQo_Handle QoHandle;
