// The compose window (one instance while it is open).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_GoldStoveForm : public Tqm_Form {
 public:
  int32_t PendingItem = 0;  // the item being composed
};

extern TPelk_GoldStoveForm* GoldStoveForm;
