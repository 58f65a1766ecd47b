// The battle's per-frame work on the frame clock: the display counters,
// the action gauges, the action beats and banners, the story talk, the
// side passes (the own fighter's first frames, the computer fighters'
// automatic fighting and facing) and the pick-up rules on arrival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "battle/qo_battlemsg.h"
#include "battle/qo_fight_tick.h"
#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "gendata/events_scripts.h"
#include "graphics/memsur.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "shell/qm_stagectrl.h"

namespace per_frame_test {

class PerFrameTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    MakeBattle();
  }
  // The own fighter in camp 1 against two wolves of camp 2 on a 21 by 21
  // field; the link is up.
  void MakeBattle() {
    TQo_Fight& f = StartWolfBattle();
    BattleRuleHooks = {};
    BattleRuleHooks.LinkUp = [] { return true; };
    qo.TalkPause = 0;
    sent.clear();
    f.RebuildAllFighters();
  }
  TQo_Fight& F() { return *QoFight; }
  void Frames(int n, uint32_t ms = 20) {
    for (int i = 0; i < n; ++i) {
      qm_NowTime += ms;
      F().PerFrameWork();
    }
  }
  test_support::ScopedGlobal<TBattleRuleHooks> hooksGuard{BattleRuleHooks};
  // The own fighter (gauge full, range 4) sets out for the cell two rows
  // down with the move command; the view already stands centred on it, the
  // mouse away from the edges, so the field does not scroll under the walk.
  void StartOwnWalkTwoRowsDown() {
    TQo_Fight& f = F();
    Human& me = f.Players[0];
    me.LeadValue = 43;
    me.MoveRange = 4;
    f.ViewStage = 2;
    f.MouseX = 400;
    f.MouseY = 300;
    f.ScrollView();
    f.CurCommand.Visible = f.CurCommand.Stage = 1;
    f.CurCommand.ChosenKind = 1;
    f.AttackCommand(0);
    f.Clicked = 1;
    f.ClickRow = 7;
    f.ClickCol = 6;
    f.ActOnClickedCell();
  }
};

// ---- display counters ---------------------------------------------------------------

TEST_F(PerFrameTest, CountersRunFromOneToTheirEndAndEmptyTheirText) {
  struct Case {
    const char* what;
    uint8_t Human::*counter;
    std::string Human::*text;
    int end;
  } cases[] = {
      {"display A", &Human::DisplayCounterA, nullptr, 30},
      {"display B", &Human::DisplayCounterB, nullptr, 30},
      {"display C", &Human::DisplayCounterC, nullptr, 30},
      {"display D", &Human::DisplayCounterD, nullptr, 30},
      {"burst", &Human::BurstCounter, nullptr, 30},
      {"skill banner", &Human::SkillBannerCounter, &Human::SkillBannerText, 30},
      {"miss text", &Human::MissTextOn, &Human::MissText, 36},
      {"internal-art text", &Human::InnerArtTextOn, &Human::InnerArtText, 55},
      {"twin-hand text", &Human::TwinHandTextOn, &Human::TwinHandText, 36},
      {"special-art text", &Human::SpecialArtTextOn, &Human::SpecialArtText, 36},
      {"boost text", &Human::BoostTextOn, &Human::BoostText, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    Human& me = F().Players[0];
    me.*c.counter = 1;
    if (c.text) me.*c.text = "text";
    for (int step = 1; step < c.end - 1; ++step) {
      Frames(1);
      ASSERT_EQ(me.*c.counter, step + 1);
    }
    if (c.text) {
      EXPECT_EQ(me.*c.text, "text");
    }
    Frames(1);
    EXPECT_EQ(me.*c.counter, 0);
    if (c.text) {
      EXPECT_EQ(me.*c.text, "");
    }
    Frames(3);
    EXPECT_EQ(me.*c.counter, 0);
  }
}

TEST_F(PerFrameTest, BothSidesRunTheBannerMissTextAndLifeHistory) {
  Human& wolf = F().Npcs[1];
  wolf.SkillBannerCounter = wolf.MissTextOn = 1;
  wolf.LifeChanged = 1;
  wolf.LifeDelta = 35;
  Frames(1);
  EXPECT_EQ(wolf.SkillBannerCounter, 2);
  EXPECT_EQ(wolf.MissTextOn, 2);
  EXPECT_EQ(wolf.LifeDeltaHistory[0], 35);
  EXPECT_EQ(wolf.LifeDelta, 0);
  // Side-1-only counters do not run on side 2.
  wolf.DisplayCounterA = 1;
  Frames(1);
  EXPECT_EQ(wolf.DisplayCounterA, 1);
}

TEST_F(PerFrameTest, TextOffsetBouncesAndEndsFivePixelsUp) {
  Human& me = F().Players[0];
  me.MissTextOn = 1;
  me.MissTextY = 100;
  std::vector<int32_t> path;
  for (int i = 0; i < 35; ++i) {
    Frames(1);
    path.push_back(me.MissTextY);
  }
  EXPECT_EQ(me.MissTextOn, 0);
  EXPECT_EQ(path[0], 96);    // c 1: 13 - 1 = 12, 12 div 3 = 4 up
  EXPECT_EQ(path[11], 78);   // after c 1..12: -22
  EXPECT_EQ(path[21], 99);   // after c 13..22: +21
  EXPECT_EQ(path[29], 90);   // after c 23..30: -9
  EXPECT_EQ(me.MissTextY, 95);
  // The special-art text has no offset.
  me.SpecialArtTextOn = 1;
  me.SpecialArtTextY = 7;
  Frames(5);
  EXPECT_EQ(me.SpecialArtTextY, 7);
}

TEST_F(PerFrameTest, ChargeCyclesWhileItLastsAndHoldWaitsInStateSix) {
  Human& me = F().Players[0];
  me.ChargeKind = 2;
  me.ChargeAmount = 10;
  me.ChargeValue = 77;
  Frames(29);
  EXPECT_EQ(me.ChargeCounter, 29);
  EXPECT_EQ(me.ChargeValue, 77);
  Frames(1);
  EXPECT_EQ(me.ChargeCounter, 0);
  EXPECT_EQ(me.ChargeValue, 0);
  Frames(1);
  EXPECT_EQ(me.ChargeCounter, 1);
  me.ChargeAmount = 0;
  Frames(2);
  EXPECT_EQ(me.ChargeCounter, 1);

  me.HoldCounter = 5;
  me.HoldState = 6;
  Frames(3);
  EXPECT_EQ(me.HoldCounter, 5);
  me.HoldCounter = 31;
  Frames(1);
  EXPECT_EQ(me.HoldCounter, 0);
}

TEST_F(PerFrameTest, AFallenFightersHistoryTakesZero) {
  Human& wolf = F().Npcs[0];
  wolf.LifeDeltaHistory[0] = 9;
  wolf.LifeDeltaHistory[29] = 4;
  wolf.LifeDeltaHistory[30] = 3;
  wolf.LifeChanged = 1;
  wolf.LifeDelta = 50;
  wolf.Fallen = 1;
  wolf.LinkState = 20;
  Frames(1);
  EXPECT_EQ(wolf.LifeDeltaHistory[0], 0);
  EXPECT_EQ(wolf.LifeDeltaHistory[1], 9);
  EXPECT_EQ(wolf.LifeDeltaHistory[30], 4);
  Frames(28);
  EXPECT_EQ(wolf.LifeChanged, 0);
  EXPECT_EQ(wolf.LinkState, 0);
}

TEST_F(PerFrameTest, FlagsAreConsumedAndTheArrayRebuilt) {
  TQo_Fight& f = F();
  f.Npcs[1].Life = 55;
  f.MessageArrived = f.FightersChanged = f.PlayersMoved = f.NpcsMoved = f.CommandTableChanged = 1;
  int marks = 0;
  BattleRuleHooks.RecomputeTargetMarks = [&](TQo_Fight&) { ++marks; };
  Frames(1);
  EXPECT_EQ(f.AllFighters[2].Life, 55);
  EXPECT_EQ(f.MessageArrived + f.FightersChanged + f.PlayersMoved + f.NpcsMoved + f.CommandTableChanged, 0);
  Frames(1);
  EXPECT_EQ(marks, 1);
}

TEST_F(PerFrameTest, ADecidedResultIsCheckedEveryFrameAfterFifteenSeconds) {
  TQo_Fight& f = F();
  f.ResultCode = f.PrevResultLow = 11;
  f.CampFighterCount[1] = 2;  // a team: a loss is never reported
  f.WaitTimer.Start();
  f.TurnTimer.StartTime = qm_NowTime - 60000;
  f.Setup.OutcomeRules[1].EliminationOn = 1;
  Frames(749);
  EXPECT_EQ(f.ResultCode, 11);
  // The wolves are gone without a flag saying so: the check, running on
  // its own once 15 s have passed, turns the result into a win.
  f.Npcs[0].Fallen = f.Npcs[1].Fallen = 1;
  Frames(2);
  EXPECT_EQ(f.ResultCode, 1022);
}

// ---- the battle tick ---------------------------------------------------------------

TEST_F(PerFrameTest, TheTickHoldsStillWhileSuspendedAndEndsTheBattleWhenTheOwnFighterLeft) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  me.DisplayCounterA = 1;
  f.TickSuspended = 1;
  qm_NowTime += 20;
  f.BattleTick();
  EXPECT_EQ(me.DisplayCounterA, 1);
  EXPECT_EQ(f.BattleOver, 0);
  me.Present = 0;
  f.BattleTick();
  EXPECT_EQ(f.BattleOver, 1);
  EXPECT_TRUE(f.BattleFrameStep());
}

TEST_F(PerFrameTest, AFailingStepIsLoggedAndTheTickGoesOn) {
  TQo_Fight& f = F();
  BattleRuleHooks.TowersTakeAim = [](TQo_Fight&) { throw std::out_of_range("invalid index"); };
  f.Players[0].DisplayCounterA = 1;
  f.MessageArrived = 1;
  Frames(1);
  EXPECT_EQ(f.Players[0].DisplayCounterA, 2);
  EXPECT_EQ(f.MessageArrived, 0);
}

// ---- action gauges -----------------------------------------------------------------

TEST_F(PerFrameTest, GaugeFilling) {
  struct Case {
    const char* what;
    int32_t wait;
    uint32_t ms;
    uint8_t lead, actionKind;
    uint8_t expected;
    int32_t carry;
  } cases[] = {
      {"two points and 30 ms carried", 100, 250, 0, 0, 2, 30},
      {"not past the period", 100, 110, 0, 0, 0, 0},
      {"a wait of 0 never fills", 0, 5000, 7, 0, 7, 0},
      {"capped at 42 while acting", 10, 5 * 30 + 1, 41, 3, 42, 1},
      {"255 at the top", 10, 5 * 20 + 1, 250, 0, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    Human& me = F().Players[0];
    me.Wait = c.wait;
    me.LeadValue = c.lead;
    me.ActionKind = c.actionKind;
    me.FighterTimer->Start();
    qm_NowTime += c.ms;
    F().FillActionGauges();
    EXPECT_EQ(me.LeadValue, c.expected);
    EXPECT_EQ(me.WaitCarry, c.carry);
  }
}

TEST_F(PerFrameTest, TheGaugeTimerRestartsOncePastTheIntervalEvenWithoutFilling) {
  Human& me = F().Players[0];
  me.Wait = 0;
  me.FighterTimer->Start();
  qm_NowTime += 30;
  F().FillActionGauges();
  EXPECT_EQ(me.FighterTimer->Elapsed(), 0);
  // A fallen wolf's timer restarts too; its gauge stays.
  Human& wolf = F().Npcs[0];
  wolf.Wait = 10;
  wolf.Fallen = 1;
  wolf.FighterTimer->Start();
  qm_NowTime += 100;
  F().FillActionGauges();
  EXPECT_EQ(wolf.LeadValue, 0);
  EXPECT_EQ(wolf.FighterTimer->Elapsed(), 0);
}

TEST_F(PerFrameTest, StatusDelays) {
  struct Case {
    const char* what;
    uint8_t mode;
    int status, value;
    uint8_t actionCode, actionKind;
    int32_t expected;
  } cases[] = {
      {"nothing", 1, 0, 0, 0, 0, 10},
      {"status 6", 1, 6, 1, 0, 0, 1400},
      {"status 9", 1, 9, 1, 0, 0, 800},
      {"status 21 at 120", 1, 21, 120, 0, 0, 300},
      {"status 21 at 30", 1, 21, 30, 0, 0, 150},
      {"status 5 at -2500", 1, 5, 0x10000 - 2500, 0, 0, 200},
      {"status 5 at 450", 1, 5, 450, 0, 0, 145},
      {"status 23 at 151", 1, 23, 151, 0, 0, 150},
      {"status 26", 1, 26, 1, 0, 0, 90},
      {"resting", 1, 0, 0, 9, 0, 40},
      {"acting", 1, 0, 0, 0, 4, 20},
      {"mode 19", 19, 6, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    F().BattleMode = c.mode;
    Human& me = F().Players[0];
    me.Status[static_cast<size_t>(c.status)] = static_cast<uint16_t>(c.value);
    me.ActionCode = c.actionCode;
    me.ActionKind = c.actionKind;
    EXPECT_EQ(F().OwnGaugeDelay(), c.expected);
  }
  // Battle mode 13 clears status word 5 and no status slows the gauge.
  MakeBattle();
  F().BattleMode = 13;
  Human& me = F().Players[0];
  me.Status[5] = 300;
  me.Status[6] = 1;
  EXPECT_EQ(F().OwnGaugeDelay(), 0);
  EXPECT_EQ(me.Status[5], 0);
  // The automatic charge fills a point per Wait + 1.
  MakeBattle();
  BattleRuleHooks.AutoChargeOn = [] { return true; };
  EXPECT_EQ(F().OwnGaugeDelay(), 1);
}

TEST_F(PerFrameTest, SideTwoDelaysAndTheSubstitutesOwner) {
  TQo_Fight& f = F();
  Human& wolf = f.Npcs[0];
  EXPECT_EQ(f.NpcGaugeDelay(wolf), 0);
  wolf.Status[3] = 1;
  EXPECT_EQ(f.NpcGaugeDelay(wolf), 600);
  Human& sub = f.Npcs[1];
  sub.KindId = 38179;
  sub.ObjectIndex = 0;
  f.Players[0].ActionCode = 9;
  EXPECT_EQ(f.NpcGaugeDelay(sub), 40);
  f.Players[0].Status[9] = 1;
  EXPECT_EQ(f.NpcGaugeDelay(sub), 800);
}

TEST_F(PerFrameTest, GaugesHoldWhileTheLinkIsDownOrTheTalkRuns) {
  Human& me = F().Players[0];
  me.Wait = 10;
  me.FighterTimer->Start();
  qm_NowTime += 1000;
  BattleRuleHooks.LinkUp = [] { return false; };
  F().FillActionGauges();
  EXPECT_EQ(me.LeadValue, 0);
  BattleRuleHooks.LinkUp = [] { return true; };
  qo.TalkPause = 1;
  F().FillActionGauges();
  EXPECT_EQ(me.LeadValue, 0);
  qo.TalkPause = 0;
  F().FillActionGauges();
  EXPECT_GT(me.LeadValue, 40);
}

// ---- action beats ------------------------------------------------------------------

TEST_F(PerFrameTest, BeatsComeEvery75MsAndCatchUp) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  f.AnimTimer.Start();
  qm_NowTime += 50;
  f.AdvanceActionBeats(false);
  qm_NowTime += 20;
  f.AdvanceActionBeats(false);
  EXPECT_EQ(me.ActionTicks, 0);  // 70 ms: nothing yet
  qm_NowTime += 250;
  f.AdvanceActionBeats(false);  // 320 ms: four beats
  EXPECT_EQ(me.ActionTicks, 4);
  EXPECT_EQ(me.AnimFrame, 4);
  EXPECT_GE(f.LagPeak, 4);
  EXPECT_EQ(f.BeatClock, 4);
  // A forced call 10 ms later: no beat, but the blinks and the marker step.
  me.LifeDropBlink = 12;
  f.BeatCounter = 1;
  qm_NowTime += 10;
  f.AdvanceActionBeats(true);
  EXPECT_EQ(me.ActionTicks, 4);
  EXPECT_EQ(me.LifeDropBlink, 0);
  EXPECT_EQ(f.BeatCounter, 2);
  EXPECT_EQ(f.AnimTimer.Elapsed(), 0);
}

TEST_F(PerFrameTest, AnActionStepsOnePhasePerEightBeatsWithItsBanner) {
  TQo_Fight& f = F();
  BattleRuleHooks.SkillName = [](int32_t skill) { return skill == 1234 ? std::string("Tiger Claw") : std::string(); };
  Human& me = f.Players[0];
  me.ActionLevel = 1;
  me.ActionKind = 3;
  me.EffectId = 123405;
  me.TargetRow = 4;
  f.AnimTimer.Start();
  // A slow frame of 20 beats still steps one phase.
  qm_NowTime += 1500;
  f.AdvanceActionBeats(false);
  EXPECT_EQ(me.ActionLevel, 2);
  EXPECT_EQ(me.SkillBannerCounter, 1);
  EXPECT_EQ(me.SkillBannerText, "Tiger Claw");
  EXPECT_EQ(me.SkillBannerX, me.PixelX + 152 - 70);
  EXPECT_EQ(me.SkillBannerY, me.PixelY + 32);
  // Phase 2 waits for the effect; from 3 the next step ends the action.
  me.ActionLevel = 3;
  qm_NowTime += 600;
  f.AdvanceActionBeats(false);
  EXPECT_EQ(me.ActionLevel, 0);
  EXPECT_EQ(me.ActionKind, 0);
  EXPECT_EQ(me.EffectId, 0);
  EXPECT_EQ(me.TargetRow, 0);
  // A side-2 fighter's effect 385901 gets an empty banner that still runs.
  Human& wolf = f.Npcs[0];
  wolf.ActionLevel = 1;
  wolf.EffectId = 385901;
  qm_NowTime += 600;
  f.AdvanceActionBeats(false);
  EXPECT_EQ(wolf.SkillBannerCounter, 1);
  EXPECT_EQ(wolf.SkillBannerText, "");
  // Battle mode 15 names the bomb.
  f.BattleMode = 15;
  me.ActionLevel = 1;
  me.SkillBannerCounter = 0;
  qm_NowTime += 600;
  f.AdvanceActionBeats(false);
  EXPECT_EQ(me.SkillBannerText, "丢置炸弹");
}

// ---- story talk ------------------------------------------------------------------

TEST_F(PerFrameTest, TalkShowsItsLinesThenGivesTheViewBack) {
  TQo_Fight& f = F();
  f.BattleMode = 6;
  for (int k = 0; k < 3; ++k) f.TalkTable[k] = TalkEntry{static_cast<uint16_t>(40001), k + 1};
  f.EffectTimer.Start();
  qm_NowTime += 20;
  f.RunBattleTalk();
  EXPECT_EQ(qo.TalkPause, 1);
  EXPECT_EQ(f.TalkPosition, 0);
  EXPECT_EQ(f.TalkDelay, 800);  // no text: 800 ms
  // The view goes to the speaker (the first wolf).
  EXPECT_NE(f.ShiftSubX, 0);
  qm_NowTime += 800;
  f.RunBattleTalk();
  EXPECT_EQ(f.TalkPosition, 0);  // 800 ms is not more than the delay
  qm_NowTime += 1;
  f.RunBattleTalk();
  EXPECT_EQ(f.TalkPosition, 1);
  qm_NowTime += 801;
  f.RunBattleTalk();
  EXPECT_EQ(f.TalkPosition, 2);
  EXPECT_EQ(qo.TalkPause, 1);
  // The side passes and the gauges hold still.
  f.Npcs[0].ActionReady = 0;
  f.Npcs[0].MoveTargetX = f.Npcs[0].PixelX;
  f.Npcs[0].MoveTargetY = f.Npcs[0].PixelY;
  f.UpdateNpcs();
  EXPECT_EQ(f.Npcs[0].ActionReady, 0);
  qm_NowTime += 801;
  f.RunBattleTalk();
  EXPECT_EQ(qo.TalkPause, 0);
}

// A battle that ends while its talk runs leaves no pause behind: the next
// battle's gauges fill.
TEST_F(PerFrameTest, ABattleEndedDuringItsTalkLeavesNoPauseForTheNext) {
  TQo_Fight& f = F();
  f.BattleMode = 6;
  f.TalkTable[0] = TalkEntry{static_cast<uint16_t>(40001), 1};
  f.EffectTimer.Start();
  qm_NowTime += 20;
  f.RunBattleTalk();
  ASSERT_EQ(qo.TalkPause, 1);
  qo.EndBattle();
  EXPECT_EQ(qo.TalkPause, 0);
  EXPECT_EQ(qo.PanelHidden, 0);
  StartWolfBattle().RebuildAllFighters();
  Human& me = F().Players[0];
  me.Wait = 100;
  me.LeadValue = 0;
  me.FighterTimer->Start();
  qm_NowTime += 250;
  F().FillActionGauges();
  EXPECT_EQ(me.LeadValue, 2) << "the gauges fill in the next battle";
}

TEST_F(PerFrameTest, ALineStaysEightHundredMsAnd38PerByteOfItsText) {
  datawriter::MrgWriter texts;
  texts.Add("Text", gendata::TextPoolEntry({{7, "一二三四五六七八九十一二三四五六七八九十"}, {8, "ab"}}));
  TMib_EventPack pack(nullptr, nullptr, Tqm_MrgFile::FromBytes(texts.Build()), nullptr);
  test_support::ScopedGlobal<TMib_EventPack*> packGuard(Mib_Event, &pack);
  TQo_Fight& f = F();
  f.BattleMode = 18;
  f.TalkTable[0] = TalkEntry{0xFFFF, 7};
  f.TalkTable[1] = TalkEntry{0xFFFF, 8};
  f.EffectTimer.Start();
  qm_NowTime += 20;
  f.RunBattleTalk();
  EXPECT_EQ(f.TalkDelay, 38 * 40 + 800);  // twenty two-byte characters
  qm_NowTime += 2320;
  f.RunBattleTalk();
  EXPECT_EQ(f.TalkPosition, 0);
  qm_NowTime += 1;
  f.RunBattleTalk();
  EXPECT_EQ(f.TalkPosition, 1);
  EXPECT_EQ(f.TalkDelay, 38 * 2 + 800);
}

TEST_F(PerFrameTest, TalkEndsAtPosition63WhateverTheTableHoldsThere) {
  TQo_Fight& f = F();
  f.BattleMode = 3;
  for (int k = 0; k <= 64; ++k) f.TalkTable[k] = TalkEntry{0xFFFF, k};
  f.EffectTimer.Start();
  for (int line = 0; line < 63; ++line) {
    qm_NowTime += 801;
    f.RunBattleTalk();
  }
  EXPECT_EQ(f.TalkPosition, 62);
  EXPECT_EQ(qo.TalkPause, 1);
  qm_NowTime += 801;
  f.RunBattleTalk();
  EXPECT_EQ(qo.TalkPause, 0);
}

TEST_F(PerFrameTest, NoTalkOutsideStoryBattlesAndNoneForASpectator) {
  TQo_Fight& f = F();
  f.TalkTable[0] = TalkEntry{0xFFFF, 1};
  qm_NowTime += 20;
  f.RunBattleTalk();
  EXPECT_EQ(qo.TalkPause, 0);
  f.BattleMode = 6;
  f.ViewMode = 6;
  qo.TalkPause = 1;
  f.RunBattleTalk();
  EXPECT_EQ(qo.TalkPause, 0);
  // An empty table shows nothing.
  f.ViewMode = 0;
  f.TalkTable[0] = TalkEntry{};
  f.RunBattleTalk();
  EXPECT_EQ(qo.TalkPause, 0);
}

// ---- the side passes -----------------------------------------------------------------

TEST_F(PerFrameTest, TheOwnFightersFirstStandingFramesCentreThenMarkTheReach) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  me.MoveRange = 3;
  f.MouseX = 10;
  Frames(1);
  EXPECT_EQ(f.ViewStage, 1);
  EXPECT_EQ(f.MouseX, 400);
  EXPECT_EQ(f.MouseY, 300);
  Frames(1);
  EXPECT_EQ(f.ViewStage, 2);
  EXPECT_LT(f.MoveValueAt(5, 6), 99);
  // The gauge full and no command: the panel is offered.
  me.LeadValue = 43;
  Frames(1);
  EXPECT_EQ(f.CommandDone, 1);
}

TEST_F(PerFrameTest, AnAbsentOrFallenOwnFighterLeavesTheShiftAlone) {
  TQo_Fight& f = F();
  f.Players[0].Fallen = 1;
  f.ShiftAddX = 5;
  f.UpdatePlayers();
  EXPECT_EQ(f.ShiftAddX, 5);
  EXPECT_EQ(f.ViewStage, 0);
}

// The siege battle's timed movement state (the server's special state 8)
// ends after 90 seconds and gives the own fighter its reach of 4 again.
TEST_F(PerFrameTest, TheSiegeMovementStateEndsAfterNinetySeconds) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  const struct {
    const char* what;
    uint8_t mode, state;
    uint32_t after;
    bool ends;
  } cases[] = {
      {"89 s", 15, 8, 89999, false},
      {"90 s", 15, 8, 90000, true},
      {"another state", 15, 7, 90000, false},
      {"another battle mode", 1, 8, 90000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.BattleMode = c.mode;
    me.MoveRange = 7;
    role.SpecialState = c.state;
    role.SpecialStateTime = qm_NowTime;
    qm_NowTime += c.after;
    f.UpdatePlayers();
    EXPECT_EQ(me.MoveRange, c.ends ? 4 : 7);
    EXPECT_EQ(role.SpecialState, c.ends ? 0 : c.state);
  }
}

// The server's attribute messages during a battle reach the own fighter:
// the next frame copies the role's new status or life to it.
TEST_F(PerFrameTest, AttributeMessagesInABattleReachTheOwnFighterOnTheNextFrame) {
  Tqm_StageCtrl stage{&sender};
  globals.Set(qm_StageCtrl, &stage);
  const struct {
    const char* what;
    uint8_t code;
    std::string payload;
    int32_t life;
    uint16_t status3;
  } cases[] = {
      // A status word comes less 32768.
      {"a status word", 0x72, std::string{62, 3} + Int64ToFiveBytes(-32767 + 4), 300, 5},
      {"the life", 0x7B, std::string{24} + Int64ToFiveBytes(77), 77, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    TQo_Fight& f = F();
    Human& me = f.Players[0];
    role.FQi = 300;
    me.Life = 300;
    role.FStatus[3] = 0;
    me.Status[3] = 0;
    Frames(1);
    ASSERT_EQ(f.OwnStatusChanged, 0);
    stage.Dispatch(c.code, c.payload);
    Frames(1);
    EXPECT_EQ(me.Status[3], c.status3);
    EXPECT_EQ(me.Life, c.life);
    EXPECT_EQ(f.OwnStatusChanged, 0);
  }
}

TEST_F(PerFrameTest, ConfusionTurnsOnAutomaticFightingOnceTheGaugeIsFull) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  role.FStatus[10] = 1;
  me.LeadValue = 42;
  f.SyncOwnStatusFromRole();
  EXPECT_EQ(me.Status[10], 1);
  EXPECT_EQ(f.AutoFight, 0);
  EXPECT_EQ(f.OwnStatusChanged, 1);
  me.LeadValue = 43;
  f.OwnStatusChanged = 0;
  f.SyncOwnStatusFromRole();
  EXPECT_EQ(f.AutoFight, 1);
  EXPECT_EQ(me.Camp, 3);
  EXPECT_EQ(me.HomeCamp, 1);
  EXPECT_EQ(me.ActionCode, 11);
  EXPECT_EQ(me.LeadValue, 0);
}

TEST_F(PerFrameTest, ComputerFightersActByTheirRules) {
  struct Case {
    const char* what;
    int32_t kind, life;
    int status;
    bool linkUp, blocked;
    bool acts;
  } cases[] = {
      {"an ordinary wolf", 40001, 120, 0, true, false, true},
      {"kind 60237 with life 1", 60237, 1, 0, true, false, false},
      {"kind 60237 with life 2", 60237, 2, 0, true, false, true},
      {"kind 44010 never", 44010, 120, 0, true, false, false},
      {"status word 6", 40001, 120, 6, true, false, false},
      {"the link down", 40001, 120, 0, false, false, false},
      {"automatic fighting blocked", 40001, 120, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    TQo_Fight& f = F();
    std::vector<int32_t> driven;
    BattleRuleHooks.DriveFighter = [&](TQo_Fight&, int32_t slot) { driven.push_back(slot); };
    BattleRuleHooks.LinkUp = [&] { return c.linkUp; };
    f.NpcAiBlocked = c.blocked ? 1 : 0;
    Human& wolf = f.Npcs[0];
    wolf.KindId = c.kind;
    wolf.Life = c.life;
    if (c.status) wolf.Status[static_cast<size_t>(c.status)] = 1;
    f.UpdateNpcs();
    EXPECT_EQ(!driven.empty() && driven[0] == 0, c.acts);
  }
}

// In the large battle a fighter that the server's messages hold (waiting to
// reappear, or its reported attack or animation at 1) ends the side-2 pass of
// the frame: the fighters after it wait; in other battles they act.
TEST_F(PerFrameTest, AHeldFighterOfTheLargeBattleEndsTheSideTwoPass) {
  struct Case {
    const char* what;
    uint8_t mode;
    uint8_t Human::*held;
    std::vector<int32_t> driven;
  } cases[] = {
      {"waiting to reappear", 19, &Human::War19Waiting, {}},
      {"its attack reported", 19, &Human::War19AttackFlag, {}},
      {"its animation at 1", 19, &Human::War19Animation, {}},
      {"another battle", 1, &Human::War19Waiting, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    std::vector<int32_t> driven;
    BattleRuleHooks.DriveFighter = [&](TQo_Fight&, int32_t slot) { driven.push_back(slot); };
    f.Npcs[0].*c.held = 1;
    Frames(1);
    EXPECT_EQ(driven, c.driven);
    // Not held any more: both act.
    f.Npcs[0].*c.held = 0;
    driven.clear();
    Frames(1);
    EXPECT_EQ(driven, (std::vector<int32_t>{0, 1}));
  }
}

TEST_F(PerFrameTest, FacingTurnsToTheNearestEnemyWithinTenSteps) {
  TQo_Fight& f = F();
  f.DrivesNpcs = 1;
  f.EffectTimer.StartTime = qm_NowTime - 2000;
  Human& wolf = f.Npcs[0];
  f.PlaceOnCell(wolf, 10, 10);
  wolf.TargetPart = 1;
  // A far target (20 steps) and the own fighter; a mate 3 steps away.
  f.PlaceOnCell(f.Players[0], 10, 15);  // 5 steps
  Human& mate = f.Players[1];
  mate.Present = 1;
  mate.Camp = 1;
  mate.CharId = 7001;
  f.PlaceOnCell(mate, 13, 10);  // 3 steps
  f.PlayerCount = 2;
  f.RebuildAllFighters();
  wolf.TargetSlot = 0;  // the own fighter in AllFighters
  f.FaceNearestEnemy(0);
  EXPECT_EQ(wolf.Direction, TQo_Fight::DirectionTo(mate.PixelX, mate.PixelY, wolf.PixelX, wolf.PixelY, 0));
  // Beyond ten steps only the target counts.
  f.PlaceOnCell(mate, 20, 20);
  f.PlaceOnCell(f.Players[0], 0, 20);
  f.RebuildAllFighters();
  wolf.Direction = 0;
  f.FaceNearestEnemy(0);
  EXPECT_EQ(wolf.Direction,
            TQo_Fight::DirectionTo(f.Players[0].PixelX, f.Players[0].PixelY, wolf.PixelX, wolf.PixelY, 0));
  // Not driven by this client: no turn.
  f.DrivesNpcs = 0;
  wolf.Direction = 3;
  f.FaceNearestEnemy(0);
  EXPECT_EQ(wolf.Direction, 3);
}

// ---- ground items on arrival ----------------------------------------------------------

TEST_F(PerFrameTest, PickUpRulesByMode) {
  struct Case {
    const char* what;
    uint8_t mode;
    int32_t map;
    uint16_t item;
    uint8_t decided;
    int requests;
    const char* note;
  } cases[] = {
      {"mode 5, a tally, battle decided", 5, 0, 40421, 1, 0, "胜败已定,无法捡拾虎符"},
      {"mode 5, a tally", 5, 0, 40422, 0, 1, ""},
      {"mode 11, a tally: one request", 11, 0, 33731, 0, 1, ""},
      {"mode 11, another item: nothing", 11, 0, 30001, 0, 0, ""},
      {"mode 23: one request", 23, 0, 30001, 0, 1, ""},
      {"mode 12 on map 9602, item 58028", 12, 9602, 58028, 0, 0, "负重不足,无法捡拾"},
      {"mode 1, item 58028: nothing", 1, 0, 58028, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeBattle();
    notes.Notices.clear();
    TQo_Fight& f = F();
    f.BattleMode = c.mode;
    f.BattleMap = c.map;
    f.OutcomeDecided = c.decided;
    f.CellAt(5, 5).GroundItemId = c.item;
    f.PickUpGroundItem();
    int requests = 0;
    for (const std::string& m : sent)
      if (static_cast<uint8_t>(m[0]) == 0xE4) ++requests;
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(notes.Notices.empty() ? std::string() : notes.Notices.back().text, c.note);
  }
}

TEST_F(PerFrameTest, TheOwnWalkReportsItsArrivalInBattleModeNineteen) {
  for (uint8_t mode : {1, 19}) {
    SCOPED_TRACE(int(mode));
    MakeBattle();
    TQo_Fight& f = F();
    f.BattleMode = mode;
    Human& me = f.Players[0];
    StartOwnWalkTwoRowsDown();
    ASSERT_EQ(me.ActionReady, 0);
    for (int i = 0; i < 200 && !me.ActionReady; ++i) {
      qm_NowTime += 20;
      f.BattleTick();
    }
    Frames(3);  // standing frames after the arrival report nothing more
    ASSERT_EQ(me.ActionReady, 1);
    std::vector<std::string> reports;
    for (const std::string& m : sent)
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0xD1 && m[1] == 0x0C) reports.push_back(m);
    if (mode == 19) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0], std::string("\xD1\x0C\x07\x00\x06\x00", 6));
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

// The server's gauge-full message (0xDF) reaching the own fighter on its
// walk: the command panel waits for the arrival, then opens on the next
// screen frame.
TEST_F(PerFrameTest, AGaugeFilledOnTheWalkOpensThePanelOnArrival) {
  TQo_Fight& f = F();
  Human& me = f.Players[0];
  StartOwnWalkTwoRowsDown();
  ASSERT_EQ(me.ActionReady, 0);
  ProcessBattleMessage(0xDF, "");
  ASSERT_EQ(me.LeadValue, 43);
  Tqm_PlainPic screen(800, 600);
  // One screen frame: the battle screen's step, the battle's tick, the
  // panels.
  auto frame = [&] {
    qm_NowTime += 20;
    qo.UpdateBattleScene();
    f.BattleTick();
    qo.DrawBattlePanels(screen);
  };
  int walked = 0;
  for (; walked < 200 && !me.ActionReady; ++walked) {
    frame();
    if (!me.ActionReady) {
      ASSERT_EQ(f.CurCommand.Visible, 0) << "frame " << walked;
    }
  }
  ASSERT_EQ(me.ActionReady, 1);
  ASSERT_GT(walked, 1);
  EXPECT_EQ(f.CurCommand.Visible, 1);
  EXPECT_EQ(f.CurCommand.Stage, 1);
}

}  // namespace per_frame_test
