// A character on the map (players and monsters).
#pragma once
#include <cstdint>

class Tqm_Man {
 public:
  int32_t Id = 0;
  uint16_t MapNo = 0;     // the map the character stands on
  int32_t X = 0, Y = 0;   // map position in pixels
  uint8_t AboardShip = 0; // non-zero while aboard a ship

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
};
