/*
 * Works out which login-streak day to show and claims the day's reward from one window. A click on
 * the button area leads to ClaimReward, which reads the role's DayState (low byte the day, higher
 * bits nonzero once claimed) and checks the reward table, load and item count before it sends the
 * request. OpenDayLogin creates the form when the pointer is null and makes it modal;
 * CloseDayLogin lifts the modal state before it frees the form.
 */
#include "features/services/day_login.h"

#include <cmath>

#include "gamedata/day_login_table.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TDay_Login* DayLoginForm = nullptr;

namespace {
constexpr int kDayLoginMaxCarried = 300;
}  // namespace

// Day word 0x0107 is day 7, claimed. On the same date it is shown as it is; one date later it
// becomes day 8, unclaimed, or day 1 if maxDay is 7. A longer gap, an unclaimed day before or a
// date in the future restarts at day 1.
DayLoginShownDay ShownStreakDay(uint16_t dayWord, int64_t lastDate, int64_t today, int32_t maxDay) {
  DayLoginShownDay shown{static_cast<uint8_t>(dayWord & 0xFF), (dayWord >> 8) != 0};
  const int64_t diff = today - lastDate;
  if (diff == 0) return shown;
  if (diff == 1 && shown.Claimed) {
    int32_t next = shown.Day + 1;
    if (maxDay < next) next = 1;
    return {static_cast<uint8_t>(next), false};
  }
  return {1, false};
}

std::vector<int32_t> DayLoginListedDays(int32_t day, int32_t maxDay) {
  // Keeps the 16 listed days from running past maxDay: with maxDay 30, day 10 lists 10 to 25,
  // while day 20 lists 15 to 30.
  const int32_t first = maxDay - 15 >= day ? day : maxDay - 15;
  std::vector<int32_t> days;
  for (int32_t d = first; d < first + 16; ++d) days.push_back(d);
  return days;
}

TDay_Login::TDay_Login() {
  SetBounds(160, 35, 500, 450);
  SetBorder(8);
}

int64_t TDay_Login::Today() { return static_cast<int64_t>(std::floor(platform::NowAsDateTime())); }

void TDay_Login::ClaimReward(int64_t today) {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  const uint8_t day = static_cast<uint8_t>(role->DayState & 0xFF);
  const bool claimed = (role->DayState >> 8) != 0;
  // The claimed flag counts only together with today's date; one left from an earlier date does
  // not stop the claim here.
  if (today - role->DayNumber == 0 && claimed) {
    AddNote("今日奖励已经领取!", 0);
    return;
  }
  const gamedata::DayLoginItemRec* rec = gamedata::DayLoginItemTB ? gamedata::DayLoginItemTB->FindByDay(day) : nullptr;
  if (!rec) {
    AddNote("领取失败，请确认空间负重。", 0);
    return;
  }
  int64_t weight = 0, items = 0;
  for (const gamedata::DayLoginReward& r : rec->rewards) {
    if (r.itemId != 0) weight += int64_t{gamedata::ItemRecordOfId(r.itemId).Weight()} * r.count;
    items += r.count;
  }
  // Both comparisons are strict: 295 carried items plus 5 is refused, 294 plus 5 passes. The sums
  // are 64-bit so that large counts cannot overflow.
  const bool fits = int64_t{role->GetMaxLoad()} > int64_t{role->GetLoad()} + weight &&
                    int64_t{role->CountCarriedItems(false)} + items < kDayLoginMaxCarried;
  if (!fits) {
    AddNote("领取失败，请确认空间负重。", 0);
    return;
  }
  if (qm_MsgSender) qm_MsgSender->SendDailyRewardClaim();
}

void TDay_Login::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (x >= Left + 355 && x < Left + 455 && y >= Top + 400 && y < Top + 425) ClaimReward(Today());
}

void OpenDayLogin() {
  if (!DayLoginForm) {
    DayLoginForm = new TDay_Login();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(DayLoginForm);
  }
  DayLoginForm->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(DayLoginForm);
    qm_MenuHandler->SetModal(true, DayLoginForm);
  }
}

void CloseDayLogin() {
  if (!DayLoginForm) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, DayLoginForm);
  FreeManagedForm(DayLoginForm);
}
