// A fixed NPC of the map: its number (the NPC table's key) and its kind
// (41001..42116 are resource spots).
#pragma once
#include <cstdint>

#include "world/qm_man.h"

class Tqm_NPC : public Tqm_Man {
 public:
  uint16_t Number = 0;
  uint16_t Kind = 0;
  // A left press on the NPC: its menu or its shop.
  virtual void DoSelect() {}
};
