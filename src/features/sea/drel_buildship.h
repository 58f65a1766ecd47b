// The ship-building grid (scene mode 5).
#pragma once
#include <cstdint>

class TDrel_BuildShip {
 public:
  virtual ~TDrel_BuildShip() = default;
  virtual void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseMove(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
};

inline TDrel_BuildShip* BuildShip = nullptr;
