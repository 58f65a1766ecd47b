// The battle's outcome rules, the end report and its delays, and fallen
// fighters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/qo_fight_tick.h"
#include "battle_fixture.h"
#include "loopback/loopback_server.h"
#include "platform/random.h"
#include "protocol/battle_keys.h"

namespace outcome_test {

class OutcomeTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MakeBattle();
  }
  // A new battle: the own fighter alone in camp 1 against two wolves,
  // 10 s into the battle.
  void MakeBattle() {
    TQo_Fight& f = StartWolfBattle();
    sent.clear();
    role.FMoney = 0;
    own.MapNo = 1000;
    f.BattleKeyBase = BattleKeys::KeyBaseOf(4242);
    f.CountFightersByCamp();
    f.RebuildAllFighters();
    // The battle runs for 10 s: the start gate has passed.
    qm_NowTime += 10000;
  }

  TQo_Fight& F() { return *QoFight; }
  // A fighter falls as the life message makes it fall (the message has
  // arrived: the next frame rebuilds AllFighters first).
  void Fall(uint8_t side, int32_t slot) {
    Human& h = side == 1 ? F().Players[slot] : F().Npcs[slot];
    h.Life = 0;
    F().MarkFighterFallen(slot, side);
    F().MessageArrived = 1;
  }
  // Frames of the per-frame work, ms apart; the messages sent meanwhile.
  std::vector<std::string> Frames(int n, uint32_t ms = 20) {
    sent.clear();
    for (int i = 0; i < n; ++i) {
      qm_NowTime += ms;
      F().PerFrameWork();
    }
    return sent;
  }
  int32_t Decoded(const std::string& m) const {
    return loopback::LoopbackServer::DecodeBattleResult(m.substr(1), static_cast<int32_t>(own.Id), 4242);
  }
  static constexpr int32_t kWolf = 40001;
};

// Which result one check decides, by mode, rules and who is left.
TEST_F(OutcomeTest, OutcomeMatrix) {
  struct Case {
    const char* what;
    uint8_t mode;
    uint8_t elimination, ownFallLoses, nonLethal;
    bool wolvesFall, ownFalls, mateStands, spectator;
    uint16_t expected;
  } cases[] = {
      {"elimination on, the wolves fell", 1, 1, 0, 0, true, false, false, false, 22},
      {"elimination off, the wolves fell", 1, 0, 0, 0, true, false, false, false, 0},
      {"elimination on, the wolves stand", 1, 1, 0, 0, false, false, false, false, 0},
      {"the own camp emptied", 1, 0, 0, 0, false, true, false, false, 11},
      {"the own camp emptied with the own-fall switch", 1, 0, 1, 0, false, true, false, false, 11},
      {"own fall loses while a mate stands", 1, 0, 1, 0, false, true, true, false, 1},
      {"own fall without the switch, a mate stands", 1, 0, 0, 0, false, true, true, false, 0},
      {"mode 11 makes no counts: elimination skipped", 11, 1, 0, 0, true, false, false, false, 0},
      {"mode 13 makes no counts: own camp rule skipped", 13, 0, 0, 0, false, true, false, false, 0},
      {"mode 5 takes neither rule", 5, 1, 0, 0, true, true, false, false, 0},
      {"a spectator sees camp 2 emptied", 3, 0, 0, 0, true, false, false, true, 3},
      {"mode 29 turns the own fall into 33, sent at once", 29, 0, 1, 0, false, true, false, false, 1033},
      {"mode 29 has no own-camp rule", 29, 0, 0, 0, false, true, false, false, 0},
      {"mode 25 reports a loss fast", 25, 0, 1, 0, false, true, false, false, 111},
      {"mode 25 flags only what the own fall decided", 25, 0, 0, 0, false, true, false, false, 11},
      {"mode 20 has no elimination", 20, 1, 0, 0, true, false, false, false, 0},
      {"non-lethal: elimination needs no switch", 1, 0, 0, 1, true, false, false, false, 22},
      {"non-lethal: the own life at 1 loses", 1, 0, 0, 1, false, true, true, false, 1},
      {"non-lethal mode 24 takes no rule", 24, 0, 0, 1, true, false, false, false, 0},
      {"non-lethal mode 20 has no elimination either", 20, 0, 0, 1, true, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    f.Setup.OutcomeRules[1].EliminationOn = c.elimination;
    f.Setup.OutcomeRules[0].OwnFallLoses = c.ownFallLoses;
    f.Setup.OutcomeRules[0].NonLethal = c.nonLethal;
    if (c.mateStands) {
      Human& mate = f.Players[1];
      mate.Present = 1;
      mate.CharId = mate.KindId = 7001;
      mate.Camp = 1;
      mate.Life = 200;
      f.PlayerCount = 2;
    }
    if (c.spectator) {
      f.ViewMode = 6;
      f.Players[0].Hidden = 1;
      f.Players[0].Camp = 0;
    }
    if (c.nonLethal) {
      // Out, not killed: life 1 and not fallen.
      if (c.wolvesFall) f.Npcs[0].Life = f.Npcs[1].Life = 1;
      if (c.ownFalls) f.Players[0].Life = 1;
    } else {
      if (c.wolvesFall) Fall(2, 0), Fall(2, 1);
      if (c.ownFalls) Fall(1, 0);
    }
    f.RebuildAllFighters();
    f.OutcomeRecheck = 1;
    f.CheckOutcome();
    EXPECT_EQ(f.ResultCode, c.expected);
  }
}

TEST_F(OutcomeTest, QuestRules) {
  struct Case {
    const char* what;
    OutcomeRuleSet lose, win;
    bool wolfFalls, wolfHit;
    uint32_t battleMs;
    uint16_t expected;
  };
  OutcomeRuleSet none;
  OutcomeRuleSet killWolf;
  killWolf.KillKind = kWolf;
  OutcomeRuleSet minute;
  minute.TimeLimit = 60;
  OutcomeRuleSet goal;
  goal.GoalRow = 5;
  goal.GoalCol = 5;
  OutcomeRuleSet weaken;
  weaken.WeakenKind = kWolf;
  weaken.WeakenLife = 50;
  const Case cases[] = {
      {"a killed target wins", none, killWolf, true, false, 10000, 22},
      {"a killed escort loses", killWolf, none, true, false, 10000, 11},
      {"a standing target decides nothing", none, killWolf, false, false, 10000, 0},
      {"a win time limit passed", none, minute, false, false, 60001, 22},
      {"a win time limit not yet passed", none, minute, false, false, 60000, 0},
      {"a loss time limit passed", minute, minute, false, false, 61000, 11},
      {"the win goal under the own fighter", none, goal, false, false, 10000, 22},
      {"a weakened target wins while its blink runs", none, weaken, false, true, 10000, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    TQo_Fight& f = F();
    f.Setup.OutcomeRules[0] = c.lose;
    f.Setup.OutcomeRules[1] = c.win;
    // A mate keeps the own camp from emptying.
    f.Players[1].Present = 1;
    f.Players[1].Camp = 1;
    f.Players[1].CharId = 7001;
    f.PlayerCount = 2;
    // One wolf falls or is hit down to 40; the other keeps camp 2 standing.
    if (c.wolfFalls) Fall(2, 0);
    if (c.wolfHit) {
      f.Npcs[0].Life = 40;
      f.Npcs[0].LifeDropBlink = 1;
    }
    f.RebuildAllFighters();
    f.TurnTimer.StartTime = qm_NowTime - c.battleMs;
    f.OutcomeRecheck = 1;
    f.CheckOutcome();
    EXPECT_EQ(f.ResultCode, c.expected);
  }
}

TEST_F(OutcomeTest, NoRuleInTheFirstFiveSecondsUnlessAsked) {
  TQo_Fight& f = F();
  f.Setup.OutcomeRules[1].EliminationOn = 1;
  Fall(2, 0);
  Fall(2, 1);
  f.RebuildAllFighters();
  f.OutcomeRecheck = 0;
  f.TurnTimer.StartTime = qm_NowTime - 5000;
  f.CheckOutcome();
  EXPECT_EQ(f.ResultCode, 0);
  f.OutcomeRecheck = 1;
  f.CheckOutcome();
  EXPECT_EQ(f.ResultCode, 22);
  EXPECT_EQ(f.OutcomeRecheck, 0);
}

// A lone player wins by elimination: the keyed win report 0xE5 goes out
// once, 15 s after the last wolf fell, and nothing after it.
TEST_F(OutcomeTest, LonePlayerReportsTheWinFifteenSecondsAfterTheLastFall) {
  TQo_Fight& f = F();
  f.Setup.OutcomeRules[1].EliminationOn = 1;
  ASSERT_TRUE(f.FightsAlone());
  Fall(2, 0);
  EXPECT_TRUE(Frames(1).empty());
  EXPECT_EQ(f.ResultCode, 0);
  Fall(2, 1);
  EXPECT_TRUE(Frames(1).empty());
  ASSERT_EQ(f.ResultCode, 22);
  // 14980 ms after the decision: nothing yet.
  EXPECT_TRUE(Frames(749).empty());
  const std::vector<std::string> report = Frames(2);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(report[0][0]), 0xE5);
  EXPECT_EQ(Decoded(report[0]), 1);  // won
  EXPECT_EQ(f.ResultCode, 1022);
  // Once reported, nothing changes it.
  Fall(1, 0);
  EXPECT_TRUE(Frames(800).empty());
  EXPECT_EQ(f.ResultCode, 1022);
}

TEST_F(OutcomeTest, ReportsByKindAndDelay) {
  struct Case {
    const char* what;
    uint8_t mode;
    bool team;
    uint16_t result;
    uint8_t fast;
    uint32_t waitMs;  // how long after the decision the check runs
    int kind;         // 0: nothing sent
    int decoded;
    uint16_t after;
  } cases[] = {
      {"a lone win after 15 s", 1, false, 22, 0, 15001, 0xE5, 1, 1022},
      {"a lone win before 15 s", 1, false, 22, 0, 15000, 0, 0, 22},
      {"a lone loss", 1, false, 11, 0, 15001, 0xE5, 0, 1011},
      {"an escape at once", 1, false, 6, 0, 0, 0xE5, 0, 1006},
      {"a team win", 1, true, 22, 0, 15001, 0xE6, 0, 1022},
      {"a team loss is never reported", 1, true, 11, 0, 30000, 0, 0, 11},
      {"the own fall is never reported", 1, true, 1, 0, 30000, 0, 0, 1},
      {"a fast team win after 1 s", 1, true, 222, 1, 1001, 0xE6, 0, 1222},
      {"a fast win of mode 13 is never sent", 13, true, 222, 1, 1001, 0, 0, 222},
      {"mode 14 sends no team win", 14, true, 22, 0, 15001, 0, 0, 22},
      {"a spectator's 3 goes by team", 3, false, 3, 0, 15001, 0xE6, 0, 1003},
      {"a lone fighter of mode 21 reports by team", 21, false, 22, 0, 15001, 0xE6, 0, 1022},
      {"mode 20 sends no team win", 20, false, 22, 0, 15001, 0, 0, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    if (c.team) f.CampFighterCount[1] = 2;
    f.ResultCode = c.result;
    f.PrevResultLow = static_cast<uint8_t>(c.result & 0xFF);
    f.FastReportFlag = c.fast;
    f.WaitTimer.StartTime = qm_NowTime - c.waitMs;
    // The report tail alone: a check that keeps the result (modes that make
    // no counts keep it; the others see both camps standing).
    sent.clear();
    f.OutcomeRecheck = 1;
    f.CheckOutcome();
    if (c.kind == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), c.kind);
      EXPECT_EQ(Decoded(sent[0]), c.decoded);
    }
    EXPECT_EQ(f.ResultCode, c.after);
  }
}

TEST_F(OutcomeTest, Mode19WithholdsTheReportOnItsMaps) {
  TQo_Fight& f = F();
  f.BattleMode = 19;
  f.ResultCode = f.PrevResultLow = 22;
  f.WaitTimer.StartTime = qm_NowTime - 20000;
  f.CampFighterCount[1] = 2;
  own.MapNo = 17320;
  f.OutcomeRecheck = 1;
  f.CheckOutcome();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(f.ResultCode, 22);
  own.MapNo = 17200;
  f.CheckOutcome();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xE6);
}

// The player's key after a decided outcome and the top band's frames once
// its seconds have run out report through the outcome rules: a team keeps
// its loss, mode 13 its fast win and mode 19's maps every result.
TEST_F(OutcomeTest, TheKeyAndTheBandReportOnlyWhatTheRulesReport) {
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t map;
    bool mateFallsToo;  // a team (with a mate) whose camp empties: 11
    uint16_t result;    // else the outcome decided beforehand
    bool key;           // a key 1.5 s after the decision; else the band's frames from 16 s on
    int kind;           // 0: nothing sent
    uint16_t after;
  } cases[] = {
      {"a team's loss stays unreported by the band", 1, 1000, true, 0, false, 0, 11},
      {"a team's loss answered by a key goes out fast", 1, 1000, true, 0, true, 0xE6, 1111},
      {"a team's win answered by a key", 1, 1000, false, 22, true, 0xE6, 1222},
      {"a team's win when the band's seconds run out", 1, 1000, false, 22, false, 0xE6, 1022},
      {"mode 13 never sends its fast win", 13, 1000, false, 22, true, 0, 222},
      {"mode 14 takes no key", 14, 1000, false, 22, true, 0, 22},
      {"mode 20 sends no team win", 20, 1000, false, 22, false, 0, 22},
      {"mode 19 on map 17320 keeps its result", 19, 17320, false, 22, true, 0, 222},
      {"mode 19 elsewhere reports it", 19, 17200, false, 22, true, 0xE6, 1222},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    TQo_Fight& f = F();
    Human& mate = f.Players[1];
    mate.Present = mate.ActionReady = 1;
    mate.CharId = mate.KindId = 7001;
    mate.Camp = 1;
    mate.Life = 200;
    f.PlaceOnCell(mate, 6, 5);
    f.PlayerCount = 2;
    f.CountFightersByCamp();
    f.RebuildAllFighters();
    ASSERT_FALSE(f.FightsAlone());
    f.BattleMode = c.mode;
    own.MapNo = c.map;
    if (c.mateFallsToo) {
      Fall(1, 0);
      Fall(1, 1);
      EXPECT_TRUE(Frames(1).empty());
      ASSERT_EQ(f.ResultCode, 11);
    } else {
      f.ResultCode = c.result;
      f.WaitTimer.Start();
    }
    sent.clear();
    if (c.key) {
      qm_NowTime += 1500;
      qo.BattleKeyDown('Q', 0);
    } else {
      qm_NowTime += 15980;
      for (int i = 0; i < 3; ++i) {
        qm_NowTime += 20;
        qo.ComposeBattleInfo();
      }
    }
    if (c.kind == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), c.kind);
    }
    EXPECT_EQ(f.ResultCode, c.after);
  }
}

// The battle clock runs from the battle's start: the own fighter's
// commands do not start it again, so a quest's time limit comes when the
// battle has lasted that long.
TEST_F(OutcomeTest, TheBattleClockRunsOnThroughTheOwnCommands) {
  TQo_Fight& f = F();
  f.Setup.OutcomeRules[1].TimeLimit = 60;
  f.TurnTimer.Start();  // the battle starts
  qm_NowTime += 59000;
  sent.clear();
  f.SendMove(5, 6);  // the own walk ends the own turn
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0xD3);
  Frames(1);
  EXPECT_EQ(f.ResultCode, 0);
  qm_NowTime += 2000;
  f.OutcomeRecheck = 1;
  Frames(1);
  EXPECT_EQ(f.ResultCode, 22);
}

TEST_F(OutcomeTest, ClearWaitTimerOnlyForAnotherCamp) {
  TQo_Fight& f = F();
  f.ResultCode = 22;
  f.PrevResultLow = 22;
  f.ClearWaitTimer(1);
  EXPECT_EQ(f.ResultCode, 22);
  f.WaitTimer.StartTime = qm_NowTime - 9000;
  f.ClearWaitTimer(2);
  EXPECT_EQ(f.ResultCode, 0);
  EXPECT_EQ(f.PrevResultLow, 0);
  EXPECT_EQ(f.WaitTimer.Elapsed(), 0);
}

// ---- fallen fighters --------------------------------------------------------------------

TEST_F(OutcomeTest, AFighterFallsOnce) {
  TQo_Fight& f = F();
  Human& w = f.Npcs[0];
  w.Life = 1;
  f.MarkFighterFallen(0, 2);
  EXPECT_EQ(w.Fallen, 0);
  w.Life = 0;
  w.ActionLevel = 2;
  w.LeadValue = 40;
  w.Status[6] = 3;
  w.TargetSlot = 0;
  f.MarkFighterFallen(0, 2);
  EXPECT_EQ(w.Fallen, 1);
  EXPECT_EQ(w.Present, 1);
  EXPECT_EQ(w.ActionLevel, 0);
  EXPECT_EQ(w.LeadValue, 0);
  EXPECT_EQ(w.Status[6], 0);
  EXPECT_EQ(w.TargetSlot, -1);
  EXPECT_EQ(f.OutcomeRecheck, 1);
  EXPECT_EQ(f.OutcomeCheck, 1);
  EXPECT_EQ(f.NpcsMoved, 1);
  EXPECT_EQ(f.FightersChanged, 1);
  // A second call changes nothing.
  f.OutcomeRecheck = 0;
  f.MarkFighterFallen(0, 2);
  EXPECT_EQ(f.OutcomeRecheck, 0);
  // Other sides do nothing.
  f.Npcs[1].Life = 0;
  f.MarkFighterFallen(1, 3);
  EXPECT_EQ(f.Npcs[1].Fallen, 0);
}

TEST_F(OutcomeTest, TheOwnFighterFallingDropsItsCommandAndItsSubstituteAndKeepsItsTeamMark) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  me.Highlighted = 1;  // a team member of battle mode 28
  f.CurCommand.Visible = f.CurCommand.Stage = 1;
  f.CurCommand.Kind = 3;
  me.LeadValue = 50;
  me.SubstituteSlot = 1;
  f.Npcs[1].KindId = 38179;
  me.Life = 0;
  f.MarkFighterFallen(0, 1);
  EXPECT_EQ(me.Fallen, 1);
  EXPECT_EQ(me.LeadValue, 0);
  EXPECT_EQ(f.CurCommand.Visible + f.CurCommand.Stage + f.CurCommand.Kind, 0);
  EXPECT_EQ(me.Highlighted, 1);
  EXPECT_EQ(f.Npcs[1].Life, 0);
  EXPECT_EQ(f.Npcs[1].Fallen, 0);
  EXPECT_EQ(f.PlayersMoved, 1);
}

TEST_F(OutcomeTest, TheOwnEscortsFallLosesOutsideTheZoneModes) {
  for (const uint8_t mode : {3, 11}) {
    SCOPED_TRACE(int{mode});
    MakeBattle();
    TQo_Fight& f = F();
    f.BattleMode = mode;
    Human& escort = f.Npcs[1];
    escort.KindId = 39036;
    escort.OwnerId = static_cast<int32_t>(own.Id);
    escort.Camp = 1;
    escort.Life = 0;
    f.WaitTimer.StartTime = qm_NowTime - 9000;
    f.MarkFighterFallen(1, 2);
    EXPECT_EQ(f.ResultCode, mode == 3 ? 11 : 0);
    EXPECT_EQ(f.WaitTimer.Elapsed(), mode == 3 ? 0 : 9000);
  }
}

TEST_F(OutcomeTest, AnEnemyWithoutOwnerIsNotedForAddingAboveFiveHundredMoney) {
  for (const uint32_t money : {500u, 501u}) {
    MakeBattle();
    role.FMoney = money;
    F().Npcs[0].Name = "wolf";
    Fall(2, 0);
    EXPECT_EQ(F().AddNpc.KindId, money > 500 ? kWolf : 0) << money;
  }
}

}  // namespace outcome_test
