// The drinking trial: the player holds the left button to drink and lets go
// to stop; the game decides when the wine is too much.
#pragma once
#include <cstdint>

class Tqm_MemSur;

class TMib_DrinkWine {
 public:
  // The mode and the drinking limit.
  TMib_DrinkWine(int32_t mode, int32_t limit);
  // One frame of the game.
  void Step();
  // Draws the game's frame onto dest.
  void Draw(Tqm_MemSur& dest);

  int32_t Mode = 0, Limit = 0;
  uint8_t Pressed = 0, Released = 0;  // the left button was pressed / released
  uint32_t Frames = 0;  // frames stepped
  uint32_t DrawnFrames = 0;
};

// The running drinking trial (null while none runs).
extern TMib_DrinkWine* MibDrinkWine;
