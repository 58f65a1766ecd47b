#include "base/qm_ktime.h"

#include "base/qm_frameclock.h"

KTime::KTime() : StartTime(qm_NowTime) {}

uint32_t KTime::ElapsedMs() const { return qm_NowTime - StartTime; }

void KTime::Start() {
  if (!Idle) return;
  Mark = ElapsedMs();
  Idle = false;
}

bool KTime::Passed(uint32_t ms) {
  if (ElapsedMs() - Mark < ms) return false;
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
