/*
 * Keeps the clock mark in 64 bits and cuts only the difference from it to 32.
 */
#include "base/qm_frameclock.h"

#include "platform/clock.h"

uint32_t qm_NowTime = 0;

namespace {

constexpr uint64_t kMarkOffsetMs = 432000;  // 0.005 days
uint64_t markMonotonic = 0;  // MonotonicMs at the clock mark

}  // namespace

uint32_t MsSinceMark() { return static_cast<uint32_t>(platform::MonotonicMs() - markMonotonic); }

void SetClockMark() {
  // A monotonic time below 432000 wraps here, and the unsigned subtraction in MsSinceMark undoes
  // it.
  markMonotonic = platform::MonotonicMs() - kMarkOffsetMs;
}
