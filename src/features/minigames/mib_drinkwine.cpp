#include "features/minigames/mib_drinkwine.h"

TMib_DrinkWine* MibDrinkWine = nullptr;

TMib_DrinkWine::TMib_DrinkWine(int32_t mode, int32_t limit) : Mode(mode), Limit(limit) {}

void TMib_DrinkWine::Step() { ++Frames; }

void TMib_DrinkWine::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}
