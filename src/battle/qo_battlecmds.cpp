/*
 * Turns the field command kinds of a battle into requests on the message sender, after checks on
 * the battle mode, the turn mark and the state of the fighters. SendBattleFieldCommand is the
 * switch that hands a kind to a helper or sends it directly. The helpers read the fight's fighter,
 * object and area arrays, and some also change the fight by clearing pending flags. The own walk,
 * action code and escape restore the wait first, then test the turn mark, and clear it once the
 * command is through.
 */
#include "battle/qo_battlecmds.h"

#include <algorithm>
#include <vector>

#include "battle/qo_connectunit.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_rangeunit.h"
#include "battle/qo_zoneunit.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "protocol/battle_keys.h"
#include "protocol/requests/battle.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The result code reported by 0xE5 or 0xE6 for the battle's result.
uint8_t ResultReportCode(uint8_t kind, uint16_t resultCode) {
  // Only the last decimal digit counts: result 12 gives digit 2, which is code 1 for 0xE5 but code
  // 0 for 0xE6. Digits without a rule get a random draw added to a base above the fixed codes.
  const int r = resultCode % 10;
  if (kind == 0xE5) {
    if (r == 1 || r == 6) return 0;
    if (r == 2) return 1;
    return static_cast<uint8_t>(platform::Random(4) + 4);
  }
  if (r == 1) return 2;
  if (r == 2 || r == 3) return 0;
  if (r == 6) return 1;
  return static_cast<uint8_t>(platform::Random(4) + 3);
}

// sub is the row and the low byte of arg the column, so arg 0x0105 means column 5. Modes 6 and 10
// leave the wait and the turn mark alone; the other paths clear the mark, even when no walk is
// sent.
void SendOwnWalk(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t arg) {
  if (f.BattleMode == 6 || f.BattleMode == 10) return;
  Human& own = f.Players[0];
  if (f.BattleMode == 19) {
    RestoreOwnWait(f);
    // Mode 19 reports the fighter's current cell, not the requested one, and only on a turn mark
    // of exactly 1. Otherwise it runs on to the end, where mode 19 sends nothing.
    if (IsFlaggedSceneBattle() && own.TurnGranted == 1) {
      SendWorldBattleStep(s, own.KindId, own.Row, own.Col, own.Direction);
      own.TurnGranted = 0;
      return;
    }
  }
  // While status word 10 holds the fighter on its cell, the walk names it.
  const bool held = own.Status[Human::Confused] != 0;
  const uint8_t row = held ? own.Row : sub;
  const uint8_t col = held ? own.Col : static_cast<uint8_t>(arg & 0xFF);
  const uint8_t mode = f.LightMoveKind();
  RestoreOwnWait(f);
  if (f.BattleMode != 19 && OwnTurnAllows(f)) SendBattleWalk(s, row, col, platform::TickCount(), mode);
  own.TurnGranted = 0;
}

void SendActionCode(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t arg) {
  if (sub == 0) {
    RestoreOwnWait(f);
    Human& own = f.Players[0];
    if (OwnTurnAllows(f)) SendBattleActionCode(s, own.CharId, own.ActionCode);
    own.TurnGranted = 0;
  } else if (sub == 1) {
    const Human& h = f.Npcs[arg];
    // The tests use the last five digits of the id: 100060885 gives 60885, which lies within 60882
    // to 60891, so nothing is sent.
    const int32_t kind = h.CharId % 100000;
    if (f.BattleMode == 14 && h.ActionCode == 9 && kind == 58120) return;
    if (kind >= 60882 && kind <= 60891) return;
    SendBattleActionCode(s, h.CharId, h.ActionCode);
  }
}

void SendArrayWorking(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t arg) {
  if (sub != 1) {
    SendBattleArrayWorking(s, sub, {});
    return;
  }
  const Human& c = f.Players[arg];
  std::vector<int32_t> members;
  for (int32_t i = 0; i < f.PlayerCount && i < TQo_Fight::kSideSlots; ++i) {
    if (i == arg) continue;
    const Human& p = f.Players[i];
    // The row and column bounds come before CellAt, so a fighter placed outside the grid is
    // skipped and not looked up.
    if (p.Camp == c.Camp && p.LearntArray == c.LearntArray && p.Row <= TQo_Fight::kGridLast &&
        p.Col <= TQo_Fight::kGridLast && f.CellAt(p.Row, p.Col).ArrayMember)
      members.push_back(p.CharId);
  }
  SendBattleArrayWorking(s, 1, members);
}

// Each path clears EscapePending, so a pending escape is answered once. The refusals keep the turn
// mark; only the path that reaches the send uses it up.
void SendEscape(TQo_Fight& f, Tqm_MsgSender& s) {
  RestoreOwnWait(f);
  Human& own = f.Players[0];
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  if (map == 1750 || map == 1751) {
    f.EscapePending = 0;
    return;
  }
  if (f.BattleMode == 15 && own.Row != 93) {
    f.EscapePending = 0;
    AddNote("此处非逃离点", 0);
    return;
  }
  if (OwnTurnAllows(f)) SendBattleEscape(s);
  own.TurnGranted = 0;
  f.EscapePending = 0;
}

void SendResult(TQo_Fight& f, Tqm_MsgSender& s, uint8_t kind) {
  uint8_t code = ResultReportCode(kind, f.ResultCode);
  const bool nonLethal = f.Setup.OutcomeRules[0].NonLethal == 1;
  // A lost fight of a map event drops the event's pending effects.
  if (!nonLethal && code == (kind == 0xE5 ? 0 : 1) && Mib_Event) Mib_Event->ClearFightWait();
  // In a non-lethal fight 0xE6 turns code 2 into 0, so result 11 is reported like a result ending
  // in 2 or 3.
  if (kind == 0xE6 && nonLethal && code == 2) code = 0;
  // The check word goes with the outcome as it stands when it is reported.
  f.OutcomeCheckWord = f.CheckWordOf(f.ResultCode);
  SendBattleResult(s, kind, static_cast<uint8_t>(code ^ BattleKeys::ResultKey(BattleKeyOwnId(f), f.BattleKeyBase)),
                   f.OutcomeCheckWord);
}

}  // namespace

TBattleAttackPace BattleAttackPace;

void RestoreOwnWait(TQo_Fight& f) {
  Human& own = f.Players[0];
  if (IsFlaggedSceneBattle() && own.Wait == 1) own.Wait = own.WaitSaved;
}

bool OwnTurnAllows(const TQo_Fight& f) { return !IsFlaggedSceneBattle() || f.Players[0].TurnGranted != 0; }

int32_t BattleKeyOwnId(const TQo_Fight& f) {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<int32_t>(own->Id) : f.Players[0].CharId;
}

// The timer test here is what lets OwnFirearmRunning read EffectOn without a null check of its
// own. Ids from 100000000 up do not pass as a player.
bool OwnHasShotTimer(const TQo_Fight& f) {
  const Human& own = f.Players[0];
  const Tqm_Man* man = OwnMan();
  return man && static_cast<int32_t>(man->Id) == own.CharId && own.CharId < 100000000 && own.ShotTimer != nullptr;
}

bool OwnFirearmRunning(const TQo_Fight& f) { return OwnHasShotTimer(f) && f.Players[0].ShotTimer->EffectOn == 1; }

// The answer comes from the global fight and role, not from the fight a caller passes along, and
// is false while either is null; OwnTurnAllows then lets commands through.
bool IsFlaggedSceneBattle() {
  return QoFight && qm_Role1 && qm_Role1->SceneBattleFlag != 0 && QoFight->BattleMode != 11;
}

uint8_t TQo_Fight::LightMoveKind() const {
  if (CurCommand.Kind != 18 && Players[0].MoveExtra == 0) return 0;
  return (qm_Role1 && qm_Role1->BattleSkillSlots[8] == 1005) ? 2 : 1;
}

namespace {

// The modes whose field objects report nothing themselves.
bool QuietObjectMode(uint8_t mode) {
  switch (mode) {
    case 11: case 12: case 13: case 14: case 23: case 24: case 25: case 26: case 27: case 30: return true;
    default: return false;
  }
}

bool TrapObjectKind(int32_t kind) { return kind >= 46001 && kind <= 47001; }

bool ActsOnTargets(const Human& h) { return h.Present && !h.Fallen && h.ActionKind >= 2 && h.ActionKind <= 5; }

// 0xF1: the object in the slot and the first fighter it hits.
void SendObjectHit(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t slot) {
  if (QuietObjectMode(f.BattleMode)) return;
  const FieldObject& o = f.FieldObjects[slot];
  // 0 means nobody was hit, and the report goes out with it all the same, also for an object that
  // is absent, in state 2 or has a MarkA outside 2 to 5.
  int32_t target = 0;
  if (o.Present && o.State != 2 && o.MarkA >= 2 && o.MarkA <= 5) {
    const int32_t last = std::min<int32_t>(f.SideCapacity, TQo_Fight::kAllSlots);
    for (int32_t i = 0; i < last && target == 0; ++i) {
      const Human& t = f.AllFighters[i];
      if (!t.Present || t.Fallen || t.Hidden || t.Camp == o.Camp) continue;
      // Sub 3 lets trap kinds hit on the object's corner cells; sub 5 takes MarkB and MarkC as the
      // row and column to hit. With another sub the target stays 0.
      if (sub == 3) {
        if (TrapObjectKind(o.Kind) && Qo_ZoneUnit::IsObjectCornerCell(f, slot, t.Row, t.Col)) target = t.CharId;
      } else if (sub == 5 && o.MarkB == t.Row && o.MarkC == t.Col) {
        // A fighter with LifeChanged set is passed over when the draw is 0. The search then goes
        // on, so a later fighter on the same cell may be named instead.
        if (t.LifeChanged != 0 && platform::Random(4) == 0) continue;
        target = t.CharId;
      }
    }
  }
  SendBattleObjectHit(s, o.ObjectId, target);
}

// The objects listed by the kind rules: the core buildings first, then the
// others, each group in slot order; traps never.
template <typename Takes>
std::vector<int32_t> ListObjectTargets(const TQo_Fight& f, uint8_t camp, Takes takes) {
  std::vector<int32_t> front, back;
  const int32_t count = std::min<int32_t>(f.FieldObjectCount, 1501);
  for (int32_t k = 0; k < count; ++k) {
    const FieldObject& o = f.FieldObjects[k];
    if (!o.Present || o.State == 2 || o.Camp == camp || o.Word == 0 || TrapObjectKind(o.Kind) || !takes(k, o)) continue;
    const int32_t kind = o.Kind;
    // Objects of kinds 45000, 44005 and 41391, in that slot order, are listed as 44005, 41391,
    // 45000.
    const bool first = (kind >= 44003 && kind <= 44007) || (kind >= 44016 && kind <= 44018) || (kind >= 41391 && kind <= 41399);
    (first ? front : back).push_back(o.ObjectId);
  }
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

// 0xF2: the objects an attack of the own fighter (sub 0) or of the driven
// side-2 fighter in the slot (sub 1) takes.
void SendObjectTargets(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t slot) {
  Human& own = f.Players[0];
  const uint8_t m = f.BattleMode;
  if (sub == 0) {
    if (m == 11 || m == 13 || m == 15 || (m == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603)) {
      // The cell is marked on each call, but it is sent only while AreaSelectPending is 1;
      // clearing that flag keeps a repeated call from sending it again.
      Qo_DiffUnit::MarkAreaCell(f, own.AreaRow, own.AreaCol);
      if (f.AreaSelectPending != 1) return;
      f.AreaSelectPending = 0;
      SendBattleAreaCell(s, own.CharId, own.AreaCol, own.AreaRow);
      return;
    }
    // The list goes out also empty, also when the fighter did not attack.
    std::vector<int32_t> ids;
    if (ActsOnTargets(own))
      ids = ListObjectTargets(f, own.Camp, [](int32_t, const FieldObject& o) { return o.AreaMarked != 0; });
    SendBattleObjectTargets(s, own.CharId, ids);
    return;
  }
  if (sub != 1 || f.DrivesNpcs == 0) return;
  const Human& h = f.Npcs[slot];
  std::vector<int32_t> ids;
  if (ActsOnTargets(h))
    ids = ListObjectTargets(f, h.Camp, [&](int32_t, const FieldObject& o) {
      // The own attack relies on the AreaMarked flags of the objects, while a side-2 attack is
      // measured here from its target cell and area.
      return Qo_RangeUnit::AreaTest(f, o.Row, o.Col, h.TargetRow, h.TargetCol, h.AreaRow2, h.AreaCol2, h.ActionKind, 2,
                                    slot);
    });
  SendBattleObjectTargets(s, h.CharId, ids);
}

// 0xF3: a tower's marks.
void SendObjectMarks(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t slot) {
  if (QuietObjectMode(f.BattleMode) || sub != 3) {
    SendBattleObjectMarksBare(s);
    return;
  }
  const FieldObject& o = f.FieldObjects[slot];
  SendBattleObjectMarks(s, o.ObjectId, o.MarkA, o.MarkB, o.MarkC);
}

// 0xF6: the areas an attack takes, at most six.
void SendAreaTargets(TQo_Fight& f, Tqm_MsgSender& s, uint8_t sub, int32_t slot) {
  const Human* h = nullptr;
  if (sub == 0) h = &f.Players[0];
  else if (sub == 1 && f.DrivesNpcs != 0) h = &f.Npcs[slot];
  if (!h || !ActsOnTargets(*h)) return;
  std::vector<int32_t> ids;
  const int32_t count = std::clamp<int32_t>(f.AreaCount, 0, 256);
  for (int32_t k = 0; k < count && ids.size() < 6; ++k) {
    const FieldArea& a = f.FieldAreas[k];
    if (!a.Present || a.State == 2 || a.Camp == h->Camp || a.AreaId == 0) continue;
    const bool hit = sub == 0 ? a.AreaMarked != 0
                              : Qo_RangeUnit::AreaTest(f, a.LastRow, a.LastCol, h->TargetRow, h->TargetCol, h->AreaRow2,
                                                       h->AreaCol2, h->ActionKind, 2, slot);
    if (hit) ids.push_back(a.AreaId);
  }
  // Unlike the object list of 0xF2, an empty area list is not sent.
  if (!ids.empty()) SendBattleAreaTargets(s, h->CharId, ids);
}

}  // namespace

// True means the kind is owned here, even if its rules sent nothing; on false SendBattleCommand
// turns to the loading reports. Where a kind uses arg as a slot, it goes into the array lookup as
// it is, so it must be a valid index.
bool SendBattleFieldCommand(TQo_Fight& f, Tqm_MsgSender& s, uint8_t kind, uint8_t sub, int32_t arg) {
  Human& own = f.Players[0];
  switch (kind) {
    case 0xD3:
      SendOwnWalk(f, s, sub, arg);
      return true;
    case 0xD4: {
      const Human& h = f.Npcs[arg];
      // Mode 19 reports the cell the fighter is on, the other modes its destination cell together
      // with the tick count.
      if (f.BattleMode == 19) SendWorldBattleStep(s, h.CharId, h.Row, h.Col, h.Direction);
      else SendBattleNpcWalk(s, h.CharId, h.DestRow, h.DestCol, platform::TickCount(), h.MoveExtra);
      return true;
    }
    case 0xD6:
      SendBattleCampReport(s, own.CharId, own.Camp);
      return true;
    case 0xDE:
      SendActionCode(f, s, sub, arg);
      return true;
    case 0xE2:
      SendBattleAutoFightOff(s);
      return true;
    case 0xE4:
      if (f.BattleMode == 12 && f.BattleMap >= 9601 && f.BattleMap <= 9603) return true;
      if (!Qo_ConnectUnit::MayPickUp()) return true;
      SendBattlePickUp(s, own.Row, own.Col);
      return true;
    case 0xE5:
    case 0xE6:
      SendResult(f, s, kind);
      return true;
    case 0xE8:
      SendArrayWorking(f, s, sub, arg);
      return true;
    case 0xEC:
      SendBattlePlacedArray(s, own.PlacedArray);
      return true;
    case 0xED:
      SendBattleLagReport(s, f.LagPeak);
      return true;
    case 0xF9:
      SendEscape(f, s);
      return true;
    case 0xF1:
      SendObjectHit(f, s, sub, arg);
      return true;
    case 0xF2:
      SendObjectTargets(f, s, sub, arg);
      return true;
    case 0xF3:
      SendObjectMarks(f, s, sub, arg);
      return true;
    case 0xF6:
      SendAreaTargets(f, s, sub, arg);
      return true;
    default:
      return false;
  }
}
