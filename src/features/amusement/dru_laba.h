// The treasure-box draw, opened with keys: a wheel of 18 prizes in the
// role's box draw slots, the counts of the three key items and the last
// prize.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/amusement/laba_spin.h"

class TDru_Laba : public TLabaSpinForm {
 public:
  // Counts of the key items 37199, 37198 and 37333.
  std::array<int32_t, 3> KeyCounts{};
  uint8_t PrizeCount = 0;
  std::string PrizeText;
};

// The treasure-box draw (null while it is not open).
extern TDru_Laba* DruLaba;
