/*
 * Shows the daily login streak and sends the claim for its reward. Paint works out the streak day
 * for today from the role's stored day word and date, while a press on the claim label checks the
 * stored word itself. DayState holds the day in its low byte and the claimed flag in its high
 * byte. OpenDayLogin keeps one form in RewardsState and makes it modal; CloseDayLogin lifts the
 * modal state before the form is freed.
 */
#include "features/rewards/day_login.h"

#include <cmath>

#include "features/rewards/qm_orderimage.h"
#include "features/rewards/rewards_state.h"
#include "gamedata/day_login_table.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/clock.h"
#include "protocol/requests/c1.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {
constexpr int kDayLoginMaxCarried = 300;
// The fixed items shown under the day lines.
constexpr uint16_t kDayLoginShownItems[3] = {37435, 37473, 37474};

// "第 %0.2d 天可得到："
std::string DayLoginLabel(int32_t day) {
  std::string n = std::to_string(day);
  // Days of one digit get a leading zero, so 7 reads 07; 12 and 100 stay as they are.
  if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
  return "第 " + n + " 天可得到：";
}

// "%sX%d" for each pair with an id and a count, joined with "+".
std::string DayLoginRewardText(const gamedata::DayLoginItemRec& rec) {
  std::string text;
  for (const gamedata::DayLoginReward& r : rec.rewards) {
    if (r.itemId == 0 || r.count == 0) continue;
    // A skipped pair adds nothing, so testing the text rather than the index keeps a plus sign
    // from leading.
    if (!text.empty()) text += "+";
    text += gamedata::ItemRecordOfId(r.itemId).Name() + "X" + std::to_string(r.count);
  }
  return text;
}
}  // namespace

// A same-day word is shown as stored. One day later a claimed day moves on: word 0x0103 gives day
// 4 unclaimed, or day 1 when maxDay is 3. An unclaimed day, a longer gap or a date ahead of today
// falls back to day 1.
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
  // The start is held back to maxDay - 15 so the list can end on the last day: with maxDay 30, day
  // 3 lists 3 to 18 and day 20 lists 15 to 30. A maxDay below 16 makes the first numbers zero or
  // negative.
  const int32_t first = maxDay - 15 >= day ? day : maxDay - 15;
  std::vector<int32_t> days;
  for (int32_t d = first; d < first + 16; ++d) days.push_back(d);
  return days;
}

TDay_Login::TDay_Login() {
  SetBounds(160, 35, 500, 450);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("cser_1");
  Frame = canvas.FindPicture("cser_3");
  Underline = canvas.FindPicture("Life07");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(470, 0, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { CloseClick(); };
  // The three items under the day lines, each described when the mouse rests on it.
  for (int32_t i = 0; i < 3; ++i) {
    auto* image = new Tqm_OrderImage(this);
    image->SetBounds(200 + 40 * i, 387, 36, 36);
    image->Item = kDayLoginShownItems[i];
    image->Visible = true;
  }
}

void TDay_Login::CloseClick() {
  if (RewardsState::Of(RewardsModule::Get()).DayLoginForm.get() == this) CloseServiceWindow(RewardsState::Of(RewardsModule::Get()).DayLoginForm);
}

void TDay_Login::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  if (Frame != -1) c.DrawPicture(Frame, Left + 24, Top + 40, true);
  c.DrawText(2, Left + 170, Top + 15, 1, 0x07FF, 0x0000, 320, 20, "每日登入好礼", true);
  c.DrawText(0, Left + 70, Top + 50, 1, 0xFFE0, 0x0000, 320, 20, "连续登入天数", true);
  c.DrawText(0, Left + 230, Top + 50, 1, 0xFFE0, 0x0000, 320, 20, "奖励内容", true);
  const gamedata::TDayLoginItemTBManager* table = gamedata::DayLoginItemTB.get();
  if (qm_Role1 && table) {
    const DayLoginShownDay shown = ShownStreakDay(qm_Role1->DayState, qm_Role1->DayNumber, Today(), table->MaxDay());
    int32_t k = 0;
    for (int32_t day : DayLoginListedDays(shown.Day, table->MaxDay())) {
      const gamedata::DayLoginItemRec* rec = table->FindByDay(day);
      if (!rec) continue;
      // k grows only for days that have a record, so missing days leave no gap between the rows.
      const int32_t y = Top + 70 + 19 * k++;
      int32_t colour = 0xFFFF;
      if (day == shown.Day) {
        // The run of spaces carries the highlight colour and goes first, so the label and reward
        // are drawn over it.
        c.DrawText(0, Left + 70, y, 0, 0x0000, 0xF800, 500, 20, std::string(46, ' '), true);
        colour = shown.Claimed ? 0xFC00 : 0xFFE0;
      }
      c.DrawText(0, Left + 70, y, 0, colour, 0x0000, 500, 20, DayLoginLabel(day), true);
      c.DrawText(0, Left + 230, y, 0, colour, 0x0000, 200, 20, DayLoginRewardText(*rec), true);
    }
  }
  c.DrawText(0, Left + 24, Top + 400, 1, 0xFC00, 0x0000, 320, 20, "奖励限当天领取", true);
  c.DrawText(0, Left + 24, Top + 420, 1, 0xFC00, 0x0000, 320, 20, "登入以凌晨0点为基准", true);
  c.DrawText(2, Left + 355, Top + 400, 1, 0xFFE0, 0x0000, 320, 20, "领取奖励", true);
  if (Underline != -1) c.DrawPictureRect(Underline, Left + 355, Top + 425, TRect{0, 0, 100, 2}, true);
}

// Dropping the fraction removes the time of day, so 45000.75 becomes 45000 and the value changes
// at midnight.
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
  // The load must stay strictly below the maximum, so a reward that would fill it exactly is
  // refused. On the item side 295 carried plus 4 passes, while 295 plus 5 does not.
  const bool fits = int64_t{role->GetMaxLoad()} > int64_t{role->GetLoad()} + weight &&
                    int64_t{role->CountCarriedItems(false)} + items < kDayLoginMaxCarried;
  if (!fits) {
    AddNote("领取失败，请确认空间负重。", 0);
    return;
  }
  // Only the request goes out; the role's day word is not changed here.
  if (qm_MsgSender) SendDailyRewardClaim(*qm_MsgSender);
}

void TDay_Login::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (x >= Left + 355 && x < Left + 455 && y >= Top + 400 && y < Top + 425) ClaimReward(Today());
}

void OpenDayLogin() {
  if (!RewardsState::Of(RewardsModule::Get()).DayLoginForm) {
    RewardsState::Of(RewardsModule::Get()).DayLoginForm.reset(new TDay_Login());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(RewardsState::Of(RewardsModule::Get()).DayLoginForm.get());
  }
  RewardsState::Of(RewardsModule::Get()).DayLoginForm->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(RewardsState::Of(RewardsModule::Get()).DayLoginForm.get());
    qm_MenuHandler->SetModal(true, RewardsState::Of(RewardsModule::Get()).DayLoginForm.get());
  }
}

void CloseDayLogin() {
  if (!RewardsState::Of(RewardsModule::Get()).DayLoginForm) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, RewardsState::Of(RewardsModule::Get()).DayLoginForm.get());
  FreeManagedForm(RewardsState::Of(RewardsModule::Get()).DayLoginForm);
}
