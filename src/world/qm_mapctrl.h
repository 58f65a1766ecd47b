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
  // The map's size in pixels, set when a map is entered.
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  // The origin's range on each axis: a map smaller than the screen is
  // centred (a negative offset), a larger one scrolls from 0 to its size
  // less the screen's.
  int32_t MinOriginX = 0, MaxOriginX = 0;
  int32_t MinOriginY = 0, MaxOriginY = 0;

  static constexpr int32_t kViewWidth = 800;
  static constexpr int32_t kViewHeight = 600;

  void SetMapSize(int32_t width, int32_t height) {
    MapWidth = width;
    MapHeight = height;
  }
  // Places the view around a map point at once.
  void CenterOn(int32_t x, int32_t y);
};

// The map view; null outside the game.
extern Tqm_MapCtrl* qm_MapCtrl;
