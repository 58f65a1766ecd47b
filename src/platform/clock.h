// Clocks: monotonic milliseconds, a wrapping 32-bit tick count, local
// date-time with milliseconds and date-time doubles (days since 1899-12-30).
// Tests replace the time source with a fake clock.
#pragma once
#include <cstdint>
#include <functional>

namespace platform {

struct LocalDateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 0;  // 0 = Sunday
};

// Milliseconds from an arbitrary start, never going back.
uint64_t MonotonicMs();
// The low 32 bits of MonotonicMs (wraps after 49.7 days, like GetTickCount).
uint32_t TickCount();
// The local wall-clock time.
LocalDateTime LocalNow();
// Days since 1899-12-30 with the time of day as the fraction.
double ToDateTime(const LocalDateTime& t);
LocalDateTime FromDateTime(double dt);
double NowAsDateTime();
// Waits ms milliseconds; while a fake clock is set it advances that clock
// instead and returns at once.
void SleepMs(uint32_t ms);

// Fake clock for tests: while set, MonotonicMs and LocalNow come from it.
class FakeClock {
 public:
  FakeClock(uint64_t startMs = 0, LocalDateTime wall = {2026, 1, 1, 12, 0, 0, 0, 4});
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  void Advance(uint64_t ms);
  void SetMs(uint64_t ms) { ms_ = ms; }
  void SetWall(const LocalDateTime& wall) { wall_ = wall; wallBaseMs_ = ms_; }
  uint64_t Ms() const { return ms_; }
  LocalDateTime Wall() const;

 private:
  uint64_t ms_;
  LocalDateTime wall_;
  uint64_t wallBaseMs_;
};

}  // namespace platform
