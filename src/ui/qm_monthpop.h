// The month picker of the role-creation form: the numbers 1 to 12 in one
// column. A press on a number makes it the value (1 at creation); the
// pop-up fires nothing and does not close itself (the window manager closes
// its pop-up on the next press).
#pragma once
#include <cstdint>
#include <string>

#include "graphics/kernels.h"
#include "graphics/widgets/qm_popform.h"

class Tqm_MonthPop : public Tqm_PopForm {
 public:
  Tqm_MonthPop();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The screen cell of number n (1..12); right and bottom exclusive.
  TRect Cell(int32_t n) const;
};

extern Tqm_MonthPop* qm_MonthPop;

// The label of a number of the pickers: one leading space below 10.
std::string PickerLabel(int32_t n);
// Draws the label of a picker cell: highlighted under the mouse.
void DrawPickerLabel(const TRect& cell, int32_t n, bool hot);
