// The house choice window: the player's own houses to pick one from.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_PickUpForm : public Tqm_Form {
 public:
  // Makes the window active and modal.
  void ShowModal();

  int32_t PlotCount = 0;   // own-house entries with a plot
  int32_t HouseCount = 0;  // own-house entries with a house
};

// The window; null while there is none.
extern TPelk_PickUpForm* PickUpForm;
