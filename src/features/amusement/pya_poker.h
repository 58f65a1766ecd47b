// The poker table of the amusement hall; the window manager draws it.
#pragma once
#include <cstdint>

class TPya_Poker {
 public:
  // One frame of the game.
  void Step();
  // Button 0 left, 1 right; shift bits 0 Shift, 1 Alt, 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);

  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
  uint8_t Button = 0;
  uint32_t Shift = 0;
  uint8_t Held = 0;  // the button is down
};

// The poker table (null while none is open).
extern TPya_Poker* PyaPoker;
