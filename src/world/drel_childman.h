// A child character of a family on the map.
#pragma once
#include "world/qm_man.h"

class TDrel_ChildMan : public Tqm_Man {
 public:
  // A right press on the child.
  virtual void RightSelect() {}
};
