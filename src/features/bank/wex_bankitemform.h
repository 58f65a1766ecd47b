// The bank item window: the headquarters chest's storage, opened from the
// chest menu.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Wex_BankItemForm : public Tqm_Form {
 public:
  Wex_BankItemForm();
  ~Wex_BankItemForm() override;
};

// The window; null while it does not exist.
extern Wex_BankItemForm* BankItemForm;
