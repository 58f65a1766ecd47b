// KTime: an interval timer on the frame clock with the fields of a timed
// effect that its users fill and test themselves (a pill's effect, a
// fighter's weapon timer). The own role owns four, a battle one per fighter.
//
// Pattern: call Start whenever the periodic work might be due (it does
// nothing while an interval runs), then Passed(n); Passed fires at most
// once per n ms, measured from the first Start after the last firing.
// Times are 32-bit differences of qm_NowTime (the monotonic frame clock),
// so the clock's wrap never breaks them; a difference that would be
// negative (a clock set back) counts as 0.
#pragma once
#include <cstdint>

class KTime {
 public:
  // StartTime := the frame clock, idle.
  KTime();
  // Milliseconds since StartTime.
  uint32_t ElapsedMs() const;
  // Opens an interval when idle; otherwise nothing.
  void Start();
  // True when at least ms have passed since the interval opened (the timer
  // is then idle); false, with no change, otherwise.
  bool Passed(uint32_t ms);

  // A timed effect begins now and lasts `seconds`: EffectStart := now,
  // EffectSeconds := seconds, EffectOn := 1.
  void StartEffect(int32_t seconds);
  // EffectOn, and fewer than EffectSeconds seconds since EffectStart.
  bool EffectRunning() const;

  uint32_t StartTime = 0;
  uint32_t Mark = 0;
  bool Idle = true;
  // The users' fields: start of the effect (frame clock), its length in
  // seconds, its picture frame, and whether it runs.
  uint32_t EffectStart = 0;
  int32_t EffectSeconds = 0;
  uint8_t Frame = 0;
  uint8_t EffectOn = 0;
};
