// The look-up text-input window (one instance while it is open) and its
// drop-down list of matches.
#pragma once
#include <functional>

#include "graphics/widgets/qm_popform.h"

class TDrel_TextInputPop : public TDrel_PopForm {};

class TDrel_TextInputForm : public Tqm_Form {
 public:
  TDrel_TextInputPop* Pop = nullptr;
  std::function<void()> OnCancel;
  // Cancels the input: the caller's callback gets the cancel answer.
  void Cancel() {
    std::function<void()> answer = OnCancel;
    if (answer) answer();
  }
};

extern TDrel_TextInputForm* DrelTextInputForm;
