// The battle's keyboard and mouse: the window manager hands every key and
// mouse event that no window took to these routines while a battle runs.
// The keyboard state lives in the battle object; the mouse goes on to the
// battle object's own handling.
#include <algorithm>
#include <charconv>
#include <string>

#include "battle/battle_feature_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "graphics/qm_editor.h"
#include "platform/input.h"
#include "protocol/requests/pet.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"

namespace {

bool IsOwnFighterOwnCharacter(const TQo_Fight& f) {
  const Tqm_Man* own = OwnMan();
  return own && static_cast<int32_t>(own->Id) == f.Players[0].CharId;
}

// The keys that the war window of battle mode 19 takes.
bool IsWarModeKey(uint16_t key) {
  for (char c : {'A', 'B', 'D', 'F', 'G', 'I', 'O', 'S', 'W'})
    if (key == static_cast<uint16_t>(c)) return true;
  return false;
}

// The text's whole value as a fighter id; false for an empty text or one
// that is not a number.
bool ParseFighterId(const std::string& text, int32_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

void TQo::BattleKeyDown(uint16_t key, uint8_t /*flag*/) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  Human& own = f.Players[0];
  if (key == platform::VK_CONTROL) {
    f.CtrlHeld = 1;
    if (f.ContinuousArm == 0 && f.MouseRow <= f.GridSize && f.MouseCol <= f.GridSize &&
        f.CellAt(f.MouseRow, f.MouseCol).AttackMark != 0)
      f.ContinuousArm = 1;
    if (IsOwnFighterOwnCharacter(f) && own.WeaponId >= 14901 && own.WeaponId <= 14911 && own.CharId < 100000000 &&
        own.ShotTimer) {
      f.ContinuousArm = 0;
      if (own.ShotTimer->EffectOn == 0)
        for (int32_t c = 0; c <= f.GridSize; ++c)
          for (int32_t r = 0; r <= f.GridSize; ++r) {
            CellRecord& m = f.CellAt(r, c);
            m.AttackMark = m.AreaMark = 0;
          }
    }
  }
  switch (key) {
    case platform::VK_LEFT: f.ScrollLeftKey = 1; break;
    case platform::VK_UP: f.ScrollUpKey = 1; break;
    case platform::VK_RIGHT: f.ScrollRightKey = 1; break;
    case platform::VK_DOWN: f.ScrollDownKey = 1; break;
    default: break;
  }
  // Battle mode 19's keys belong to its war window, which takes them itself.
  if (f.BattleMode == 19 && IsWarModeKey(key)) {
    if (BattleFeatureHooks.WarPanelKey) BattleFeatureHooks.WarPanelKey(key);
  } else {
    CommandHotkey(key);
  }
  if (!QoFight) return;
  // A key after the outcome is known answers it as a click on the band
  // does: the outcome rules report it after one second of its wait.
  if (f.ResultCode != 0 && f.BattleMode != 14) {
    f.FastReportFlag = 1;
    f.CheckOutcome();
  }
  if (key == platform::VK_F11 && f.ViewMode == 6) {
    f.ResultCode = 33;
    f.OutcomeCheckWord = f.CheckWordOf(33);
    f.OutcomeRecheck = 1;
    f.CheckOutcome();
  }
  const bool developer = IsDeveloperChar(own.CharId);
  const bool tester = BattleHooks.OwnIsListedTestId && BattleHooks.OwnIsListedTestId();
  if (tester || developer) {
    if (key == platform::VK_INSERT) SendBattleCommand(0xF5, 1, 0);
    if (key == platform::VK_PAUSE) f.DebugSwitch = f.DebugSwitch ? 0 : 1;
  }
}

void TQo::CommandHotkey(uint16_t key) {
  TQo_Fight& f = *QoFight;
  const Human& own = f.Players[0];
  const uint8_t current = f.CurCommand.Kind;
  const bool mayCommand = f.ViewMode != 6 && f.IsLeadValueAtLeast43() && own.ActionKind == 0 && f.CtrlHeld &&
                          f.CurCommand.Stage == 1 && !(current >= 12 && current <= 15);
  if (mayCommand) {
    uint8_t c = TQo_Fight::CommandOfKey(key);
    const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
    if (map == 2807 && (c == 4 || c == 5 || c == 6 || c == 9 || c == 10)) return;
    if (f.BattleMode == 19 && c != 1 && c != 2) return;
    if (c >= 30 && c <= 33 && !f.ExtraCommandAvailable(static_cast<uint8_t>(c - 29))) c = 0;
    if (c == 27 && !f.KnowsUniqueSkill()) c = 0;
    if (c != 0 && own.SpecialStateId != 0) {
      AddNote("此状态下无法使用热键", 0);
      c = 0;
    }
    if (f.BattleMode == 15 && c != 1 && c != 2 && c != 3 && c != 4 && c != 10) return;
    if ((own.SideRole == 1 || own.SideRole == 2) && c != 1 && c != 3 && c != 10) return;
    if (c != 0) {
      // The marks the last command left in the reach go before the new
      // command marks its own.
      f.CurCommand.Kind = 0;
      Qo_DiffUnit::MarkReach(f, 3, 0);
      f.CurCommand.ChosenKind = c;
      f.CurCommand.Kind = c;
      f.AttackCommand(true);
    }
  }
  EnterWatchedFighterId(key);
}

void TQo::EnterWatchedFighterId(uint16_t key) {
  TQo_Fight& f = *QoFight;
  if (!f.OwnIsPrivilegedViewer()) return;
  if (f.WatchedFighterId == 1) {
    Tqm_Editor* editor = TextInputForm ? TextInputForm->Editor : nullptr;
    std::string text = editor ? editor->Text : std::string();
    // One stray leading character is dropped per key press.
    if (!text.empty() && (text[0] < '0' || text[0] > '9')) {
      text.erase(0, 1);
      if (editor) editor->SetText(text);
    }
    int32_t id = 0;
    if (ParseFighterId(text, id)) f.WatchedFighterId = id;
    else AddNote("输入ID不正确", 0);
  }
  if (f.CtrlHeld && key == 'Z') {
    AskTextPlain("输入目标者ID", [](bool, const std::string&) {});
    f.WatchedFighterId = 1;
    f.CtrlHeld = 0;
  }
}

void TQo::BattleKeyUp(uint16_t key) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  switch (key) {
    case platform::VK_LEFT: f.ScrollLeftKey = 0; break;
    case platform::VK_UP: f.ScrollUpKey = 0; break;
    case platform::VK_RIGHT: f.ScrollRightKey = 0; break;
    case platform::VK_DOWN: f.ScrollDownKey = 0; break;
    case platform::VK_CONTROL:
      f.CtrlHeld = 0;
      f.ContinuousArm = 0;
      break;
    default: break;
  }
}

void TQo::BattleMouseDown(int32_t x, int32_t y, uint8_t button) {
  if (!QoFight) return;
  if (QoFight->BoostFlagA || QoFight->BoostFlagB) return;
  QoFight->CommandAtCell(x, y, button);
}

void TQo::BattleMouseUp(int32_t x, int32_t y, uint8_t button) {
  (void)x, (void)y, (void)button;
  if (QoFight) QoFight->MouseUpOnField();
}

void TQo::BattleMouseMove(int32_t x, int32_t y) {
  if (QoFight) QoFight->MouseMoveOnField(x, y);
}

void TQo::BattleDblClick() {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const int32_t slot = f.Players[0].MercenarySlot;
  if (slot < 0 || slot >= TQo_Fight::kSideSlots) return;
  const Human& m = f.Npcs[slot];
  if (!m.Present || m.Row != f.MouseRow || m.Col != f.MouseCol) return;
  // The mercenary window's list and the list query, when the window and its
  // list exist.
  if (!BattleFeatureHooks.OfferMercenaryActions || !BattleFeatureHooks.OfferMercenaryActions()) return;
  if (qm_MsgSender) SendMercenaryListQuery(*qm_MsgSender);
}
