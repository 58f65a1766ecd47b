// The ship-building grid (scene mode 5): the cell being worked is moved with
// the arrow keys; the mouse works on the grid.
#pragma once
#include <cstdint>

class TDrel_BuildShip {
 public:
  virtual ~TDrel_BuildShip() = default;
  int32_t CellX = 0;
  int32_t CellY = 0;
  void KeyUp();
  void KeyDown();
  void KeyLeft();
  void KeyRight();
  virtual void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseMove(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
};

// The grid; null outside ship building.
extern TDrel_BuildShip* BuildShip;
