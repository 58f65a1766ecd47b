#include "base/qm_frameclock.h"

#include "platform/clock.h"

uint32_t qm_NowTime = 0;
double ClockMark = 0;

namespace {

constexpr double kMarkOffsetDays = 0.005;  // 432,000 ms
constexpr uint64_t kMarkOffsetMs = 432000;
uint64_t markMonotonic = 0;  // MonotonicMs at ClockMark

}  // namespace

uint32_t MsSinceMark() { return static_cast<uint32_t>(platform::MonotonicMs() - markMonotonic); }

void SetClockMark() {
  ClockMark = platform::NowAsDateTime() - kMarkOffsetDays;
  markMonotonic = platform::MonotonicMs() - kMarkOffsetMs;
}
