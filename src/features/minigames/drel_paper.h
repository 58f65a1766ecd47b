// The paper-cutting trial: while armed, the player holds the left button to
// cut; the paper timer runs from the press.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TDrel_Paper {
 public:
  // The level (1 and up).
  explicit TDrel_Paper(int32_t level);
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  int32_t Level = 0;
  uint8_t Armed = 0;     // a cut may start
  uint8_t Held = 0;      // the left button is held
  uint32_t TimerStart = 0;
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The running paper-cutting trial (null while none runs).
extern TDrel_Paper* DrelPaper;
