#include "ui/qm_controlform.h"

#include "protocol/qm_gameset.h"

Tqm_ControlForm* qm_ControlForm = nullptr;

std::array<std::string, 7> ChatChannelNames = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                               "组织交谈", "队伍交谈", "好友交谈"};

void Tqm_TagButton::MouseDown(platform::TShiftState, int32_t, int32_t) {
  if (OnPress) OnPress(Code);
}

void Tqm_SysButton::MouseDown(platform::TShiftState, int32_t, int32_t) {
  Toggle();
  if (OnPress) OnPress();
}

void Tqm_ShortCutImage::RightMouseDown(platform::TShiftState, int32_t, int32_t) {
  if (OnUse) OnUse(Index);
}

Tqm_ControlForm::Tqm_ControlForm() {
  for (int i = 0; i < kSlotCount; ++i) ShortcutImages[i].Index = i;
}

namespace {

constexpr int kQuickBarPages = 50;

void SetQuickBarPage(int page) {
  if (qm_GameSet) qm_GameSet->QuickBarPage = static_cast<uint16_t>(page);
}
int QuickBarPage() { return qm_GameSet ? qm_GameSet->QuickBarPage : 1; }

void SetCommandPage(int page) {
  if (!qm_GameSet) return;
  qm_GameSet->ShortcutPage = static_cast<uint16_t>(page);
  qm_GameSet->SetPanelSlots(page);
}

}  // namespace

void Tqm_ControlForm::FirstShortcutPage() { SetQuickBarPage(1); }
void Tqm_ControlForm::LastShortcutPage() { SetQuickBarPage(kQuickBarPages); }
void Tqm_ControlForm::PrevShortcutPage() { SetQuickBarPage(QuickBarPage() <= 1 ? kQuickBarPages : QuickBarPage() - 1); }
void Tqm_ControlForm::NextShortcutPage() { SetQuickBarPage(QuickBarPage() >= kQuickBarPages ? 1 : QuickBarPage() + 1); }

void Tqm_ControlForm::PrevCommandPage() {
  if (!qm_GameSet) return;
  const int page = qm_GameSet->ShortcutPage;
  SetCommandPage(page <= 1 ? Tqm_GameSet::kShortcutPageCount : page - 1);
}

void Tqm_ControlForm::NextCommandPage() {
  if (!qm_GameSet) return;
  const int page = qm_GameSet->ShortcutPage;
  SetCommandPage(page >= Tqm_GameSet::kShortcutPageCount ? 1 : page + 1);
}
