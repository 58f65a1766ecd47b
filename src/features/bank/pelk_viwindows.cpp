/*
 * Shows service menus as a title over a column of text lines and runs the line that is clicked.
 * The base class places, paints and hit-tests the lines; each menu supplies its texts and a
 * RunLine that turns a 0-based line into a module call or a server request. A click goes through
 * LineAt to RunLine and then closes the menu, unless RunLine answers StayOpen because the command
 * throttle refused. The menus are held in slots of the bank's state, through which they are both
 * opened and closed, so texts and switch cases must keep the same order.
 */
#include "features/bank/pelk_viwindows.h"

#include <utility>

#include "features/bank/bank_state.h"
#include "features/escort/escort_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/home.h"
#include "ui/qm_commandform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The role's throttle of 5 commands a second; without a role nothing is
// throttled.
bool VIMenuThrottleOk() { return !qm_Role1 || qm_Role1->ThrottleCommand(); }

}  // namespace

TPelk_VIMenu::TPelk_VIMenu(const char* title, std::vector<std::string> lines)
    : Title(title), Lines(std::move(lines)) {
  SetBounds(92, 12, 599, 422);
  SetBorder(8);
  Visible = true;
  Background = WidgetCanvas().FindPicture("alf001");
}

// The width follows the bytes of the text, not its characters, at 10 pixels a byte: 24 bytes reach
// from Left + 80 to Left + 310. Lines are 28 apart but only 13 high, so a click in the gap between
// two hits neither. The line must be a valid index.
TRect TPelk_VIMenu::LineRect(int32_t line) const {
  const auto n = static_cast<int32_t>(Lines[static_cast<size_t>(line)].size());
  return TRect{Left + 80, Top + 100 + 28 * line, Left + 70 + 10 * n, Top + 113 + 28 * line};
}

// Returns -1 when no line is hit. The rectangles don't overlap, so at most one matches.
int32_t TPelk_VIMenu::LineAt(int32_t x, int32_t y) const {
  int32_t hit = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i)
    if (PointInRect(LineRect(i), x, y)) hit = i;
  return hit;
}

void TPelk_VIMenu::Paint() {
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
}

void TPelk_VIMenu::Draw(Tqm_MenuHandler& handler) {
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(2, Left + 221, Top + 50, 0, 0x07E0, 0, 154, 16, Title, true);
  for (int32_t i = 0; i < static_cast<int32_t>(Lines.size()); ++i) {
    const std::string& line = Lines[static_cast<size_t>(i)];
    // Uses the same rectangle as the click, so the line drawn red is the one a click would run.
    // The colours are 16-bit 5-6-5 values: green title, white lines.
    const bool over = PointInRect(LineRect(i), handler.MouseX, handler.MouseY);
    canvas.DrawText(0, Left + 80, Top + 100 + 28 * i, 0, over ? 0xF800 : 0xFFFF, 0,
                    10 * static_cast<int32_t>(line.size()), 16, line, true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void TPelk_VIMenu::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y);
  if (line < 0) return;
  // Close comes last because it may end this menu; nothing of it is used afterwards.
  if (RunLine(line) == LineResult::Close) Close();
}

void TPelk_VIMenu::Show() { RaiseServiceWindow(this, this); }

// ---- the bank --------------------------------------------------------------------

TPelk_VIBank::TPelk_VIBank()
    : TPelk_VIMenu("便 利 钱 庄", {"1. 我想把辛苦赚的钱存起来.", "2. 我想提领一些现金.", "3. 我想寄放物品到钱庄",
                                   "4. 我想领取寄放的物品", "5. 我想汇钱给别人", "6. 我想要离开"}) {}

void TPelk_VIBank::Close() { CloseServiceWindow(BankState::Of(BankModule::Get()).VIBank); }

// The two item lines pass the throttle first, while the money lines only ask and skip it. The last
// line has no case of its own: it falls to the default and just closes the menu.
TPelk_VIMenu::LineResult TPelk_VIBank::RunLine(int32_t line) {
  switch (line) {
    case 0:
      BankModule::Get().AskDeposit();
      break;
    case 1:
      BankModule::Get().AskMoneyWithdrawal();
      break;
    case 2:
      // Staying open lets the player click the line again once the throttle allows it.
      if (!VIMenuThrottleOk()) return LineResult::StayOpen;
      BankModule::Get().OpenItemDeposit();
      break;
    case 3:
      if (!VIMenuThrottleOk()) return LineResult::StayOpen;
      BankModule::Get().AskItemWithdrawal();
      break;
    case 4:
      BankModule::Get().AskRemittance();
      break;
    default: break;
  }
  return LineResult::Close;
}

// ---- the logistics service ------------------------------------------------------

TPelk_VIExpress::TPelk_VIExpress()
    : TPelk_VIMenu("随 身 物 流", {"1. 存放物品.", "2. 授权可领取物品的玩家.", "3. 取消授权可领取物品的玩家",
                                   "4. 领取其他玩家寄放的物品", "5. 查询已寄放物品", "6. 查询授权人名单",
                                   "7. 我想要离开"}) {}

void TPelk_VIExpress::Close() { CloseServiceWindow(BankState::Of(BankModule::Get()).VIExpress); }

TPelk_VIMenu::LineResult TPelk_VIExpress::RunLine(int32_t line) {
  Tqm_MsgSender* s = qm_MsgSender;
  // The three list lines send the same request; only the mode kept in the skills module tells them
  // apart. It is set even when there is no sender.
  const auto authList = [s](uint8_t mode) {
    if (s) SendExpressAuthList(*s);
    SkillsModule::Get().SetExpressAuthorisation(mode);
  };
  switch (line) {
    case 0:
      if (s) SendExpressStore(*s);
      break;
    case 1: authList(1); break;
    case 2: authList(2); break;
    case 3:
      if (s) SendExpressCollect(*s);
      break;
    case 4:
      if (s) SendExpressQueryItems(*s);
      break;
    case 5: authList(3); break;
    default: break;
  }
  return LineResult::Close;
}

// ---- the escort agency ------------------------------------------------------------

TPelk_VIBodyGuard::TPelk_VIBodyGuard()
    : TPelk_VIMenu("随 身 镖 局", {"1. 我想托镖 可以帮我处理一下吗?", "2. 请问有托运给我的物品吗?", "3. 我想要离开"}) {}

void TPelk_VIBodyGuard::Close() { CloseServiceWindow(BankState::Of(BankModule::Get()).VIBodyGuard); }

TPelk_VIMenu::LineResult TPelk_VIBodyGuard::RunLine(int32_t line) {
  switch (line) {
    case 0:
      // Tested before anything changes, so a refused click leaves the command panel as it was.
      if (!VIMenuThrottleOk()) return LineResult::StayOpen;
      // As the agency's own consignment: the panel's commands wait for it.
      if (qm_CommandForm) qm_CommandForm->CommandsReady = 0;
      // An escort state left from an earlier visit is used as it is.
      EscortModule::Get().OpenConsignment();
      break;
    case 1:
      if (!VIMenuThrottleOk()) return LineResult::StayOpen;
      EscortModule::Get().RequestParcels();
      break;
    default: break;
  }
  return LineResult::Close;
}

// ---- opening -----------------------------------------------------------------------

namespace {

// One template for the three menus, since each slot has its own form type.
template <class T>
void OpenVIMenu(OwnedForm<T>& slot) {
  EnsureManagedForm(slot).Show();
}

}  // namespace

void OpenVIBank() { OpenVIMenu(BankState::Of(BankModule::Get()).VIBank); }
void OpenVIExpress() { OpenVIMenu(BankState::Of(BankModule::Get()).VIExpress); }
void OpenVIBodyGuard() { OpenVIMenu(BankState::Of(BankModule::Get()).VIBodyGuard); }
