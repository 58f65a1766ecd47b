/*
 * Turns the platform's monotonic and local clocks into wrapping 32-bit elapsed times and a 64-bit
 * wall-clock count.
 */
#include "base/qm_wextime.h"

#include "platform/clock.h"

WexTime::WexTime() : StartTime(platform::MonotonicMs()) {}

uint32_t WexTime::ElapsedMs() const { return static_cast<uint32_t>(platform::MonotonicMs() - StartTime); }

void WexTime::Start() {
  if (!Idle) return;
  Mark = ElapsedMs();
  Idle = false;
}

bool WexTime::Passed(uint32_t ms) {
  // Unsigned subtraction stays right across the wrap: Mark 4294967290 and ElapsedMs 4 give 10 ms.
  if (static_cast<uint32_t>(ElapsedMs() - Mark) < ms) return false;
  Idle = true;
  return true;
}

int64_t NowMs64() {
  const platform::LocalDateTime now = platform::LocalNow();
  platform::LocalDateTime midnight = now;
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  // Midnight is a whole day number, so the cast loses no time of day, which is added in integers
  // below.
  const auto days = static_cast<int64_t>(platform::ToDateTime(midnight));
  return days * 86400000LL + (now.hour * 3600LL + now.minute * 60LL + now.second) * 1000LL + now.millisecond;
}
