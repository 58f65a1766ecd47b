// The day picker of the role-creation form: the numbers 1 to 30 in five
// columns and six rows (every month of the game calendar has 30 days).
#pragma once
#include <cstdint>

#include "graphics/kernels.h"
#include "graphics/widgets/qm_popform.h"

class Tqm_DatePop : public Tqm_PopForm {
 public:
  Tqm_DatePop();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The screen cell of number n (1..30); right and bottom exclusive.
  TRect Cell(int32_t n) const;
};

extern Tqm_DatePop* qm_DatePop;
