// The organisation headquarters drawing.
#pragma once
#include <cstdint>

class TMib_KDraw {
 public:
  uint8_t StateFlag = 0;
};

extern TMib_KDraw* KDraw;
