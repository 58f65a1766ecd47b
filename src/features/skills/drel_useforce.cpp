/*
 * Draws a list of up to ten actions that spend the own role's internal force and turns a press on
 * one into a request. OpenUseForce finds or makes the single window held in SkillsState, and
 * Prepare decides which optional rows exist. From then on drawing, hit testing and labels share
 * the same row numbers. MouseDown passes the row to RunRow, whose result says whether the window
 * is still to be closed. Acupoint healing instead hides the window and waits for a pick on the
 * map, which PickHealTarget finishes.
 */
#include "features/skills/drel_useforce.h"

#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/travel.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

constexpr std::array<const char*, 8> kUseForceLabels{"恢复精",   "恢复气",   "恢复神",   "治内伤",
                                                     "施展轻功", "内力冲穴", "内力逼毒", "施展医术"};
// The sub-codes of rows 0..6.
constexpr std::array<uint8_t, 7> kUseForceActions{2, 3, 4, 6, 5, 7, 8};

constexpr uint16_t kNamedManual = 1002;    // the manual whose healing row it adds
constexpr uint16_t kAcupointManual = 3803;  // the manuals of acupoint healing
constexpr uint16_t kAcupointManual2 = 3843;
constexpr uint16_t kAcupointArt = 2708;     // the acupoint art it needs
constexpr uint16_t kLeapArt = 1305;         // the light skill that teleports
constexpr int32_t kInternalKind = 6, kAcupointKind = 7, kLightKind = 8;

std::string UseForceSkillName(uint16_t id) {
  std::string name = KFManager ? KFManager->GetSkillName(id, 0) : std::string();
  // Without a name the label still identifies the art, for example "武功1002".
  return name.empty() ? "武功" + std::to_string(id) : name;
}

void UseForceNote(const std::string& line) { AddNote(line, 0); }

// The value is the target's id for action 10 and stays 0 for the rows that act on the own role.
void SendForceAction(uint8_t action, int32_t value = 0) {
  if (qm_MsgSender) SendUseForce(*qm_MsgSender, action, value);
}

}  // namespace

TDrel_UseForce::TDrel_UseForce() {
  Enabled = true;
  SetBounds(300, 95, 295, 326);
  SetBorder(8);
  LoadBorder2();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("cwugon2");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(250, 13, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->Enabled = true;
  CloseButton->SetVisible(true);
  CloseButton->OnMouseDown = [this] { Close(); };
  RowColours.fill(0x001F);
  HoverColours.fill(0xF800);
}

int64_t TDrel_UseForce::ForceCost(const Tqm_Role& role) {
  // The product is formed in 64 bits before dividing, so large attributes do not overflow. The
  // division drops the remainder: factor 45 and maximum 500 give 22500 / 300 = 75.
  return int64_t{role.FAttr175} * role.FMaxForce / 300;
}

int32_t TDrel_UseForce::ManualCost(uint16_t level) {
  // The need falls by 10 with every ten full levels: 50..59 need 60, level 73 needs 60 - 10 * 2 =
  // 40, 99 needs 20 and 100 needs 10. Levels outside 50..100 give 0.
  if (level >= 50 && level <= 99) return 60 - 10 * ((level - 50) / 10);
  return level == 100 ? 10 : 0;
}

void TDrel_UseForce::Prepare() {
  // kAbsent (100) lies beyond any LastRow, so an absent row matches no row number that RowAt
  // returns.
  NamedManualRow = kAbsent;
  AcupointRow = kAbsent;
  LastRow = 7;
  if (qm_Role1) {
    const Tqm_Role& role = *qm_Role1;
    if (HasMartialSkill(role, kNamedManual, 50, 2)) {
      LastRow = 8;
      NamedManualRow = 8;
    }
    if (HasMartialSkill(role, kAcupointManual, 10, 2) || HasMartialSkill(role, kAcupointManual2, 10, 2)) {
      ++LastRow;
      // The acupoint row follows the manual's row when there is one. With both arts the rows are 8
      // and 9 and LastRow is 9; with acupoint healing alone it takes row 8.
      AcupointRow = NamedManualRow != kAbsent ? 9 : 8;
    }
  }
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_UseForce::Close() {
  // A second call finds the slot empty or holding another window and returns, so the form is
  // handed over once.
  if (SkillsState::Of(SkillsModule::Get()).UseForce.get() != this) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  // The slot gives up ownership before the menu handler takes it; otherwise two owners would
  // delete the same form.
  SkillsState::Of(SkillsModule::Get()).UseForce.release();
  // Freed at the next tick: the window may be closing from its own click.
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  else delete this;
}

std::string TDrel_UseForce::RowLabel(int32_t row) const {
  if (row < 0 || row > LastRow) return {};
  if (row < static_cast<int32_t>(kUseForceLabels.size())) return kUseForceLabels[static_cast<size_t>(row)];
  if (row == NamedManualRow) return UseForceSkillName(kNamedManual) + "疗伤";
  if (row == AcupointRow) return "点穴疗伤";
  return {};
}

int32_t TDrel_UseForce::RowAt(int32_t x, int32_t y) const {
  const TRect own = ScreenRect();
  const int32_t rx = x - own.Left, ry = y - own.Top;
  if (rx < kRowLeft || rx > kRowRight) return -1;
  for (int32_t i = 0; i <= LastRow; ++i) {
    const int32_t top = kRowsTop + kRowStep * i;
    // Rows are 20 apart but 16 high, so the 4 pixels between two rows hit nothing. Row 3 covers
    // 140..155 below the window's top.
    if (ry >= top && ry < top + kRowHeight) return i;
  }
  return -1;
}

void TDrel_UseForce::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  // Modality ends before the row runs, because the acupoint pick needs clicks on the map while
  // this window still exists.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  if (RunRow(row)) Close();
}

bool TDrel_UseForce::RunRow(int32_t row) {
  if (!qm_Role1) return true;
  Tqm_Role& role = *qm_Role1;
  // Worked out at each press, so the tests below use the role's present attributes.
  const int64_t cost = ForceCost(role);
  switch (row) {
    case 0:
    case 1:
    case 2:
      SendForceAction(kUseForceActions[static_cast<size_t>(row)]);
      return true;
    case 3:
      // The comma expression writes the note and returns true, so a refusal closes the window just
      // as a sent request does.
      if (EquippedArt(role, kInternalKind) == 0) return UseForceNote("请在武功灯笼先指定使用内功"), true;
      if (role.FForce < cost) return UseForceNote("内力不足"), true;
      SendForceAction(6);
      return true;
    case 4: {
      const Tqm_Man* own = OwnMan();
      if (own && own->Horse) return UseForceNote("带马时无法使用"), true;
      if (role.FForce == 0) return UseForceNote("内力不足"), true;
      if (role.FSecondSkills[kLightKind - 1].Level < 10) return UseForceNote("轻功等级不足"), true;
      if (EquippedArt(role, kLightKind) == kLeapArt) {
        // The window goes before the teleport request.
        Close();
        if (qm_MsgSender) SendTeleportRequest(*qm_MsgSender, 43, 0);
        // Close has already given the window away, so false keeps MouseDown from closing it again,
        // and no member may be used after that call.
        return false;
      }
      SendForceAction(5);
      return true;
    }
    case 5:
    case 6:
      if (role.FForce < cost) return UseForceNote("内力不足"), true;
      SendForceAction(kUseForceActions[static_cast<size_t>(row)]);
      return true;
    case 7:
      role.StartHealingPick();
      return true;
    default:
      break;
  }
  if (row == NamedManualRow) {
    const int32_t need = ManualCost(role.GetMartialLevel(kNamedManual));
    if (role.FForce < need) return UseForceNote("内力需要 " + std::to_string(need) + " " + "以上"), true;
    const std::string manual = UseForceSkillName(kNamedManual);
    if (EquippedArt(role, kInternalKind) != kNamedManual) return UseForceNote("尚未装备" + manual), true;
    SendForceAction(11);
    UseForceNote(manual + "调理气血紊乱");
    // The local value is lowered at once. The test above made sure that FForce is at least need,
    // so it cannot drop below zero.
    role.FForce -= need;
    return true;
  }
  if (row == AcupointRow) return RunAcupointRow();
  return true;
}

bool TDrel_UseForce::RunAcupointRow() {
  // RunRow has already tested qm_Role1, so it is used here without a test.
  const Tqm_Role& role = *qm_Role1;
  if (HasMartialSkill(role, kAcupointManual, 1, 2) && role.GetMartialLevel(kAcupointManual) < 10)
    return UseForceNote("10级以上才能使用"), true;
  if (role.GetMartialLevel(kAcupointArt) < 10)
    return UseForceNote(UseForceSkillName(kAcupointArt) + "需要10级以上"), true;
  const uint16_t inner = EquippedArt(role, kInternalKind);
  if (inner != kAcupointManual && inner != kAcupointManual2)
    return UseForceNote("尚未装备" + UseForceSkillName(kAcupointManual)), true;
  if (EquippedArt(role, kAcupointKind) != kAcupointArt)
    return UseForceNote("尚未装备" + UseForceSkillName(kAcupointArt)), true;
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(6);
    // The handler captures nothing and looks the window up when the pick comes, so a window closed
    // in the meantime is not touched.
    qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
      if (SkillsState::Of(SkillsModule::Get()).UseForce) SkillsState::Of(SkillsModule::Get()).UseForce->PickHealTarget();
    });
  }
  UseForceNote("选择需要医治内伤的人");
  // Hidden but registered until the pick.
  SetVisible(false);
  return false;
}

void TDrel_UseForce::PickHealTarget() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  // The request needs a character listed by the player manager. Any other click sends nothing, yet
  // still ends the pick, resets the cursor and closes the hidden window.
  if (man && qm_PlayerManager && qm_PlayerManager->IndexOfId(man->Id) >= 0) SendForceAction(10, man->Id);
  if (qm_Cursor) qm_Cursor->Reset();
  Close();
}

void TDrel_UseForce::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 100, Top + 35, 0, 0, 0, 200, 24, "施展内功", true);  // the large font
}

void TDrel_UseForce::Draw(Tqm_MenuHandler& handler) {
  if (SkillsState::Of(SkillsModule::Get()).UseForce.get() != this || !Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hovered = RowAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 0; i <= LastRow && i < static_cast<int32_t>(RowColours.size()); ++i) {
    const uint16_t colour = i == hovered ? HoverColours[static_cast<size_t>(i)] : RowColours[static_cast<size_t>(i)];
    c.DrawText(0, Left + kRowLeft, Top + kRowsTop + kRowStep * i, 0, colour, 0, 200, 15, RowLabel(i), true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

TDrel_UseForce& OpenUseForce() {
  TDrel_UseForce& window = EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).UseForce);
  // Runs on every opening, so newly learnt arts gain their rows even if the window already exists.
  window.Prepare();
  return window;
}
