#include "base/qm_ktime.h"

#include "base/qm_frameclock.h"

KTime::KTime() : StartTime(qm_NowTime) {}

namespace {

// A difference of the frame clock; a clock that reads earlier (more than
// 24.8 days back, as a signed 32-bit count) counts as 0.
uint32_t KTimeSpan(uint32_t later, uint32_t earlier) {
  const auto d = static_cast<int32_t>(later - earlier);
  return d < 0 ? 0u : static_cast<uint32_t>(d);
}

}  // namespace

uint32_t KTime::ElapsedMs() const { return KTimeSpan(qm_NowTime, StartTime); }

void KTime::Start() {
  if (!Idle) return;
  Mark = ElapsedMs();
  Idle = false;
}

bool KTime::Passed(uint32_t ms) {
  if (KTimeSpan(ElapsedMs(), Mark) < ms) return false;
  Idle = true;
  return true;
}

void KTime::StartEffect(int32_t seconds) {
  EffectStart = qm_NowTime;
  EffectSeconds = seconds;
  EffectOn = 1;
}

bool KTime::EffectRunning() const {
  if (!EffectOn) return false;
  if (EffectSeconds <= 0) return false;
  return static_cast<uint64_t>(qm_NowTime - EffectStart) < static_cast<uint64_t>(EffectSeconds) * 1000u;
}
