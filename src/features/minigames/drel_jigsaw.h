// The jigsaw game over one of four pictures (0..3).
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TDrel_Jigsaw {
 public:
  explicit TDrel_Jigsaw(int32_t picture);
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  // A left press at (x, y).
  void Click(int32_t x, int32_t y);
  // The left button released at (x, y).
  void MouseUp(int32_t x, int32_t y);
  // Shuffles the pieces and starts the clock.
  void Start();

  int32_t Picture = 0;
  uint8_t Started = 0;
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
  uint8_t Held = 0;  // the button is down
};

// The running jigsaw (null while none runs).
extern TDrel_Jigsaw* DrelJigsaw;
