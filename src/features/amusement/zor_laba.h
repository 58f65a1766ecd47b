// The mall's slot machine: spins to the slot of the item won and stops on
// the server's result.
#pragma once
#include <cstdint>

#include "features/amusement/laba_spin.h"

class TZor_Laba : public TLabaSpinForm {
 public:
  uint8_t Result = 0;
};

// The mall's slot machine (null while it is not open).
extern TZor_Laba* ZorLaba;
