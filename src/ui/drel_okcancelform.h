// The yes/no dialog that cancels itself after a number of seconds (one
// instance, made by the toolkit start-up).
#pragma once
#include <cstdint>

#include "ui/qm_dialogform.h"

class TDrel_OKCancelForm : public Tqm_DialogForm {
 public:
  TDrel_OKCancelForm();
  // Asks as the common dialog; after `seconds` the Cancel button is pressed
  // (0 or less: never). CountdownShown is the caller's.
  void Ask(int32_t key, const std::string& prompt, int32_t seconds, IntCallback callback);
  using Tqm_DialogForm::Ask;
  void Paint() override;
  // Runs the countdown, then draws as every dialog.
  void Draw(Tqm_MenuHandler& handler) override;
  // Once a frame: the seconds left from the elapsed game time.
  void CountdownStep();

  uint8_t CountdownShown = 0;
  int32_t Remaining = 0;
  int32_t CountdownTicks = 0;
  int32_t Seconds = 0;
  uint32_t StartTime = 0;
};

extern TDrel_OKCancelForm* DrelOKCancelForm;
