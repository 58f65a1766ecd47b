// The acupoint trial, arrow dodging, the light jump and bird grabbing on a
// fake clock with a seeded random sequence and scripted input, driven
// through the hub as the scene drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/bird.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/enemyfight.h"
#include "features/minigames/flystone.h"
#include "features/minigames/hitlight.h"
#include "features/minigames/player.h"
#include "features/minigames/playerjump.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

#include "minigame_fixture.h"
#include "support/views/minigames_view.h"

namespace drel_trials_test {
namespace {

using test_support::Hex;

class TrialTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(0xFFFFF000u);  // the clock wraps during the game
    globals.Set(qm_Cursor, &cursor);
    SeedRandom(4242);
  }
  void TearDown() override {
    scene.ClearActions();
    RestoreRandom();
    EndIfRunning();
    globals.Restore();
  }
  void Pointer(int32_t x, int32_t y) { menu.MouseX = x, menu.MouseY = y; }
  void Press(int32_t x, int32_t y, uint8_t button = 0) { scene.MiniGameMouseDown(button, 0, x, y); }
  void Release(int32_t x, int32_t y) { scene.MiniGameMouseUp(0, 0, x, y); }
  std::string LastSent() const { return sent.empty() ? "" : Hex(sent.back()); }
  bool SentHas(const std::string& hex) const {
    for (const std::string& m : sent)
      if (Hex(m) == hex) return true;
    return false;
  }

  Tqm_Cursor cursor;
  Tqm_PlainPic screen{800, 600};
};

// ---- the acupoint trial ------------------------------------------------------------------------

TEST(HitLightPlan, TheLevelAndTheEventPlanSetTheStages) {
  struct Case {
    int32_t level;
    uint8_t plan;
    uint16_t first, last;
  } cases[] = {{0, 0, 3, 11}, {0, 1, 3, 7}, {9, 0, 9, 9}, {5, 0, 5, 5}, {3, 0, 3, 3}, {7, 1, 3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.plan));
    THitLight g(c.level, c.plan);
    EXPECT_EQ(g.N, c.first);
    EXPECT_EQ(g.LastN, c.last);
    ASSERT_EQ(g.Sequence.size(), c.first);
    EXPECT_EQ(std::set<uint16_t>(g.Sequence.begin(), g.Sequence.end()).size(), g.Sequence.size());
    for (uint16_t p : g.Sequence) EXPECT_LT(p, 20);
  }
  EXPECT_EQ(THitLight::NumberCell(1, 3).Left, 36);
  EXPECT_EQ(THitLight::NumberCell(1, 3).Top, 0);
  EXPECT_EQ(THitLight::NumberCell(2, 1).Top, 18);
  EXPECT_EQ(THitLight::NumberCell(2, 1).Bottom, 36);
}

class HitLightTest : public TrialTest {
 protected:
  // Screen point on point p.
  static void At(uint16_t p, int32_t& x, int32_t& y) {
    x = THitLight::kPoints[p][0] + 74 + 5;
    y = THitLight::kPoints[p][1] + 4 + 5;
  }
  void Click(uint16_t p) {
    int32_t x = 0, y = 0;
    At(p, x, y);
    Press(x, y);
    Frame();
  }
  // Waits for the stage's demonstration, then clicks its points in order.
  void PlayStage() {
    ASSERT_TRUE(
        FramesUntil([] { return MiniGamesView().AcupointTrial() && MiniGamesView().AcupointTrial()->Playing; }, 1000));
    const std::vector<uint16_t> seq = MiniGamesView().AcupointTrial()->Sequence;
    for (uint16_t p : seq) Click(p);
  }
  // A point outside the stage's sequence.
  static uint16_t Outside() {
    for (uint16_t p = 0; p < 20; ++p)
      if (std::find(MiniGamesView().AcupointTrial()->Sequence.begin(), MiniGamesView().AcupointTrial()->Sequence.end(),
                    p) == MiniGamesView().AcupointTrial()->Sequence.end())
        return p;
    return 0;
  }
};

TEST_F(HitLightTest, StagesPassedOrFailedGiveThePlansResults) {
  MiniGamesView games;
  struct Case {
    int32_t id;
    int32_t stagesWon;
    bool failAfter;
    int32_t result;
  } cases[] = {
      {2, 0, true, 1},   {2, 5, false, 11}, {2, 2, true, 5}, {46, 3, false, 7},
      {46, 1, true, 3},  {18, 1, false, 1}, {18, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " won " + std::to_string(c.stagesWon));
    games.SetGameResult(-1);
    Start(c.id);
    ASSERT_NE(games.AcupointTrial(), nullptr);
    for (int s = 0; s < c.stagesWon; ++s) {
      const uint16_t n = games.AcupointTrial()->N;
      PlayStage();
      ASSERT_EQ(games.AcupointTrial()->Hits.size(), n);
      if (s + 1 < c.stagesWon || c.failAfter) {
        // 2.5 s of "next stage", the 1 s pause, then two points more.
        ASSERT_TRUE(FramesUntil([n] { return MiniGamesView().AcupointTrial()->N == n + 2; }, 400));
        EXPECT_EQ(games.AcupointTrial()->Shown, 0);
        EXPECT_TRUE(games.AcupointTrial()->Hits.empty());
      }
    }
    if (c.failAfter) {
      ASSERT_TRUE(FramesUntil([] { return MiniGamesView().AcupointTrial()->Playing; }, 1000));
      Click(Outside());
      EXPECT_EQ(games.AcupointTrial()->Failed, 1);
    } else {
      EXPECT_EQ(games.AcupointTrial()->Complete, 1);
    }
    EXPECT_EQ(games.GameResult(), c.result);
    // The game ends itself 4 s later.
    Frames(150);
    ASSERT_NE(games.AcupointTrial(), nullptr);
    ASSERT_TRUE(FramesUntil([] { return MiniGamesView().AcupointTrial() == nullptr; }, 100));
    EXPECT_NE(scene.SceneKind, 3);
    qm_NowTime += 20000;
  }
}

TEST_F(HitLightTest, EmptyGroundAndRepeatedHitsChangeNothingAndTheNextPointIsShownAfterAFailure) {
  Start(2);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().AcupointTrial()->Playing; }, 1000));
  THitLight& g = *MiniGamesView().AcupointTrial();
  // A click before the points show would have been dropped; one on empty
  // ground stays pending and changes nothing.
  Press(74 + 600, 4 + 450);
  Frame();
  EXPECT_EQ(g.Failed, 0);
  EXPECT_TRUE(g.Hits.empty());
  Click(g.Sequence[0]);
  Click(g.Sequence[0]);  // again: ignored
  EXPECT_EQ(g.Hits.size(), 1u);
  EXPECT_EQ(g.Next, 1);
  EXPECT_EQ(g.Failed, 0);
  // The third point clicked second fails the stage; the second is the one
  // that should have come.
  Click(g.Sequence[2]);
  EXPECT_EQ(g.Failed, 1);
  EXPECT_EQ(g.StageOver, 1);
  EXPECT_EQ(g.FailX, THitLight::kPoints[g.Sequence[2]][0]);
  EXPECT_EQ(g.Next, 1);
  EXPECT_EQ(MiniGamesView().GameResult(), 1);
}

// ---- arrow dodging ------------------------------------------------------------------------------

TEST(ArrowDodging, ThePointerIsHeldToTheFiguresRegion) {
  struct Case {
    int32_t mx, my, x, y;
  } cases[] = {
      {100, 500, 135, 435},  // left and below: the corner
      {700, 0, 600, 120},    // right and above: up to the diagonal
      {300, 100, 300, 345},  // above the diagonal
      {300, 400, 300, 400},  // inside
      {135, 0, 135, 435},    // the diagonal lies below 435 there
  };
  for (const Case& c : cases) {
    int32_t x = c.mx, y = c.my;
    TPlayer::HoldTarget(x, y);
    EXPECT_EQ(x, c.x) << c.mx << "," << c.my;
    EXPECT_EQ(y, c.y) << c.mx << "," << c.my;
  }
}

using ArrowTest = TrialTest;

TEST_F(ArrowTest, TheFiguresAndArchersStartInTheirRegions) {
  MiniGamesView games;
  for (uint32_t seed : {1u, 77u, 90210u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    platform::GlobalRandom().SetState(seed);
    qm_NowTime = seed;
    Start(3);
    ASSERT_NE(games.ArrowFigure(), nullptr);
    EXPECT_GE(games.ArrowFigure()->X, 1);
    EXPECT_LE(games.ArrowFigure()->X, 639);
    EXPECT_GE(games.ArrowFigure()->Y, 1);
    EXPECT_LE(games.ArrowFigure()->Y, 399);
    EXPECT_GT(games.ArrowFigure()->Y, 560 - (3 * games.ArrowFigure()->X) / 4);
    ASSERT_EQ(games.Archers().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
      int32_t first = 0, last = 0;
      TEnemyFight::Group(i, first, last);
      const ArcherRec& a = games.Archers()[i];
      bool startFound = false, targetFound = false;
      for (int32_t w = first; w <= last; ++w) {
        const auto& p = TEnemyFight::kWaypoints[static_cast<size_t>(w)];
        startFound |= p[0] == a.X && p[1] == a.Y;
        targetFound |= p[0] == a.TargetX && p[1] == a.TargetY;
      }
      EXPECT_TRUE(startFound) << i;
      EXPECT_TRUE(targetFound) << i;
      EXPECT_NE(a.TargetX, a.X);
      EXPECT_NE(a.TargetY, a.Y);
      EXPECT_EQ(a.DirX, a.TargetX - a.X - 54);
      EXPECT_EQ(a.DirY, a.TargetY - a.Y - 54);
      EXPECT_EQ(a.ArrowX, a.X + 20);
    }
    scene.EndMiniGame();
    EXPECT_TRUE(games.Archers().empty());
  }
}

TEST_F(ArrowTest, ArrowsLeaveAtTwoSecondsAndAHitLosesWithTheArchersFrozen) {
  MiniGamesView games;
  Start(3);
  Pointer(74 + 400, 4 + 400);
  Frames(60);  // 1.2 s: no arrow yet, the countdown is still hidden above 60
  EXPECT_EQ(games.ArrowGame()->Arrow.Launched, 0);
  EXPECT_EQ(games.ArrowGame()->Countdown, 61);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().ArrowGame()->Arrow.Launched == 1; }, 100));
  EXPECT_GT(qm_NowTime - games.ArrowGame()->Arrow.CreateTime, 1980u);
  Frames(3);
  EXPECT_EQ(games.ArrowGame()->Countdown, 60);
  // The arrows fly diagonally: x and y grow alike.
  const ArcherRec before = games.Archers()[0];
  Frames(5);
  EXPECT_EQ(games.Archers()[0].ArrowX - games.Archers()[0].ArrowStartX,
            games.Archers()[0].ArrowY - games.Archers()[0].ArrowStartY);
  EXPECT_NE(games.Archers()[0].ArrowX, before.ArrowStartX);
  // An arrow's tip inside the figure's box hits it.
  TPlayer& p = *games.ArrowFigure();
  ArcherRec& a = games.ArchersToAim()[3];
  a.ArrowStartX = p.X + 40 - 86;
  a.ArrowStartY = p.Y + 40 - 44;
  a.ArrowTime = qm_NowTime + 20;
  Frame();
  ASSERT_EQ(p.Hit, 1);
  EXPECT_EQ(games.GameResult(), 0);
  // Frozen: the archers do not move, the figure does not follow the pointer.
  std::vector<int32_t> xs;
  for (const ArcherRec& r : games.Archers()) xs.push_back(r.X);
  const int32_t px = p.X;
  Pointer(74 + 150, 4 + 300);
  Frames(20);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(games.Archers()[i].X, xs[i]);
  EXPECT_EQ(p.X, px);
  ASSERT_EQ(games.ArrowGame()->DrawOrder.size(), 7u);
  for (size_t i = 1; i < 7; ++i)
    EXPECT_LE(
        games.Archers()[static_cast<size_t>(games.ArrowGame()->DrawOrder[i - 1])].Y,
        games.Archers()[static_cast<size_t>(games.ArrowGame()->DrawOrder[i])].Y);
  EXPECT_EQ(p.FallFrame, 3);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().ArrowFigure() == nullptr; }, 200));
  EXPECT_EQ(games.ArrowGame(), nullptr);
  EXPECT_TRUE(games.Archers().empty());
}

TEST_F(ArrowTest, OutlastingTheCountdownWinsAndTheFigureFollowsThePointer) {
  MiniGamesView games;
  Start(3);
  Pointer(74 + 500, 4 + 420);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().ArrowGame()->Arrow.Launched == 1; }, 200));
  // Arrows kept still and far away.
  games.ArrowGame()->Arrow.Speed = 0;
  for (ArcherRec& a : games.ArchersToAim()) {
    a.ArrowStartX = -1000;
    a.ArrowStartY = -1000;
  }
  // The figure runs toward the pointer: about 7 pixels a frame.
  Frames(200);
  ASSERT_NE(games.ArrowFigure(), nullptr);
  EXPECT_EQ(games.ArrowFigure()->X + 54, 500);
  EXPECT_EQ(games.ArrowFigure()->Y + 72, 420);
  // The last second runs out.
  games.ArrowGame()->Countdown = 1;
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().ArrowGame()->Countdown == 0; }, 60));
  Frame();
  EXPECT_EQ(games.ArrowFigure()->Hit, 0);
  EXPECT_EQ(games.GameResult(), 1);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().ArrowFigure() == nullptr; }, 200));
}

// ---- the light jump -----------------------------------------------------------------------------

TEST(LightJumpKinds, TheKindsSizesAndThePatternsPositions) {
  struct Case {
    int32_t kind, w, h, foot;
  } cases[] = {{1, 168, 34, 7}, {2, 188, 94, 15}, {3, 186, 83, 24}, {4, 172, 34, 7}};
  for (const Case& c : cases) {
    const StoneKind k = TFlyStone::KindSize(c.kind);
    EXPECT_EQ(k.Width, c.w);
    EXPECT_EQ(k.Height, c.h);
    EXPECT_EQ(k.Foot, c.foot);
  }
  const std::string pattern = TFlyStone::kPattern;
  ASSERT_EQ(pattern.size(), 30u);
  EXPECT_EQ(std::count(pattern.begin(), pattern.begin() + 24, '4'), 3);
  EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '4'), 4);
}

class JumpTest : public TrialTest {
 protected:
  // The game past its start ride with one still log of the kind at
  // (200, 300) and nothing else.
  void Setup(int32_t kind) {
    Start(4);
    ASSERT_NE(MiniGamesView().JumpFigure(), nullptr);
    MiniGamesView().JumpField()->Countdown = 50;
    MiniGamesView().JumpField()->Active = 1;
    MiniGamesView().JumpField()->DriftSpeed = 0;
    MiniGamesView().JumpField()->RiseSpeed = 0;
    MiniGamesView().JumpField()->SpawnTime = qm_NowTime;
    StoneRec& s = MiniGamesView().JumpField()->Stones[0];
    s.Kind = kind;
    s.X = s.LastX = s.Left = 200;
    s.Right = 450;
    s.Goal = s.Right;
    s.StartY = s.Y = 300;
    s.HTime = s.VTime = qm_NowTime;
  }
  // The figure at (x, y), standing, the pointer over its middle.
  void Place(int32_t x, int32_t y, uint8_t airborne = 0) {
    TPlayerJump& j = *MiniGamesView().JumpFigure();
    j.X = j.BaseX = x;
    j.Y = j.BaseY = y;
    j.Airborne = airborne;
    j.BaseTime = qm_NowTime;
    j.DamageTime = qm_NowTime - 2000;
    MiniGamesView().JumpField()->SpawnTime = qm_NowTime;
    Pointer(x + 42 + 74, 300);
  }
  static int32_t StandY(int32_t kind) { return 300 - 75 + TFlyStone::KindSize(kind).Foot; }
};

TEST_F(JumpTest, TheFigureRidesTheFirstLogForTwoSeconds) {
  MiniGamesView games;
  Start(4);
  Pointer(700, 300);
  Frames(30);
  EXPECT_EQ(games.JumpFigure()->X, games.JumpField()->Stones[0].X + 42);
  EXPECT_EQ(games.JumpField()->Stones[0].Kind, 1);
  EXPECT_EQ(games.JumpFigure()->Airborne, 0);
  EXPECT_EQ(games.JumpFigure()->Y, games.JumpField()->Stones[0].Y - 75 + 7);
}

TEST_F(JumpTest, StandingOnEachKindCostsWhatTheKindCosts) {
  MiniGamesView games;
  struct Case {
    int32_t kind;
    int32_t life;    // after landing
    int32_t x;       // after landing (a throwing rock throws to its right edge)
    int32_t later;   // life after 1.6 s more on it (or off it)
  } cases[] = {{1, 37, 260, 37}, {3, 32, 260, 27}, {2, 32, 200 + 188, 32}, {4, 37, 260, 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Setup(c.kind);
    Place(260, StandY(c.kind) - 1);
    Frame();
    EXPECT_EQ(games.JumpFigure()->Y, StandY(c.kind));
    EXPECT_EQ(games.JumpFigure()->Airborne, 0);
    EXPECT_EQ(games.JumpFigure()->Life, c.life);
    EXPECT_EQ(games.JumpFigure()->X, c.x);
    if (c.kind == 3) {
      Frames(5);  // within 1.5 s: no more
      EXPECT_EQ(games.JumpFigure()->Life, 32);
      Frames(75);
      EXPECT_EQ(games.JumpFigure()->Life, c.later);
    }
    scene.EndMiniGame();
  }
}

TEST_F(JumpTest, JumpsWaitForALandingAndTwoPressesJumpRight) {
  MiniGamesView games;
  Setup(1);
  const int32_t y = StandY(1);
  // Standing: a left press jumps up and to the left at once.
  Place(260, y);
  Frame();
  ASSERT_EQ(games.JumpFigure()->Y, y);
  Press(400, 300);
  Frame();
  EXPECT_EQ(games.JumpFigure()->Y, y - 50);
  EXPECT_EQ(games.JumpFigure()->X, 260 - 65);
  EXPECT_EQ(games.JumpFigure()->LeftJump, 0);
  // A left and a right press on the log: a right jump.
  Place(260, y);
  Frame();
  Press(400, 300);
  Press(400, 300, 1);
  Frame();
  EXPECT_EQ(games.JumpFigure()->X, 260 + 65);
  EXPECT_EQ(games.JumpFigure()->Y, y - 50);
  // A press in the air waits for the next landing.
  Place(260, 150, 1);
  Press(400, 300);
  Frame();
  EXPECT_EQ(games.JumpFigure()->LeftJump, 1);
  EXPECT_EQ(games.JumpFigure()->Airborne, 1);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().JumpFigure()->LeftJump == 0; }, 100));
  EXPECT_EQ(games.JumpFigure()->Y, y - 50);
}

TEST_F(JumpTest, ABreakingLogDropsTheFigureAfterOneAndAHalfSeconds) {
  Setup(4);
  Place(260, StandY(4));
  Frame();
  EXPECT_EQ(MiniGamesView().JumpField()->Breaking, 1);
  Frames(70);
  EXPECT_EQ(MiniGamesView().JumpFigure()->Airborne, 0);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().JumpFigure()->Y > StandY(4) + 20; }, 30));
  EXPECT_GT(qm_NowTime - MiniGamesView().JumpField()->LandTime, 1500u);
}

TEST_F(JumpTest, AMovingLogBumpsAFigureAtItsLeadingEdge) {
  Setup(1);
  // The log moves toward its right bound and the left foot stands within
  // 5 pixels of its right end.
  const int32_t x = 200 + 168 - 3 - 23;
  Place(x, StandY(1) - 1);
  Frame();
  EXPECT_EQ(MiniGamesView().JumpFigure()->X, x + 30);
  EXPECT_EQ(MiniGamesView().JumpFigure()->Y, StandY(1) - 15);
}

TEST_F(JumpTest, TheSpikesCostOneLifeAtMostEveryOneAndAHalfSeconds) {
  MiniGamesView games;
  Setup(1);
  games.JumpField()->Stones[0].StartY = games.JumpField()->Stones[0].Y =
      0;                       // a log under the spikes
  Place(10, 0 - 75 + 7 + 44);  // body over the spike at (12, 49)
  games.JumpField()->Stones[0].StartY = games.JumpField()->Stones[0].Y =
      games.JumpFigure()->Y + 75 - 7;
  games.JumpFigure()->DamageTime = qm_NowTime - 2000;
  Frame();
  EXPECT_EQ(games.JumpFigure()->Life, 36);
  Frames(10);
  EXPECT_EQ(games.JumpFigure()->Life, 36);
}

TEST_F(JumpTest, TheLifeBarShowsTheLifeLeftInRed) {
  Setup(1);
  Place(260, StandY(1));
  MiniGamesView().JumpFigure()->Life = 20;
  std::vector<TFrameFill> fills;
  Tqm_MiniGames::FrameFills(scene, fills);
  ASSERT_EQ(fills.size(), 2u);
  const int32_t sx = 260 + 74, sy = MiniGamesView().JumpFigure()->Y + 4;
  EXPECT_EQ(fills[0].Rect.Left, sx + 21);
  EXPECT_EQ(fills[0].Rect.Right, sx + 58);
  EXPECT_EQ(fills[0].Rect.Top, sy - 8);
  EXPECT_EQ(fills[0].Rect.Bottom, sy - 5);
  EXPECT_EQ(fills[0].Colour, 0xF800);
  EXPECT_EQ(fills[1].Rect.Left, sx + 21 + 20);
  EXPECT_EQ(fills[1].Colour, 0xEF7F);
  MiniGamesView().JumpFigure()->Dead = 1;
  fills.clear();
  Tqm_MiniGames::FrameFills(scene, fills);
  EXPECT_TRUE(fills.empty());
}

TEST_F(JumpTest, FallingOutLosesAndOutlastingTheCountdownWins) {
  MiniGamesView games;
  Setup(1);
  Place(500, 470, 1);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().JumpFigure()->Dead == 1; }, 50));
  Frame();
  EXPECT_EQ(games.GameResult(), 0);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().JumpFigure() == nullptr; }, 200));
  EXPECT_EQ(games.JumpField(), nullptr);
  // The countdown shows 0, then the empty board (it ends at -1); a figure
  // alive at 0 wins.
  Setup(1);
  Place(260, StandY(1));
  games.JumpField()->Countdown = 1;
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().JumpField()->Countdown == 0; }, 60));
  Frame();
  EXPECT_EQ(games.GameResult(), 1);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().JumpField()->Countdown == -1; }, 60));
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().JumpFigure() == nullptr; }, 200));
}

// ---- bird grabbing ------------------------------------------------------------------------------

class BirdTest : public TrialTest {
 protected:
  void SetSkill(int32_t level) {
    role.FSkillCount = 1;
    role.FSkills[0].SkillId = 2503;
    role.FSkills[0].Level = static_cast<decltype(role.FSkills[0].Level)>(level);
  }
  // Screen point on bird i, where every flap frame's box holds it.
  static void OnBird(size_t i, int32_t& x, int32_t& y) {
    x = MiniGamesView().Birds()[i].X + 20 + 74;
    y = MiniGamesView().Birds()[i].Y + 25 + 4;
  }
  // Holds bird i still at play-area (x, y).
  static void Park(size_t i, int32_t x, int32_t y) {
    BirdRec& b = MiniGamesView().BirdsToSteer()[i];
    b.X = b.StartX = x;
    b.Y = b.StartY = y;
    b.TargetX = b.TargetY = 2000;
    b.Dx = b.Dy = 0;
    b.FlightTime = qm_NowTime;
  }
  // Grabs bird i and lets it go at screen (x, y).
  void Carry(size_t i, int32_t x, int32_t y) {
    Park(i, 300, 200);
    int32_t bx = 0, by = 0;
    OnBird(i, bx, by);
    Pointer(bx, by);
    Press(bx, by);
    Frame();
    ASSERT_EQ(MiniGamesView().Birds()[i].Held, 1);
    Pointer(x, y);
    Frame();
    Release(x, y);
    Frame();
  }
  // The three seconds of the target count.
  void Intro() {
    ASSERT_TRUE(FramesUntil([] { return MiniGamesView().BirdGame()->Countdown <= 60; }, 200));
  }
  // The open basket's middle on the screen.
  static void OpenBasket(int32_t& x, int32_t& y) {
    const TRect r = TBird::BasketRect(MiniGamesView().BirdGame()->OpenBasket);
    x = (r.Left + r.Right) / 2 + 74;
    y = (r.Top + r.Bottom) / 2 + 4;
  }
};

TEST_F(BirdTest, TheSkillSetsTheFlockAndItsPace) {
  MiniGamesView games;
  struct Case {
    int32_t id, skill;
    size_t count;
    int32_t level, speed;
    uint16_t period;
  } cases[] = {
      {5, 10, 9, 1, 160, 7},   {5, 30, 18, 2, 180, 6},  {5, 60, 27, 3, 200, 5},
      {5, 300, 36, 4, 220, 4}, {5, 301, 18, 2, 180, 6}, {25, 10, 15, 5, 200, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.skill));
    SetSkill(c.skill);
    Start(c.id);
    ASSERT_NE(games.BirdGame(), nullptr);
    EXPECT_EQ(games.Birds().size(), c.count);
    EXPECT_EQ(games.BirdGame()->Level, c.level);
    EXPECT_EQ(games.BirdGame()->Speed, c.speed);
    EXPECT_EQ(games.BirdGame()->CallPeriod, c.period);
    EXPECT_EQ(games.GameResult(), static_cast<int32_t>(c.count));
    EXPECT_EQ(games.BirdGame()->Active, static_cast<int32_t>(c.count / 3));
    // The thirds enter from above, from the right and from the left.
    const size_t t = c.count / 3;
    for (size_t i = 0; i < c.count; ++i) {
      const BirdRec& b = games.Birds()[i];
      if (i <= t) {
        EXPECT_TRUE(b.Y >= -150 && b.Y <= -101 && b.X >= 0 && b.X <= 639) << i;
      } else if (i <= 2 * t) {
        EXPECT_TRUE(b.X >= 641 && b.X <= 799) << i;
      } else {
        EXPECT_TRUE(b.X >= -200 && b.X <= -101) << i;
      }
      EXPECT_EQ(b.Facing, b.Dx > 0 ? 1 : b.Dx < 0 ? 2 : 3);
    }
    scene.EndMiniGame();
    EXPECT_TRUE(games.Birds().empty());
  }
}

TEST_F(BirdTest, BirdsFlyAtFortyFiveDegrees) {
  Start(25);
  Intro();
  BirdRec& b = MiniGamesView().BirdsToSteer()[0];
  b.X = b.StartX = 300;
  b.Y = b.StartY = 200;
  b.TargetX = 500;
  b.TargetY = 100;
  b.Dx = 200;
  b.Dy = -100;
  b.FlightTime = qm_NowTime;
  Frames(5);  // 100 ms at 200 pixels a second on each axis
  EXPECT_EQ(b.X, 320);
  EXPECT_EQ(b.Y, 180);
  // At 0.5 s it passes its target's height: a new flight from there.
  Frames(20);
  EXPECT_EQ(b.StartX, 400);
  EXPECT_EQ(b.StartY, 100);
  EXPECT_EQ(b.FlightTime, qm_NowTime);
}

TEST_F(BirdTest, AHeldBirdCarriedPastItsTargetLeavesOnAFreshFlight) {
  Start(25);
  Intro();
  BirdRec& b = MiniGamesView().BirdsToSteer()[0];
  Park(0, 300, 200);
  b.TargetX = 250;
  b.TargetY = 150;
  b.Dx = b.Dy = -50;  // up and to the left
  int32_t x = 0, y = 0;
  OnBird(0, x, y);
  Pointer(x, y);
  Press(x, y);
  Frame();
  ASSERT_EQ(b.Held, 1);
  // Carried up and left beyond the target: the next frame gives it a new
  // target from where it is, so the release sends it on a fresh course.
  Pointer(200 + 23 + 74, 100 + 23 + 4);
  Frame();
  ASSERT_EQ(b.X, 200);
  Frame();
  EXPECT_FALSE(b.TargetX == 250 && b.TargetY == 150);
  EXPECT_EQ(b.Dx, b.TargetX - 200);
  EXPECT_EQ(b.Dy, b.TargetY - 100);
  EXPECT_EQ(b.Facing, b.Dx > 0 ? 1 : b.Dx < 0 ? 2 : 3);
}

TEST_F(BirdTest, OnePressGrabsOneBirdAndOnlyTheOpenBasketTakesIt) {
  MiniGamesView games;
  Start(25);
  Intro();
  // Two birds on one spot: the first in index order is grabbed.
  Park(0, 300, 200);
  Park(1, 300, 200);
  int32_t x = 0, y = 0;
  OnBird(0, x, y);
  Pointer(x, y);
  Press(x, y);
  Frame();
  EXPECT_EQ(games.Birds()[0].Held, 1);
  EXPECT_EQ(games.Birds()[1].Held, 0);
  // Let go over a closed basket: dropped, it flies on from there.
  const int32_t closed = games.BirdGame()->OpenBasket % 4 + 1;
  const TRect r = TBird::BasketRect(closed);
  const int32_t cx = (r.Left + r.Right) / 2 + 74, cy = (r.Top + r.Bottom) / 2 + 4;
  Pointer(cx, cy);
  Frame();
  Release(cx, cy);
  Frame();
  EXPECT_EQ(games.Birds()[0].Held, 0);
  EXPECT_EQ(games.Birds()[0].InBasket, 0);
  EXPECT_EQ(games.BirdGame()->Left, 15);
  // Over the open basket: put away, and another basket opens.
  const uint16_t open = games.BirdGame()->OpenBasket;
  OpenBasket(x, y);
  Carry(1, x, y);
  EXPECT_EQ(games.Birds()[1].InBasket, 1);
  EXPECT_EQ(games.BirdGame()->Left, 14);
  EXPECT_NE(games.BirdGame()->OpenBasket, open);
}

TEST_F(BirdTest, TheWavesJoinAndTheEventHearsAFullCatch) {
  MiniGamesView games;
  panel.HuntKind = 3;
  panel.MiniGameParams = {9, 1, 2};
  Start(64);
  Intro();
  EXPECT_EQ(games.BirdGame()->Active, 5);
  for (size_t i = 0; i < 15; ++i) {
    int32_t x = 0, y = 0;
    OpenBasket(x, y);
    Carry(i, x, y);
    ASSERT_EQ(games.BirdGame()->Left, static_cast<int32_t>(14 - i));
    // Four put away: the second third joins at the next frame; nine: the last.
    if (i == 3 || i == 8) {
      EXPECT_EQ(games.BirdGame()->Active, i == 3 ? 5 : 10);
      Frame();
      EXPECT_EQ(games.BirdGame()->Active, i == 3 ? 10 : 15);
    }
  }
  EXPECT_EQ(games.GameResult(), 15);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().BirdGame() == nullptr; }, 200));
  EXPECT_TRUE(SentHas("31 7C 09 00 01 00 02 00 00"));
}

TEST_F(BirdTest, TheTimeRunningOutLosesAndTheEventHearsIt) {
  MiniGamesView games;
  panel.HuntKind = 3;
  panel.MiniGameParams = {9, 1, 2};
  Start(64);
  Intro();
  games.BirdGame()->Countdown = 1;
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().BirdGame()->Countdown == 0; }, 60));
  Frame();
  EXPECT_EQ(games.GameResult(), 0);
  // At 0 a bird can still be put away, but the game is lost.
  int32_t x = 0, y = 0;
  OpenBasket(x, y);
  Carry(0, x, y);
  EXPECT_EQ(games.BirdGame()->Left, 14);
  EXPECT_EQ(games.GameResult(), 0);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().BirdGame() == nullptr; }, 250));
  EXPECT_TRUE(SentHas("31 7C 09 00 01 00 02 00 01"));
}

}  // namespace
}  // namespace drel_trials_test
