// The light-hitting trial: lights come up on a board and the player clicks
// them; the level sets their pace.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class THitLight {
 public:
  // The level (0, 3, 5, 7 or 9) and the variant flag.
  THitLight(int32_t level, uint8_t flag);
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  int32_t Level = 0;
  uint8_t Flag = 0;
  int32_t ClickX = -1, ClickY = -1;  // the last click in board position
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The running light-hitting trial (null while none runs).
extern THitLight* HitLight;
