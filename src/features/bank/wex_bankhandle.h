// The bank's state while the player uses a bank service: what the bank's
// contents answer is for (0 a money withdrawal, 1 the list of stored
// items). Made on first use.
#pragma once
#include <cstdint>

class Wex_BankHandle {
 public:
  uint8_t QueryPurpose = 0;
};

// The bank state (null before its first use).
extern Wex_BankHandle* BankHandle;
// The bank state, made on first use.
Wex_BankHandle& BankHandleInstance();
