// The slot machine window ("拉霸"): its bonus chances and the spin the
// server starts.
#pragma once
#include <cstdint>

class TDrel_Laba {
 public:
  // The machine the NPC opened it as: 1..3, 6 and 7 with a ticket, 4 paid,
  // 5 free.
  uint8_t Mode = 0;
  void SetMode(uint8_t mode) { Mode = mode; }
  // The bonus chances the server grants (code 189 sub-code 72).
  uint16_t BonusCount = 0;
  void SetBonusCount(uint16_t count) { BonusCount = count; }
  // The item the spin lands on, and whether a spin runs (code 169 sub-code
  // 151, second code 58).
  uint16_t SpinItem = 0;
  uint8_t Spinning = 0;
  void StartSpin(uint16_t itemId) {
    SpinItem = itemId;
    Spinning = 1;
  }
};

// The slot machine window (null while it is not open).
extern TDrel_Laba* Drel_Laba;
