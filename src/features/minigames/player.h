// The player's figure of the arrow-dodging game (with TEnemyFight): it runs
// toward the pointer inside the lower right of the field and must not be
// hit by an arrow for 60 seconds.
#pragma once
#include <cstdint>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

class TPlayer {
 public:
  TPlayer();
  // One frame with the pointer's play-area position.
  void Step(int32_t mx, int32_t my);
  // Draws the figure, tests the arrows and shows the outcome.
  void Draw(Tqm_MemSur& dest);
  // The pointer held to the region the figure may reach.
  static void HoldTarget(int32_t& mx, int32_t& my);

  int32_t X = 0, Y = 0;  // top-left of the sprite (play area)
  int32_t StandX = 54, StandY = 72;  // the pointer's place on the figure
  int32_t Speed = 50;
  uint32_t MoveTime = 0, RunTime = 0, FallTime = 0, EndTime = 0;
  uint16_t RunFrame = 1, FallFrame = 0;
  uint8_t Hit = 0, SoundPending = 1;
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0, DrawnFrames = 0;

 private:
  TDrelPictures pictures_;
};
