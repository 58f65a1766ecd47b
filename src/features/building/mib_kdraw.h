// The organisation headquarters drawing.
#pragma once
#include <cstdint>

class TMib_KDraw {
 public:
  // Makes the building kind the one being placed.
  void SelectKind(int32_t kind) { PlaceKind = kind; }

  uint8_t StateFlag = 0;
  // 1 or 0 as the last rest request said; the chest menu's take request
  // carries it.
  uint8_t ChestFlag = 0;
  // The building kind being placed; 0 none.
  int32_t PlaceKind = 0;
};

extern TMib_KDraw* KDraw;
