// The map window: the whole map of the own character's area, filled by the
// map request's answer. Shown until the next key.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TMib_MapForm : public Tqm_Form {
 public:
  uint8_t PageFlag = 0;  // cleared before each map request
};

extern TMib_MapForm* MapForm;
