// The ship-building grid (scene mode 5): the cell being worked is moved with
// the arrow keys.
#pragma once
#include <cstdint>

class TDrel_BuildShip {
 public:
  int32_t CellX = 0;
  int32_t CellY = 0;
  void KeyUp();
  void KeyDown();
  void KeyLeft();
  void KeyRight();
};

// The grid; null outside ship building.
extern TDrel_BuildShip* BuildShip;
