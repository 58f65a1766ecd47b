// The prospecting radar: the signal strength of the resource found, its
// spot number and the needle's direction. A result with a signal keeps the
// claim button enabled for five minutes.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_Radar : public Tqm_Form {
 public:
  static constexpr uint32_t kClaimMs = 300000;
  static constexpr uint32_t kStepMs = 400;

  TPelk_Radar();

  uint8_t Strength = 0;  // 0..5; 0 = nothing found
  uint16_t SpotNo = 0;
  uint8_t Direction = 0;  // 1..8 aim the needle, 0 none
  // When the last result came (qm_NowTime): the animation's step clock and
  // the claim button's.
  uint32_t StepTime = 0;
  uint32_t ClaimTime = 0;

  // Aims the needle at a direction 1..8; other values leave it pointing
  // nowhere.
  void Aim(uint8_t direction);
  // The claim button is enabled: a signal, for five minutes.
  bool CanClaim(uint32_t now) const { return Strength != 0 && now - ClaimTime < kClaimMs; }
};

// The radar window; null while it does not exist.
extern TPelk_Radar* PelkRadar;
