// One character on the current map: the player's own character, the other
// players and the characters the server shows like them. Created and freed
// only by the characters' manager (Tqm_ManManager).
#pragma once
#include <cstdint>

class Tqm_Man {
 public:
  // Non-zero while the character is aboard a ship; set and cleared by the
  // handler of the sea-voyage messages.
  uint8_t AboardShip = 0;
};
