#include "features/bank/wex_bankitemform.h"

Wex_BankItemForm* BankItemForm = nullptr;

Wex_BankItemForm::Wex_BankItemForm() { Enabled = true; }

Wex_BankItemForm::~Wex_BankItemForm() {
  if (BankItemForm == this) BankItemForm = nullptr;
}
