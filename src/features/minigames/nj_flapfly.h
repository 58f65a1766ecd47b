// The flapping-flight game, steered by the keys.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class Tnj_FlapFly {
 public:
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);
  void KeyDown(uint16_t key, uint32_t shift);
  void KeyUp(uint16_t key, uint32_t shift);

  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
  uint16_t Key = 0;
  uint32_t Shift = 0;
  uint8_t KeyHeld = 0;
};

// The running flapping-flight game (null while none runs).
extern Tnj_FlapFly* NjFlapFly;
