// The tab of a tabbed window (defined with the item grid, drel_grid.cpp).
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"

// A tab of a tabbed window: writes its Value into the parent's Value on a
// press; the pressed look follows Down (SetDown), never the 250 ms timer.
class Tqm_TabButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  uint8_t Down = 0;
  void SetDown(bool down);
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};
