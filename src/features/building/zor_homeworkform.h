// The home work window (one instance while it is open).
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TZOR_HomeWorkForm : public Tqm_Form {
 public:
  // A right press while furnishing.
  virtual void RightClick() {}
};

inline TZOR_HomeWorkForm* HomeWorkForm = nullptr;
