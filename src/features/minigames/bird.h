// The bird-shooting trial: birds fly in waves (the bird array) and the player
// aims by pressing and releasing the left button.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TBird {
 public:
  // The number of waves.
  explicit TBird(int32_t waves);
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  // One frame with the pointer's board position and the aim point.
  void Step(int32_t x, int32_t y, int32_t aimX, int32_t aimY);

  int32_t Waves = 0;
  int32_t PointerX = 0, PointerY = 0;
  int32_t PressX = 0, PressY = 0;      // board position of the last press
  int32_t ReleaseX = 0, ReleaseY = 0;  // board position of the last release
  int32_t AimX = 0, AimY = 0;
  uint32_t Frames = 0;
  uint32_t DrawnFrames = 0;
};

// The running bird-shooting trial (null while none runs).
extern TBird* Bird;
