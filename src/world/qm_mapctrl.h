// The map view: which part of the map the screen shows. A map point is the
// screen point plus the view's origin.
#pragma once
#include <cstdint>

class Tqm_MapCtrl {
 public:
  // The map point shown at screen (0, 0), in map pixels.
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  // Keyboard scrolling: 0 none, 1 down, 2 right, 3 up, 4 left.
  int32_t ScrollDir = 0;
};

// The map view; null outside the game.
extern Tqm_MapCtrl* qm_MapCtrl;
