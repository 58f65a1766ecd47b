// The ships at sea.
#pragma once
#include <cstdint>

class TDrel_BoatManager {
 public:
  int32_t OwnShipId = 0;  // the own ship's id, sent with a cannon shot
  uint8_t SeaFlag = 0;    // the own ship sails the open sea
  // The state byte of the ship the own role is aboard (7: the hunters on the
  // map do not chase).
  uint8_t OwnShipState = 0;
  // Where the own ship was sent (on a map with ports and quays).
  int32_t TargetX = 0, TargetY = 0;
  void SailTo(int32_t x, int32_t y) {
    TargetX = x;
    TargetY = y;
  }
};

// The manager; null while no ship is on the map.
extern TDrel_BoatManager* qm_BoatManager;
