// The battle object's share of the player's input: the mouse over the
// field and the command bar, the command chosen by a click or a hot key,
// the top band's click, and the end-of-battle step.
#include <algorithm>

#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "protocol/battle_keys.h"
#include "world/qm_manmanager.h"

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

uint8_t TQo_Fight::CommandUnderMouse(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= kButtonCount; ++i) {
    const TableStructure& b = CommandTable[i];
    if (b.Enabled && x >= b.Left && x < b.Left + 48 && y >= b.Top && y < b.Top + 48) return static_cast<uint8_t>(i);
  }
  return 0;
}

uint8_t TQo_Fight::MenuEntryUnderMouse() const {
  const uint8_t c = CurCommand.Kind;
  if (c < 1 || c > kButtonCount) return 0;
  const TableStructure& b = CommandTable[c];
  const int32_t count = std::min<int32_t>(b.SkillCount, 16);
  const int32_t left = b.Left + MenuShiftX, top = b.Top + MenuShiftY;
  if (!InsideOpen(MouseX, left + 15, left + 150)) return 0;
  for (int32_t j = 1; j <= count; ++j)
    if (InsideOpen(MouseY, top + 15 + 20 * (j - 1), top + 15 + 20 * j)) return static_cast<uint8_t>(j);
  return 0;
}

void TQo_Fight::MouseMove(int32_t x, int32_t y) {
  if (x == MouseX && y == MouseY) return;
  MouseX = x;
  MouseY = y;
  if (CurCommand.Stage == 1) CurCommand.ChosenKind = CommandUnderMouse(x, y);
  UpdateMouseCell();
  if (ButtonDragging && y < 500 && DragButton >= 1 && DragButton <= kButtonCount) {
    CommandTable[DragButton].Left = x - 24;
    CommandTable[DragButton].Top = y - 24;
  }
}

void TQo_Fight::MouseUp() {
  if (!ButtonDragging) return;
  ButtonDragging = 0;
  SaveButtonLayout();
}

void TQo_Fight::CommandAtCell(int32_t x, int32_t y, uint8_t button) {
  if (button != 0) return;
  if (LeavePromptClick(x, y)) return;
  MouseX = x;
  MouseY = y;
  UpdateMouseCell();
  if (!IsLeadValueAtLeast43()) return;
  ClickRow = MouseRow;
  ClickCol = MouseCol;
  if (CurCommand.Visible && CurCommand.Stage == 1 && CurCommand.ChosenKind != 0) AttackCommand(false);
}

bool TQo_Fight::LeavePromptClick(int32_t x, int32_t y) {
  if (ViewMode == 6 && ResultCode == 0 && InsideOpen(x, 315, 453) && InsideOpen(y, 5, 22)) {
    ResultCode = 33;
    OutcomeCheckWord = CheckWordOf(33);
    OutcomeRecheck = 1;
    EndOfBattleStep();
    return true;
  }
  if (ResultCode != 0 && InsideOpen(x, 300, 500) && InsideOpen(y, 5, 22) &&
      (!CurCommand.Visible || Players[0].Fallen)) {
    ActivitySeen = 1;
    EndOfBattleStep();
    return true;
  }
  return false;
}

void TQo_Fight::AttackCommand(bool hotkey) {
  (void)hotkey;
  const uint8_t c = CurCommand.ChosenKind;
  if (c < 1 || c > kButtonCount) return;
  CurCommand.Kind = c;
  // A command with a list of entries opens its menu; the others wait for
  // their target on the field.
  if (CommandTable[c].SkillCount > 1) CurCommand.Stage = 2;
}

void TQo_Fight::OpenTurnWhenGaugeFull() {
  if (IsLeadValueAtLeast43() && !CurCommand.Visible && CurCommand.Kind == 0 && ViewMode != 6 && !TalkRunning())
    CommandDone = 1;
}

void TQo_Fight::EndOfBattleStep() {
  if (ResultCode >= 1000) return;
  if (!OutcomeRecheck && EndStepTimer.Elapsed() <= 5000) return;
  OutcomeRecheck = 0;
  EndStepTimer.Start();
  if (ResultCode == 0) return;
  if (ActivitySeen) {
    if (ResultCode == 1) ResultCode = 101;
    else if (ResultCode == 11) ResultCode = 111;
    else if (ResultCode == 22) ResultCode = 222;
  }
  if (ResultCode != 33 && WaitTimer.Elapsed() < (ActivitySeen ? 1000 : 15000)) return;
  if (OutcomeCheckWord == 0) OutcomeCheckWord = CheckWordOf(ResultCode);
  if (ResultCode != 33) SendBattleCommand(ResultCode % 100 == 22 ? 0xE5 : 0xE6, 0, 0);
  ResultCode = static_cast<uint16_t>(ResultCode + 1000);
}
