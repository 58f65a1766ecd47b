// The crafting recipe window (one instance while it is open).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TMib_ComChooseForm2 : public Tqm_Form {
 public:
  uint8_t Selecting = 0;  // a recipe is being chosen for the repeat
};

inline TMib_ComChooseForm2* ComChooseForm2 = nullptr;
