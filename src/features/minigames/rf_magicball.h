// The magic-ball game; EndTest gives 0 when the game was won.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class Trf_MagicBall {
 public:
  explicit Trf_MagicBall(int32_t mode);
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  void KeyDown(uint16_t key, uint32_t shift);
  // 0 when the game was won (no ball missed).
  int32_t EndTest() const;

  int32_t Mode = 0;
  uint8_t Running = 0;
  int32_t Misses = 0;
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
  uint16_t Key = 0;
  uint32_t Shift = 0;
  uint8_t KeyHeld = 0;
};

// The running magic-ball game (null while none runs).
extern Trf_MagicBall* RfMagicBall;
