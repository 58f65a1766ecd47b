// The player's figure of the shooting trial (with TEnemyFight): it follows the
// pointer across the board and fires into the shot array.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TPlayer {
 public:
  // One frame with the pointer's board position.
  void Step(int32_t x, int32_t y);
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The shooting trial's player (null while the trial does not run).
extern TPlayer* FightPlayer;
