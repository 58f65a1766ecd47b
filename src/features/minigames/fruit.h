// The fruit-catching trial.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class CFruit {
 public:
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  // A left press at (x, y).
  void Click(int32_t x, int32_t y);

  int32_t Caught = 0;
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
  uint8_t Held = 0;  // the button is down
};

// The running fruit trial (null while none runs).
extern CFruit* Fruit;
