// The common yes/no dialog (one instance, made by the toolkit start-up). Its
// cancel button is the "no" answer.
#pragma once
#include <cstdint>

#include "ui/qm_dialogform.h"

class Tqm_OKCancelForm : public Tqm_DialogForm {
 public:
  // The value kept for the callback of the question asked.
  int32_t AnswerValue = 0;
};

extern Tqm_OKCancelForm* qm_OKCancelForm;
