// An escort cart on the map.
#pragma once
#include "world/qm_man.h"

class Tqm_Car : public Tqm_Man {
 public:
  // A left press on the cart.
  virtual void Select() {}
};
