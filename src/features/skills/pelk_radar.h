// The prospecting radar: the signal level of the resource found (0..5), its
// spot number and the arrow's direction. After a report the arrow toward the
// resource flashes twelve times, 400 ms apart; then a coloured sweep turns
// and a beep sounds, both faster the nearer the resource. At level 0 the
// player may apply for the resource, and at level 0 or five minutes after
// the last report cancel the search.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TPelk_Radar : public Tqm_Form {
 public:
  static constexpr uint32_t kClaimMs = 300000;
  static constexpr uint32_t kStepMs = 400;
  static constexpr uint8_t kBlinks = 12;

  TPelk_Radar();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  uint8_t Strength = 0;  // the level 0..5; 0 = at the resource
  uint16_t SpotNo = 0;   // the resource the radar is about
  int32_t ArrowX = 0, ArrowY = 0;
  TRect ArrowRect{};
  uint8_t BlinkCount = 0;
  uint8_t SweepFrame = 0;
  // The animation's step clock, the beep's and the time of the last report.
  uint32_t StepTime = 0;
  uint32_t SoundTime = 0;
  uint32_t ClaimTime = 0;
  Tqm_Button* ApplyButton = nullptr;  // children: freed with the window
  Tqm_Button* CancelButton = nullptr;

  // A report: the level (held at 5) and the direction (held at 8).
  void Report(uint32_t now, uint8_t level, uint8_t direction, uint16_t spot);
  // Aims the arrow at a direction 1..8 (0 keeps the place); raises the
  // radar (never modal) with both buttons hidden.
  void Aim(uint8_t direction);
  // The apply button shows at level 0; the cancel button at level 0 and
  // more than five minutes after the last report.
  bool CanApply() const { return Strength == 0; }
  bool CanCancel(uint32_t now) const { return Strength == 0 || now - ClaimTime > kClaimMs; }
  // What one frame at `now` shows (and does to the clocks).
  struct Frame {
    bool ApplyShown = false, CancelShown = false;
    bool Blinking = false;     // the arrow frame is drawn
    bool ArrowDrawn = false;   // the direction arrow flashes this frame
    const char* Sweep = nullptr;
    uint8_t SweepFrame = 0;
    std::string Sound;         // the beep started this frame ("" none)
    bool SoundGuard = false;
  };
  Frame Step(uint32_t now);
  // The answers: 1 apply for the resource, 2 cancel the search.
  void ApplyClick();
  void CancelClick();
};
