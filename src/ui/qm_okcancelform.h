// The common yes/no dialog (one instance, made by the toolkit start-up) and
// the large one for a long notice (made on first use). Cancel is the "no"
// answer.
#pragma once
#include <cstdint>

#include "ui/qm_dialogform.h"

class Tqm_OKCancelForm : public Tqm_DialogForm {
 public:
  Tqm_OKCancelForm() = default;
  // The integer key of the question asked (what its callback gets back).
  int32_t AnswerValue() const { return IntKey; }
  // 1 after the player agreed to use violet oil with a manual (its learning
  // point need is then waived).
  uint8_t OilAccepted = 0;
  // The book waiting for the violet-oil question (id, second word, byte).
  int32_t OilItemId = 0, OilItemWord = 0, OilItemByte = 0;
};

class Tqm_OKCancelForm_Big : public Tqm_OKCancelForm {
 public:
  Tqm_OKCancelForm_Big();
};

extern Tqm_OKCancelForm* qm_OKCancelForm;
// The large dialog (null until first used).
extern Tqm_OKCancelForm_Big* qm_OKCancelFormBig;
