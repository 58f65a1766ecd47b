// The shark game of the amusement hall; the window manager draws it.
#pragma once
#include <cstdint>

class TPya_SharkGame {
 public:
  // One frame of the game.
  void Step();
  void MouseMove(uint32_t shift, int32_t x, int32_t y);

  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
  uint32_t Shift = 0;
};

// The shark game (null while none is open).
extern TPya_SharkGame* PyaSharkGame;
