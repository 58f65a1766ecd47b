// The ships at sea.
#pragma once
#include <cstdint>

class TDrel_BoatManager {
 public:
  int32_t OwnShipId = 0;  // the own ship's id, sent with a cannon shot
  uint8_t SeaFlag = 0;    // the own ship sails the open sea
};

// The manager; null while no ship is on the map.
extern TDrel_BoatManager* qm_BoatManager;
