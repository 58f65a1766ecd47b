#include "features/bank/bank_module.h"

BankModule& BankModule::Get() {
  static BankModule module;
  return module;
}
