// The headquarters work window (one instance while it is open).
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TMib_ZoneWorkForm : public Tqm_Form {
 public:
  // A right press while a building is placed.
  virtual void RightClick() {}
};

inline TMib_ZoneWorkForm* ZoneWorkForm = nullptr;
