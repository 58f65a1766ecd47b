// The daily login reward window: the coming days of the login streak with
// their rewards (dat\DayLoginItem.dat), today's line marked, and the claim
// of today's reward.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

// The streak day and claimed flag shown for a stored day word and last login
// date, `today` being a day count like the date.
struct DayLoginShownDay {
  uint8_t Day = 1;
  bool Claimed = false;
};
DayLoginShownDay ShownStreakDay(uint16_t dayWord, int64_t lastDate, int64_t today, int32_t maxDay);
// The 16 day numbers listed from the shown day d (days without a record are
// skipped by the caller).
std::vector<int32_t> DayLoginListedDays(int32_t day, int32_t maxDay);

class TDay_Login : public Tqm_Form {
 public:
  TDay_Login();
  // Today as a day count from 30 December 1899 (the local date).
  static int64_t Today();
  // The claim of today's reward (with the role's stored day word, not the
  // shown one); `today` is handed in by the caller.
  void ClaimReward(int64_t today);
  // A press on "领取奖励" claims.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The backgrounds, titles, the day lines with today's marked, the fixed
  // reward items and the claim label.
  void Paint() override;

  int32_t Background = -1;   // "cser_1"
  int32_t Frame = -1;        // "cser_3"
  int32_t Underline = -1;    // "Life07"
  // The close button's press: the window goes at the next tick.
  void CloseClick();
};

void OpenDayLogin();
void CloseDayLogin();
