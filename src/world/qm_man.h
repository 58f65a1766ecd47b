// One character on the current map: the player's own character, the other
// players and the characters the server shows like them. Created and freed
// only by the characters' manager (Tqm_ManManager).
#pragma once
#include <cstdint>

class Tqm_Horse;

class Tqm_Man {
 public:
  // Non-zero while the character is aboard a ship; set and cleared by the
  // handler of the sea-voyage messages.
  uint8_t AboardShip = 0;
  int32_t Id = 0;
  // The horse the character rides (null on foot).
  Tqm_Horse* Horse = nullptr;
  uint8_t Riding = 0;
  // The map the character stands on.
  uint16_t MapNo = 0;
  // Map position in pixels.
  int32_t X = 0, Y = 0;

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
};
