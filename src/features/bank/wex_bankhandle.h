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

// The escort agency's state while a consignment is sent (kind 1) or the
// incoming ones are asked for (kind 2).
class Wex_BodyGaurdHandle {
 public:
  explicit Wex_BodyGaurdHandle(uint8_t kind) : Kind(kind) {}
  uint8_t Kind = 0;
};

// The escort state (null while none exists).
extern Wex_BodyGaurdHandle* BodyGaurdHandle;
