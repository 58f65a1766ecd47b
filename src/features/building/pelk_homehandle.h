// The player homes (scenes 21000..21009 and 22000..22006).
#pragma once
#include <cstdint>

class TPelk_homeHandle {
 public:
  virtual ~TPelk_homeHandle() = default;
  uint8_t Consumed = 0;  // the last press was taken by the home
  // A press in a home scene at a map point.
  virtual void HomeClick(uint32_t shift, int32_t x, int32_t y) { (void)shift, (void)x, (void)y; }
};

extern TPelk_homeHandle* HomeHandle;
