// The organisation headquarters drawing: building placement.
#pragma once
#include <cstdint>

class TMib_KDraw {
 public:
  virtual ~TMib_KDraw() = default;
  uint8_t StateFlag = 0;
  uint8_t Placing = 0;      // a building is being placed
  uint8_t DropFlag = 0;     // the left button is down on the placement
  uint8_t ReleaseFlag = 0;  // it was released
  // Puts the building being placed at the mouse.
  virtual void PlaceBuilding() {}
  // The placement preview follows the mouse.
  virtual void FollowMouse(int32_t x, int32_t y) { (void)x, (void)y; }
};

extern TMib_KDraw* KDraw;
