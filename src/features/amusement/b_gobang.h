// The five-in-a-row board of a game table; the window manager draws it.
#pragma once
#include <cstdint>

class TB_GoBang {
 public:
  // Button 0 left, 1 right; shift bits 0 Shift, 1 Alt, 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);

  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint8_t Button = 0;
  uint32_t Shift = 0;
  uint8_t Held = 0;  // the button is down
};

// The running five-in-a-row game (null while none runs).
extern TB_GoBang* BGoBang;
