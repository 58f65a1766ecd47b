// The map decorations and map drawing: the resource work under way (its kind
// 1..4 and the marker drawn on the map).
#pragma once
#include <cstdint>

class TMib_Draw {
 public:
  int32_t WorkKind = 0;
  uint8_t WorkMarker = 0;
};

// The one instance; null outside the game.
extern TMib_Draw* MibDraw;
