// The jumper of the jumping trial: it follows the pointer's column and jumps
// on a left press (a right press jumps twice).
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TPlayerJump {
 public:
  // One frame with the pointer's board column.
  void Step(int32_t x);
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  uint8_t Jump = 0;        // a jump was asked for
  uint8_t SecondJump = 0;  // a second jump was asked for
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The jumping trial's jumper (null while the trial does not run).
extern TPlayerJump* PlayerJump;
