// A horse on the map: a left press mounts or dismounts it.
#pragma once
#include "world/qm_man.h"

class Tqm_Horse : public Tqm_Man {
 public:
  virtual void ToggleRide() {}
  virtual void RightSelect() {}
};
