// The fast-blade game, played with the keys.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TOkr_FastBlade {
 public:
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  void KeyDown(uint16_t key);

  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
  uint16_t Key = 0;
  uint8_t KeyHeld = 0;
};

// The running fast-blade game (null while none runs).
extern TOkr_FastBlade* OkrFastBlade;
