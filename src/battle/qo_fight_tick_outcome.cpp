// The battle's outcome rules and the end report, and fallen fighters.
#include <algorithm>
#include <initializer_list>

#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle/qo_fight_tick.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/sender.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

bool OutcomeModeIn(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Battle mode 19 sends no report while the own character is on one of
// the world battle's maps.
bool Mode19ReportWithheld(const TQo_Fight& f) {
  // Without an own character there is no map to look at, and the report is not held back.
  if (f.BattleMode != 19) return false;
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  const int m = own->MapNo;
  return m == 17128 || m == 17129 || (m >= 17164 && m <= 17172) || m == 17174 || m == 17175 ||
         (m >= 17316 && m <= 17333) || (m >= 17339 && m <= 17341);
}

}  // namespace

bool TQo_Fight::FightsAlone() const {
  // True when the own camp counts exactly one fighter and the other camps none. Camps from 3 up
  // share the count at index 3; camp 0 never fights alone.
  const uint8_t camp = Players[0].Camp;
  const uint8_t a = CampFighterCount[1], b = CampFighterCount[2], c = CampFighterCount[3];
  if (camp == 1) return a == 1 && b == 0 && c == 0;
  if (camp == 2) return a == 0 && b == 1 && c == 0;
  if (camp >= 3) return a == 0 && b == 0 && c == 1;
  return false;
}

void TQo_Fight::ClearWaitTimer(uint8_t camp) {
  // Takes back a pending result on behalf of another camp; a call with the own camp changes
  // nothing. With the code at 0 again, the next result counts as a new decision in CheckOutcome.
  if (ResultCode == 0 || camp == Players[0].Camp) return;
  PrevResultLow = 0;
  ResultCode = 0;
  WaitTimer.Start();
}

uint8_t TQo_Fight::OutcomeReportKind() const {
  // 0xE5 needs all three: a mode outside the list, the own fighter alone, and one of these
  // results. Everything else goes out as 0xE6.
  const bool alone = !OutcomeModeIn(BattleMode, {5, 7, 11, 13, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31}) &&
                     FightsAlone() && OutcomeModeIn(ResultCode, {6, 11, 22, 101, 111, 222});
  return alone ? 0xE5 : 0xE6;
}

const char* TQo_Fight::OutcomeMarkOf(const Human& h) const {
  if (OutcomeDecided != 1) return nullptr;
  const uint16_t kind = ResultCode;
  const Human& own = Players[0];
  // A fighter with life 1 or less is marked as a loser under any result. The others get a mark
  // only from the listed codes: 11 and 111 go against the own camp, 22 and 222 for it, and 1
  // against the own fighter alone.
  if (!(h.Life <= 1 || OutcomeModeIn(kind, {1, 11, 22, 101, 111, 222}))) return nullptr;
  const bool lose = h.Life <= 1 || (kind == 1 && h.CharId == own.CharId) ||
                    ((kind == 11 || kind == 111) && h.Camp == own.Camp) ||
                    ((kind == 22 || kind == 222) && h.Camp != own.Camp);
  if (lose) return "负";
  if (OutcomeModeIn(kind, {11, 111, 22, 222})) return "胜";
  return nullptr;
}

void TQo_Fight::CheckOutcome() {
  // A code from 1000 up means that the report has been sent, so nothing is judged again.
  if (ResultCode >= 1000) return;
  // For the first 5 seconds of TurnTimer the rules rest, unless a fall has set OutcomeRecheck.
  if (OutcomeRecheck == 0 && TurnTimer.Elapsed() <= 5000) return;
  OutcomeRecheck = 0;
  uint8_t c1 = 0, c2 = 0, cOther = 0, cOwn = 0;
  CountCampsInFight(c1, c2, cOther, cOwn);
  // Battle modes 5, 7, 11, 13 and 15 make no camp counts: the rules that
  // read them are skipped there.
  const int mode = BattleMode;
  const bool counted = !OutcomeModeIn(mode, {5, 7, 11, 13, 15});
  // Keeps the code from before the rules run. The report part compares against it to see a result
  // appear for the first time; a later change from 22 to 222 does not restart the wait.
  PrevResultLow = static_cast<uint8_t>(ResultCode & 0xFF);
  const Human& own = Players[0];
  const uint8_t ownCamp = own.Camp;
  const OutcomeRuleSet& lose = Setup.OutcomeRules[0];
  const OutcomeRuleSet& win = Setup.OutcomeRules[1];

  if (counted && ViewMode == 6 && cOther == 0 && (c1 == 0 || c2 == 0)) ResultCode = 3;

  auto eliminated = [&] {
    return (cOther == 0 && c1 == 0 && ownCamp == 2) || (cOther == 0 && c2 == 0 && ownCamp == 1) ||
           (c1 == 0 && c2 == 0 && cOther == 0 && cOwn != 0);
  };
  // Kill, time, goal and weaken: set 1 before set 2, a later hit
  // overwriting an earlier one.
  auto questRules = [&] {
    if (lose.KillKind != 0 || win.KillKind != 0) {
      const int32_t n = std::min<int32_t>(NpcCount, kSideSlots);
      for (int32_t i = 0; i < n; ++i) {
        const Human& h = Npcs[i];
        if (!h.Present || !h.Fallen) continue;
        // Each fallen fighter is held against the losing kind first, so the loss wins if both sets
        // name the same kind. Among several fighters the highest slot decides.
        if (lose.KillKind != 0 && h.KindId == lose.KillKind) ResultCode = 11;
        else if (win.KillKind != 0 && h.KindId == win.KillKind) ResultCode = 22;
      }
    }
    const int32_t battleMs = TurnTimer.Elapsed();
    // The limits are in seconds and the timer in milliseconds: a limit of 300 is passed after
    // 300000. A limit of 0 is switched off.
    if (lose.TimeLimit != 0 && battleMs > int32_t{lose.TimeLimit} * 1000) ResultCode = 11;
    else if (win.TimeLimit != 0 && battleMs > int32_t{win.TimeLimit} * 1000) ResultCode = 22;
    // A goal at column 0, row 0 means that the set has none. The winning goal is tested second and
    // overwrites a loss found just before.
    if ((lose.GoalCol != 0 || lose.GoalRow != 0) && own.ActionReady && own.Col == lose.GoalCol &&
        own.Row == lose.GoalRow)
      ResultCode = 11;
    if ((win.GoalCol != 0 || win.GoalRow != 0) && own.ActionReady && own.Col == win.GoalCol && own.Row == win.GoalRow)
      ResultCode = 22;
    if (lose.WeakenKind != 0 || win.WeakenKind != 0) {
      const int32_t n = std::min<int32_t>(NpcCount, kSideSlots);
      for (int32_t i = 0; i < n; ++i) {
        const Human& h = Npcs[i];
        // The life is looked at only while the blink of a life loss runs, so a fighter that starts
        // out below the limit does not trigger the rule by itself.
        if (!h.Present || h.LifeDropBlink == 0) continue;
        if (lose.WeakenKind != 0 && h.KindId == lose.WeakenKind && h.Life <= lose.WeakenLife) ResultCode = 11;
        else if (win.WeakenKind != 0 && h.KindId == win.WeakenKind && h.Life <= win.WeakenLife) ResultCode = 22;
      }
    }
  };
  auto ownCampEmptied = [&] {
    // On these two maps an own fighter who still stands counts as one of its camp, so an empty
    // count alone does not lose the battle.
    if ((BattleMap == 16013 || BattleMap == 16014) && !own.Fallen) {
      if (ownCamp == 1 && c1 == 0) c1 = 1;
      if (ownCamp == 2 && c2 == 0) c2 = 1;
    }
    if ((c1 == 0 && ownCamp == 1) || (c2 == 0 && ownCamp == 2) || (own.Fallen && ownCamp >= 3)) ResultCode = 11;
  };
  auto fastCodes = [&] {
    // With FastReportFlag set, 22 becomes 222 here, and fastLosses turns 1 into 101 and 11 into
    // 111. The raised codes no longer match these tests, so they are not raised twice.
    if (ResultCode == 22 && FastReportFlag) ResultCode = 222;
  };
  auto fastLosses = [&] {
    if ((ResultCode == 1 || ResultCode == 11) && FastReportFlag) ResultCode += 100;
  };

  // The elimination win is not for the modes whose end the server or the
  // mode's own rules decide.
  const bool eliminationMode = counted && !OutcomeModeIn(mode, {5, 7, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 31});
  // The order matters, as each rule may overwrite the one before: a win by elimination or quest
  // gives way to the own fall, and that to the emptied own camp.
  if (lose.NonLethal == 0) {
    if (win.EliminationOn && eliminationMode && eliminated()) ResultCode = 22;
    // Battle mode 11: the goal's holder standing on its camp's goal wins
    // the contest.
    if (mode == 11 && own.ActionReady &&
        ((own.Camp == 1 && own.Col == 66 && own.Row == 26 && own.CharId == GoalHolder1) ||
         (own.Camp == 2 && own.Col == 66 && own.Row == 83 && own.CharId == GoalHolder2))) {
      if (qm_MsgSender) SendContestRequest(*qm_MsgSender, 0x11, "");
      ResultCode = 11;
    }
    if (!OutcomeModeIn(mode, {5, 7, 11, 13, 15, 28, 29})) questRules();
    if (lose.OwnFallLoses && own.Fallen) ResultCode = 1;
    if (mode == 25 && (ResultCode == 1 || ResultCode == 11)) FastReportFlag = 1;
    if (counted && !OutcomeModeIn(mode, {28, 29})) ownCampEmptied();
    fastCodes();
    // Has to come before fastLosses: a loss turned into 33 is not raised by 100 and is reported
    // without a wait.
    if (mode == 29 && (ResultCode == 1 || ResultCode == 11)) ResultCode = 33;
    fastLosses();
  } else if (lose.NonLethal == 1 && !OutcomeModeIn(mode, {5, 7, 11, 13, 15, 19, 22, 23, 24, 25, 26, 31})) {
    // The same elimination, without its switch.
    if (eliminationMode && eliminated()) ResultCode = 22;
    questRules();
    // In this kind of battle life 1 already counts as beaten; the Fallen mark is not needed.
    if (own.Life <= 1) ResultCode = 1;
    ownCampEmptied();
    fastCodes();
    fastLosses();
  }

  // The report: once, after the delay. From the decision on the fighters
  // show how the battle went.
  if (PrevResultLow == 0 && ResultCode != 0) {
    WaitTimer.Start();
    OutcomeDecided = 1;
  }
  if (ResultCode == 0) return;
  const int32_t waited = WaitTimer.Elapsed();
  // The codes 6 and 33 go out at once. Others wait more than 15 seconds, or more than 1 second
  // with FastReportFlag.
  if (!(waited > 15000 || (FastReportFlag && waited > 1000) || ResultCode == 6 || ResultCode == 33)) return;
  if (OutcomeReportKind() == 0xE5) {
    if (!Mode19ReportWithheld(*this)) {
      SendBattleCommand(0xE5, 0, 0);
      // Adding 1000 marks the result as sent, 22 becoming 1022. A report held back in mode 19
      // leaves the code alone, so a later check can try again.
      ResultCode = static_cast<uint16_t>(ResultCode + 1000);
    }
    return;
  }
  // The plain losses 1 and 11 are not in this list and send no 0xE6; their raised forms 101 and
  // 111 do.
  if (!OutcomeModeIn(ResultCode, {3, 6, 22, 33, 101, 111, 222})) return;
  FastReportFlag = 0;
  if (mode == 13 && ResultCode == 222) return;
  if (OutcomeModeIn(mode, {14, 20, 27}) && (ResultCode == 22 || ResultCode == 222)) return;
  if (Mode19ReportWithheld(*this)) return;
  SendBattleCommand(0xE6, 0, 0);
  ResultCode = static_cast<uint16_t>(ResultCode + 1000);
}

void TQo_Fight::MarkFighterFallen(int32_t index, uint8_t side) {
  if ((side != 1 && side != 2) || index < 0 || index >= kSideSlots) return;
  Human& h = side == 1 ? Players[index] : Npcs[index];
  // The Fallen test lets each fall take effect once, however often this is called. Life may arrive
  // below 0 and is set to 0 further down.
  if (!h.Present || h.Life > 0 || h.Fallen) return;
  if (side == 1) {
    // Both hooks run before the fields are reset, so they still see the fighter as it stood.
    if (h.PlacedArray != 0 && BattleRuleHooks.ClearArrayPlacement) BattleRuleHooks.ClearArrayPlacement(*this, index);
    if (h.Camp == Players[0].Camp && BattleRuleHooks.LeaveFormation) BattleRuleHooks.LeaveFormation(*this, index);
    h.Life = 0;
    h.Fallen = 1;
    h.ActionKind = 0;
    h.LeadValue = 0;
    h.TargetCol = h.TargetRow = 0;
    h.LifeDropBlink = h.LifeRaiseBlink = 0;
    h.ActionLevel = 0;
    h.ChargeCounter = 0;
    h.ChargeValue = 0;
    h.BurstValue = 0;
    h.BurstCounter = 0;
    h.SideRole = 0;
    if (index == 0) CurCommand.Kind = CurCommand.Stage = CurCommand.Visible = 0;
    LowerCellScores1(1, h.Row, h.Col, h.Camp, 0);
    // The substitute just loses its life here. Its Fallen mark and the rest of its fall need a
    // call of this method for its own slot on side 2.
    if (h.SubstituteSlot >= 0 && h.SubstituteSlot < kSideSlots && Npcs[h.SubstituteSlot].KindId == 38179)
      Npcs[h.SubstituteSlot].Life = 0;
    // OutcomeCheck makes PerFrameWork call CheckOutcome, and OutcomeRecheck lets that call pass
    // the 5 second rest. The other two have the target marks computed again.
    OutcomeRecheck = PlayersMoved = FightersChanged = OutcomeCheck = 1;
    return;
  }
  h.Fallen = 1;
  h.Life = 0;
  h.ActionKind = 0;
  h.LeadValue = 0;
  h.TargetCol = h.TargetRow = 0;
  h.LifeDropBlink = h.LifeRaiseBlink = 0;
  h.ActionLevel = 0;
  // Slot 0 is a valid target, so -1 stands for none.
  h.TargetSlot = -1;
  if ((BattleMode == 14 && BattleMap == 1736603) || BattleMode == 29) h.SizeUnits = 2;
  // Battle mode 29 shows how many enemies still stand.
  if (BattleMode == 29 && qm_Qo) --qm_Qo->EnemiesAlive;
  if (h.KindId >= 50001 && h.KindId <= 50005) ShakeView = 0;  // the view stops shaking
  h.Status.fill(0);
  LowerCellScores1(1, h.Row, h.Col, h.Camp, h.BodyKind);
  // Remembers the latest fallen enemy without an owner; the next one overwrites it.
  if (h.Camp != Players[0].Camp && h.OwnerId == 0 && qm_Role1 && qm_Role1->FMoney > 500) {
    AddNpc.KindId = h.KindId;
    AddNpc.Name = h.Name;
  }
  if (!OutcomeModeIn(BattleMode, {5, 7, 11, 13, 15}) &&
      ((h.KindId >= 39035 && h.KindId <= 39037) || h.KindId == 42102) && h.OwnerId == Players[0].CharId) {
    // The own escort fell: the battle is lost.
    ResultCode = 11;
    // The wait has to start here: CheckOutcome will find the code already set and will not take it
    // for a new decision.
    WaitTimer.Start();
  }
  OutcomeRecheck = NpcsMoved = FightersChanged = OutcomeCheck = 1;
}
