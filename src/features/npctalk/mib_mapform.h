// The world map window (one instance while it exists).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TMib_MapForm : public Tqm_Form {
 public:
  uint8_t PageFlag = 0;
};

extern TMib_MapForm* MibMapForm;
