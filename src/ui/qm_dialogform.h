// The base of the shared question dialogs: a window with a cancel button
// whose press (or Cancel) ends the modal state, hides the window at the next
// tick and gives the caller the cancel answer.
#pragma once
#include <functional>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_DialogForm : public Tqm_Form {
 public:
  Tqm_DialogForm();
  // Modal off, hidden at the next tick, OnCancel (when given).
  void Cancel();

  Tqm_Button* CancelButton = nullptr;  // a child: freed with the window
  std::function<void()> OnCancel;
};
