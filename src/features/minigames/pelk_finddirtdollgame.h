// The dirty-doll search: a board the player clicks.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TPelk_FindDirtDollGame {
 public:
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  // Button 0 left, 1 right; shift bits 0 Shift, 1 Alt, 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);

  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t DrawnFrames = 0;
  uint8_t Button = 0;
  uint32_t Shift = 0;
  uint8_t Held = 0;  // the button is down
};

// The running dirty-doll search (null while none runs).
extern TPelk_FindDirtDollGame* PelkFindDirtDoll;
