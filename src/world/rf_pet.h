// A pet following its owner on the map.
#pragma once
#include "world/qm_man.h"

class Trf_Pet : public Tqm_Man {
 public:
  // A left press on the pet.
  virtual void Select() {}
};
