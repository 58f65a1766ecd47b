// Interval timers. They read the clock themselves, not the frame tick's
// qm_NowTime.
//
// WexTime counts on the monotonic clock with unsigned 32-bit differences, so
// setting the wall clock back or running past 49.7 days never breaks it.
// Pattern: call Start every frame and test Passed(n); the first Start arms
// the timer, later ones do nothing until Passed has fired, so Passed is true
// once every n ms at most. A timer never started counts from its creation.
#pragma once
#include <cstdint>

class WexTime {
 public:
  WexTime();
  // Milliseconds since creation, modulo 2^32.
  uint32_t ElapsedMs() const;
  void Start();
  // True when n ms have passed since the last arming; the timer is then idle.
  bool Passed(uint32_t ms);

  uint64_t StartTime;  // monotonic ms at creation
  uint32_t Mark = 0;   // ElapsedMs at the last arming
  bool Idle = true;
};

// The local wall-clock time as milliseconds since 1899-12-30 00:00. It jumps
// when the clock or the time zone changes.
int64_t NowMs64();

// One-shot timer on the local wall clock: Start when something begins,
// Passed(n) while it lasts, Reset when it ends.
class WexTime_New {
 public:
  WexTime_New() = default;
  void Reset() { StartMs = 0; }
  void Start() { StartMs = NowMs64(); }
  int64_t Elapsed() const { return NowMs64() - StartMs; }
  // A negative Elapsed is never enough; does not re-arm.
  bool Passed(uint32_t ms) const { return Elapsed() >= static_cast<int64_t>(ms); }

  int64_t StartMs = 0;
};
