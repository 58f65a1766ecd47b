// The light editor of a self-made martial art (scene mode 11).
#pragma once
#include <cstdint>

class TDrel_BuildLight {
 public:
  virtual ~TDrel_BuildLight() = default;
  virtual void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
    (void)button, (void)shift, (void)x, (void)y;
  }
  virtual void MouseMove(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
};

extern TDrel_BuildLight* BuildLight;
