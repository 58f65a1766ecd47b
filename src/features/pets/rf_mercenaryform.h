// The mercenary window (one instance while it is open).
// A battle start hides it while it is shown.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Trf_MercenaryForm : public Tqm_Form {
 public:
  // 1 the hiring offer, 2 the own mercenaries' list.
  uint8_t Mode = 0;
};

// The window while it exists (null otherwise).
extern Trf_MercenaryForm* MercenaryForm;
