// Home furnishing: placing furniture in the own home.
#pragma once
#include <cstdint>

class TZOR_KDraw {
 public:
  // The cell of the piece being placed; MoveSelection as TMib_KDraw's.
  int32_t SelectionX = 0;
  int32_t SelectionY = 0;
  void MoveSelection(int32_t direction);
};

extern TZOR_KDraw* ZorKDraw;

// One step of a placement selection: 1 up, 2 down, 3 left, 4 right; never
// below cell 0; other directions leave it.
void StepSelection(int32_t direction, int32_t& x, int32_t& y);
