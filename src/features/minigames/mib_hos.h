// The horse-shoe game.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TMib_Hos {
 public:
  explicit TMib_Hos(int32_t mode);
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  void MouseDown(int32_t x, int32_t y, uint8_t button);

  int32_t Mode = 0;
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
  uint8_t Button = 0;
  uint8_t Held = 0;  // the button is down
};

// The running horse-shoe game (null while none runs).
extern TMib_Hos* MibHos;
