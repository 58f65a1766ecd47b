// The light-effect preview of a martial art (scene mode 10).
#pragma once
#include <cstdint>

class TZOR_KFDemo {
 public:
  virtual ~TZOR_KFDemo() = default;
  virtual void MouseDown(uint8_t button, int32_t x, int32_t y) { (void)button, (void)x, (void)y; }
};

inline TZOR_KFDemo* KFDemo = nullptr;
