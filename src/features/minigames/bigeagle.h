// The eagle trial: the player clicks to make the eagle strike while it is
// free; its stage runs from 0 (not started) to 4 (over).
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TBigEagle {
 public:
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  uint8_t Busy[3] = {0, 0, 0};  // the eagle is striking
  uint8_t Stage = 0;
  uint8_t Clicked = 0;
  uint32_t ClickTime = 0;
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The running eagle trial (null while none runs).
extern TBigEagle* BigEagle;
