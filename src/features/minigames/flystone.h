// The flying stones of the jumping trial (with TPlayerJump); they live in the
// stone array.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TFlyStone {
 public:
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The jumping trial's stones (null while the trial does not run).
extern TFlyStone* FlyStone;
