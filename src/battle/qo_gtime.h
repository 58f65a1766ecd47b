// The small timers of the battle: TGTime measures milliseconds since its
// last start and keeps a frame counter (the interval timer is base's
// KTime). It reads the frame clock (qm_NowTime), which only runs
// forward: a system clock set back neither jumps a gauge nor blocks an
// attack.
#pragma once
#include <cstdint>
#include <string>

#include "base/qm_ktime.h"

class TGTime {
 public:
  TGTime() { Start(); }
  // StartTime := now; StepSize := 1; Counter := 0.
  void Start();
  // Whole milliseconds since the last start or step; 1,000,000 when the
  // clock stands before the start (it was set back).
  int32_t Elapsed() const;
  // StartTime := now; Counter advances by StepSize and wraps to 0 at 3000.
  void Step();

  int32_t Counter = 0;     // 0..2999
  int32_t StepSize = 1;
  uint32_t StartTime = 0;  // frame clock at the last start or step
  std::string Label;
};

