// The bee-carving trial: the player drags a knife over the board. Its result
// mark is 'X' when the carving succeeded.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class Trf_CarveBee {
 public:
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  // left <= x < right and top <= y < bottom.
  bool KnifeContains(int32_t x, int32_t y) const;

  int32_t KnifeLeft = 0, KnifeTop = 0, KnifeRight = 0, KnifeBottom = 0;  // the knife rectangle
  int32_t KnifeX = 0, KnifeY = 0;
  uint8_t Dragging = 0;
  int32_t GrabX = 0, GrabY = 0;  // the knife's offset from the pointer
  uint8_t SecondRound = 0;
  uint8_t Counter = 0;
  char ResultMark = 0;
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The running bee-carving trial (null while none runs).
extern Trf_CarveBee* RfCarveBee;
