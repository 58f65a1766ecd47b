// The poison-mixing trial: the player drags with the left button held; the
// board follows the pointer.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TPoison {
 public:
  // One frame with the pointer's board position.
  void Step(int32_t x, int32_t y);
  // Draws the frame with the pointer at board position (x, y).
  void Draw(Tqm_MemSur& dest, int32_t x, int32_t y);

  int32_t PressX = 0, PressY = 0;
  int32_t ReleaseX = 0, ReleaseY = 0;
  uint8_t Held = 0;
  uint32_t DrawnFrames = 0;
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
};

// The running poison trial (null while none runs).
extern TPoison* Poison;
