/*
 * Holds one notice at a time: Start arms it, IsShowing clears it once over 1000 ms have passed,
 * and GetText turns the seconds into milliseconds for DurationText.
 */
#include "battle/qo_jumptimetext.h"

#include "base/qm_duration.h"

void TJumpTimeText::Start(uint8_t kind, int32_t seconds) {
  Active = 1;
  Kind = kind;
  Seconds = seconds;
  Timer.Start();
}

bool TJumpTimeText::IsShowing() {
  if (Seconds <= 0 || Kind == 0 || !Active) return false;
  if (Timer.Elapsed() > 1000) {
    Clear();
    return false;
  }
  return true;
}

void TJumpTimeText::GetText(std::string& text) const {
  if (Kind == 1) text = "模拟比武再过 " + DurationText(int64_t{Seconds} * 1000, false) + " 即将结束";
}

void TJumpTimeText::Clear() {
  Active = 0;
  Kind = 0;
  Seconds = 0;
  Timer.Start();
}
