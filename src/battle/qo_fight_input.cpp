// The battle object's share of the player's input: the mouse over the
// field and the command bar, the command chosen by a click or a hot key,
// and the top band's click.
#include <algorithm>
#include <cstdlib>

#include "battle/battle_feature_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_aiunit.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "battle/qo_zoneunit.h"
#include "protocol/battle_keys.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Ctrl+letter -> command (letters without a command give 0).
struct LetterCommand {
  char Letter;
  uint8_t Command;
};
constexpr LetterCommand kLetterCommands[] = {
    {'W', 1},  {'A', 2},  {'S', 3},  {'T', 4},  {'P', 5},  {'M', 6},  {'L', 34}, {'G', 7},  {'R', 9},  {'E', 10},
    {'D', 16}, {'I', 17}, {'H', 19}, {'J', 18}, {'F', 27}, {'Z', 30}, {'X', 31}, {'C', 32}, {'V', 33},
};

bool InsideOpen(int32_t v, int32_t low, int32_t high) { return v > low && v < high; }

}  // namespace

uint16_t TQo_Fight::CheckWordOf(uint16_t outcome) const {
  const Tqm_Man* own = OwnMan();
  const int32_t ownId = own ? static_cast<int32_t>(own->Id) : Players[0].CharId;
  return static_cast<uint16_t>(BattleKeys::CheckWord(ownId, BattleKeyBase, outcome));
}

uint8_t TQo_Fight::CommandOfKey(uint16_t key) {
  for (const LetterCommand& l : kLetterCommands)
    if (key == static_cast<uint16_t>(l.Letter)) return l.Command;
  return 0;
}

bool TQo_Fight::ButtonUnderCursor(int32_t kind) const {
  if (kind < 1 || kind > kButtonCount) return false;
  const TableStructure& b = CommandTable[kind];
  if (kind == 26) return InsideOpen(MouseX, b.Left, b.Left + 302) && InsideOpen(MouseY, b.Top, b.Top + 26);
  const int64_t dx = MouseX - (b.Left + 24), dy = MouseY - (b.Top + 24);
  return dx * dx + dy * dy < 24 * 24;
}

uint8_t TQo_Fight::ButtonAt() const {
  for (int32_t k = 1; k <= kButtonCount; ++k)
    if (CommandTable[k].Enabled && ButtonUnderCursor(k)) return static_cast<uint8_t>(k);
  return 0;
}

uint8_t TQo_Fight::ListRowAt() const {
  const uint8_t k = CurCommand.Kind;
  if (k < 1 || k > kButtonCount) return 0;
  const TableStructure& b = CommandTable[k];
  const int32_t count = std::min<int32_t>(b.SkillCount, 16);
  const int32_t left = b.Left + MenuShiftX, top = b.Top + MenuShiftY;
  if (!InsideOpen(MouseX, left + 15, left + 150)) return 0;
  for (int32_t i = 1; i <= count; ++i)
    if (InsideOpen(MouseY, top + 15 + 20 * (i - 1), top + 15 + 20 * i)) return static_cast<uint8_t>(i);
  return 0;
}

void TQo_Fight::ResetCommandMarks() {
  if (ViewMode != 6) CommandDone = 1;
  CurCommand.Kind = 0;
  CurCommand.Stage = 0;
  Qo_DiffUnit::MarkReach(*this, 3, 0);
  PendingItemUse = 0;
}

void TQo_Fight::TopStripClick(int32_t x, int32_t y) {
  if (ViewMode == 6 && MouseX >= 316 && MouseX <= 452 && MouseY >= 6 && MouseY <= 21) {
    ResultCode = 33;
    OutcomeCheckWord = CheckWordOf(33);
    OutcomeRecheck = 1;
    CheckOutcome();
    return;
  }
  if (ResultCode != 0 && x >= 301 && x <= 499 && y >= 6 && y <= 21 &&
      (CurCommand.ChosenKind == 0 || Players[0].Fallen)) {
    FastReportFlag = 1;
    CheckOutcome();
  }
}

void TQo_Fight::MouseMoveOnField(int32_t x, int32_t y) {
  if (x != MouseX || y != MouseY) {
    MouseX = x;
    MouseY = y;
    if (CurCommand.Stage == 1) CurCommand.ChosenKind = ButtonAt();
    UpdateMouseCell();
    if (std::abs(x - CursorMarkX) >= 16 || std::abs(y - CursorMarkY) >= 16) {
      Qo_DiffUnit::MarkReach(*this, 0, 0);
      if (ClickRow != PrevClickRow || ClickCol != PrevClickCol) {
        if (ClickRow <= kGridLast && ClickCol <= kGridLast) {
          const CellRecord& cell = CellAt(ClickRow, ClickCol);
          CursorMarkX = cell.CellFieldX + ViewOriginX + 48;
          CursorMarkY = cell.CellFieldY + ViewOriginY + 16;
        }
        const uint8_t k = CurCommand.Kind;
        if ((k >= 2 && k <= 6) || k == 17 || (k >= 20 && k <= 23) || k == 27) Qo_DiffUnit::MarkReach(*this, 5, 0);
        if (BattleRuleHooks.RecomputeTargetMarks) BattleRuleHooks.RecomputeTargetMarks(*this);
        Qo_ZoneUnit::MarkObjectsUnderClick(*this);
      }
    }
  }
  if (CurCommand.ButtonDragging && y < 500 && CurCommand.DragButton >= 1 && CurCommand.DragButton <= kButtonCount) {
    CommandTable[CurCommand.DragButton].Left = x - 24;
    CommandTable[CurCommand.DragButton].Top = y - 24;
  }
}

void TQo_Fight::StartButtonDrag() {
  if (!CurCommand.Visible || CurCommand.Stage != 1 || !CurCommand.ButtonDraggable) return;
  CurCommand.DragButton = ButtonAt();
  if (CurCommand.DragButton == 0) return;
  CurCommand.ButtonDragging = 1;
  if (MouseY < 500) {
    CommandTable[CurCommand.DragButton].Left = MouseX - 24;
    CommandTable[CurCommand.DragButton].Top = MouseY - 24;
  }
}

void TQo_Fight::MouseUpOnField() {
  Clicked = 0;
  if (CurCommand.ButtonDragging) {
    CurCommand.ButtonDragging = 0;
    SaveButtonLayout();
  }
  if (BattleMode != 5 && BattleMode != 7 && BattleMode != 11 && BattleMode != 13 && BattleMode != 15) OutcomeCheck = 1;
}

void TQo_Fight::ShowWarHeroAtClickedCell() {
  if (!BattleFeatureHooks.ShowHeroOfOwner) return;
  for (int32_t i = 0; i < kAllSlots; ++i) {
    const Human& h = AllFighters[i];
    if (!h.Present || h.OwnerId == 0 || h.Row != ClickRow || h.Col != ClickCol) continue;
    BattleFeatureHooks.ShowHeroOfOwner(h.OwnerId);
    return;
  }
}

void TQo_Fight::CommandAtCell(int32_t x, int32_t y, uint8_t button) {
  // The press happens where the cursor is, even without a move before it.
  MouseX = x;
  MouseY = y;
  Clicked = 1;
  ClickButton = button;
  if (button == 0) {
    Qo_DiffUnit::MarkReach(*this, 0, 0);
    if (BattleMode == 19) ShowWarHeroAtClickedCell();
    TopStripClick(x, y);
    // Every click of battle mode 19 goes to the minimap: one on it reports
    // the action and the zone clicked (with a bag entry waiting for it).
    if (BattleMode == 19) SendMinimapClick(x - 729, y - 19);  // sends only for a click on the minimap
    if (!QoFight || !IsLeadValueAtLeast43()) return;
    if (!CurCommand.Visible) {
      ActOnClickedCell();
    } else if (CurCommand.Stage == 1) {
      CurCommand.ChosenKind = ButtonAt();
      if (CurCommand.ChosenKind != 0) AttackCommand(0);
    } else if (CurCommand.Stage == 2) {
      const uint8_t row = ListRowAt();
      if (row != 0) {
        CurCommand.ChosenRow = row;
        ChooseListEntry();
      }
    }
    return;
  }
  // The right button cancels.
  CancelAsRightButton();
}

void TQo_Fight::CancelAsRightButton() {
  Human& own = Players[0];
  CenterViewOnOwnFighter(own.PixelX, own.PixelY);
  Qo_AiUnit::CancelAutoFight(*this);
  CancelContinuousAction();
  StartButtonDrag();
  ReturnPendingItems();
  if (BattleRuleHooks.RecomputeTargetMarks) BattleRuleHooks.RecomputeTargetMarks(*this);
  if (BattleRuleHooks.MarkObjectsToSeeThrough) BattleRuleHooks.MarkObjectsToSeeThrough(*this);
  CurCommand.QueuedCommand[3] = 0;
  // Only a firearm in hand that is still reloading takes its marks off and
  // aims again; any other weapon keeps the field as it is.
  if (OwnHasShotTimer(*this) && own.WeaponId >= 14901 && own.WeaponId <= 14911 && own.ShotTimer->EffectOn == 0) {
    ClearAttackAndAreaMarks();
    SetupActionEffect(0, 0);
    Qo_DiffUnit::MarkReach(*this, 2, 0);
    Qo_DiffUnit::MarkReach(*this, 5, 0);
    own.ShotArmed = 0;
  }
  if (BattleMode == 19) {
    // The team battle starts over: no minimap aim waits; a walk, attack or
    // skill in choice goes back to watching and takes its marks off the
    // field (while watching they stay); the war panel shows the own hero
    // again.
    if (BattleFeatureHooks.TakeMinimapItem) BattleFeatureHooks.TakeMinimapItem();
    if (BattleFeatureHooks.WarPanelBackToWatching && BattleFeatureHooks.WarPanelBackToWatching())
      for (int32_t r = 0; r <= GridSize; ++r)
        for (int32_t c = 0; c <= GridSize; ++c) {
          CellRecord& cell = CellAt(r, c);
          cell.MoveMark = cell.AttackMark = cell.AreaMark = 0;
        }
    if (BattleFeatureHooks.ShowHeroOfOwner) {
      const Tqm_Man* ownMan = OwnMan();
      if (ownMan) BattleFeatureHooks.ShowHeroOfOwner(static_cast<int32_t>(ownMan->Id));
    }
  }
}

void TQo_Fight::ClearAttackAndAreaMarks() {
  for (int32_t r = 0; r <= GridSize; ++r)
    for (int32_t c = 0; c <= GridSize; ++c) {
      CellRecord& cell = CellAt(r, c);
      cell.AttackMark = cell.AreaMark = 0;
    }
}

void TQo_Fight::OpenTurnWhenGaugeFull() {
  if (IsLeadValueAtLeast43() && !CurCommand.Visible && CurCommand.Kind == 0 && ViewMode != 6 && !TalkRunning())
    CommandDone = 1;
}

