#include "battle/qo_gtime.h"

#include <limits>

#include "base/qm_frameclock.h"

namespace {

// A clock standing before the start (it was set back) counts as long past.
constexpr int32_t kClockSetBack = 1000000;

int32_t Since(uint32_t start) {
  const uint32_t d = qm_NowTime - start;  // the frame clock wraps: unsigned difference
  return d > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ? kClockSetBack : static_cast<int32_t>(d);
}

}  // namespace

void TGTime::Start() {
  StartTime = qm_NowTime;
  StepSize = 1;
  Counter = 0;
}

int32_t TGTime::Elapsed() const { return Since(StartTime); }

void TGTime::Step() {
  StartTime = qm_NowTime;
  Counter += StepSize;
  if (Counter == 3000) Counter = 0;
}


