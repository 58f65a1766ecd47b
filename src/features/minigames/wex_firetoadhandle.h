// The fire-toad game.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class Wex_FireToadHandle {
 public:
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  // Button 0 left, 1 right; shift bits 0 Shift, 1 Alt, 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  void KeyDown(uint16_t key, uint32_t shift);
  void KeyUp(uint16_t key, uint32_t shift);

  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t DrawnFrames = 0;
  uint8_t Button = 0;
  uint32_t Shift = 0;
  uint8_t Held = 0;  // the button is down
  uint16_t Key = 0;
  uint8_t KeyHeld = 0;
};

// The running fire-toad game (null while none runs).
extern Wex_FireToadHandle* WexFireToad;
