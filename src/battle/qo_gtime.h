// The small timers of the battle: TGTime measures milliseconds since its
// last start and keeps a frame counter; KTime is the battle's millisecond
// interval timer. Both read the frame clock (qm_NowTime), which only runs
// forward: a system clock set back neither jumps a gauge nor blocks an
// attack.
#pragma once
#include <cstdint>
#include <string>

class TGTime {
 public:
  TGTime() { Start(); }
  // StartTime := now; StepSize := 1; Counter := 0.
  void Start();
  // Whole milliseconds since the last start or step.
  int32_t Elapsed() const;
  // StartTime := now; Counter advances by StepSize and wraps to 0 at 3000.
  void Step();

  int32_t Counter = 0;     // 0..2999
  int32_t StepSize = 1;
  uint32_t StartTime = 0;  // frame clock at the last start or step
  std::string Label;
};

class KTime {
 public:
  // Starts the timer when it is idle.
  void Start();
  void Stop() { Running = 0; }
  // Milliseconds since the start (0 while idle).
  int32_t Elapsed() const;
  uint8_t Running = 0;
  uint32_t StartTime = 0;
  int32_t Interval = 0;
};
