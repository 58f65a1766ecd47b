// The organisation headquarters drawing: building placement on the
// headquarters map.
#pragma once
#include <cstdint>

class TMib_KDraw {
 public:
  uint8_t StateFlag = 0;
  // The cell of the building being placed; the arrow keys move it by one
  // (MoveSelection: 1 up, 2 down, 3 left, 4 right).
  int32_t SelectionX = 0;
  int32_t SelectionY = 0;
  void MoveSelection(int32_t direction);
};

extern TMib_KDraw* KDraw;
