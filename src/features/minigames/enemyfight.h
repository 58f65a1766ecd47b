// The enemies of the shooting trial.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TEnemyFight {
 public:
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The shooting trial's enemies (null while the trial does not run).
extern TEnemyFight* EnemyFight;
