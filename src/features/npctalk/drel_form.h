// The shared text page and choice window (one instance, made by the toolkit
// start-up).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Form : public Tqm_Form {
 public:
  int32_t PendingValue = 0;  // not 0 while a choice is pending
};

extern TDrel_Form* DrelForm;
