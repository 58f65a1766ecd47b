// The own character's work in a headquarters work zone.
#pragma once
#include <cstdint>

class TMib_Work {
 public:
  uint8_t Working = 0;
  void StopWork() { Working = 0; }
};

extern TMib_Work* MibWork;
