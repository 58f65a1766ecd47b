// The compose window (one instance while it is open): the item being
// composed and the crafting run's timing.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_GoldStoveForm : public Tqm_Form {
 public:
  int32_t PendingItem = 0;  // the item being composed
  // When the current step began (qm_NowTime); 0 while not working.
  uint32_t WorkStartTime = 0;
  // 1 once a step's product has arrived.
  uint8_t ProductArrived = 0;
  // The furnace servant's state (0 = none).
  uint8_t ServantState = 0;

  // The next step of a run: with the own role's load below its maximum the
  // crafting cursor shows; otherwise "负重超载,无法合成" and the run stops
  // (StopRun).
  void ContinueCraft();
  // Ends the run: no work-start time, no steps left, the plain cursor.
  void StopRun();
};

extern TPelk_GoldStoveForm* GoldStoveForm;
