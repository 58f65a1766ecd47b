#include "features/bank/wex_bankhandle.h"

Wex_BankHandle* BankHandle = nullptr;

Wex_BankHandle& BankHandleInstance() {
  if (!BankHandle) BankHandle = new Wex_BankHandle();
  return *BankHandle;
}
