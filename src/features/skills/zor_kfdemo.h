// The light-effect preview of a martial skill (scene mode 10).
#pragma once
#include <cstdint>

class TZOR_KFDemo {
 public:
  // The key last given to the preview (it steps through its effects).
  uint16_t LastKey = 0;
  void KeyDown(uint16_t key);
};

// The preview; null outside scene mode 10.
extern TZOR_KFDemo* KFDemo;
