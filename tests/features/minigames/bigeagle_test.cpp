// The eagle climb on a fake clock with scripted clicks: the kinds and their
// sequence, jumps that land or fall, a stage's scroll and rotation, the
// fly-away out of the valley and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/bigeagle.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/qm_menuhandler.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

#include "minigame_fixture.h"
#include "support/views/minigames_view.h"

namespace bigeagle_test {
namespace {

// Drives the eagle-climbing game with clicks and frame steps and checks the climber, the eagles
// and the reported result. The first test reads the static kind tables alone; the others start a
// game, set its eagles to the kind with speed 0 and edit positions or counters directly to reach a
// situation quickly. Waits are bounded by a frame count, so an event that doesn't come fails the
// test instead of hanging it.
TEST(EagleKinds, TheKindsAndTheirSequence) {
  struct Case {
    int32_t kind;
    uint16_t speed;
    int16_t left, right;
  } cases[] = {{1, 0, -10, 480}, {2, 5, -10, 480},  {3, 10, -10, 480}, {4, 15, -10, 480}, {5, 20, -10, 480},
               {6, 25, -10, 480}, {7, 15, 350, 480}, {8, 25, 150, 400}, {9, 15, -10, 250}};
  for (const Case& c : cases) {
    const EagleKind k = TBigEagle::KindOf(c.kind);
    EXPECT_EQ(k.Speed, c.speed) << c.kind;
    EXPECT_EQ(k.Left, c.left) << c.kind;
    EXPECT_EQ(k.Right, c.right) << c.kind;
  }
  struct At {
    int32_t position;
    int8_t kind;
  } at[] = {{1, 1}, {2, 4}, {3, 6}, {20, 6}, {21, 8}, {22, 1}, {23, 1}, {0, 1}};
  for (const At& a : at) EXPECT_EQ(TBigEagle::KindAt(a.position), a.kind) << a.position;
}

class EagleTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp();
    Start(8);
    // Still eagles: kind 1 does not fly.
    for (EagleRec& e : MiniGamesView().EagleClimb()->Eagles) e.Kind = 1;
  }
  void TearDown() override {
    EndIfRunning();
    globals.Restore();
  }
  // No frame follows the click, so a test can read its direct effect before time moves on.
  void Click() { scene.MiniGameMouseDown(0, 0, 400, 300); }

};

TEST_F(EagleTest, TheStartAndClicksThatDoNothing) {
  TBigEagle& g = *MiniGamesView().EagleClimb();
  EXPECT_EQ(g.ManX, 295);
  EXPECT_EQ(g.ManY, 350);
  EXPECT_TRUE(g.Eagles[0].Carrying);
  EXPECT_EQ(g.Eagles[2].Y, 0);
  // Jumps start from pose 1, so the first row shows that scrolling alone blocks a click; poses 0
  // and 4 block it with all three flags clear.
  struct Case {
    bool scrolling, jumping, falling;
    uint8_t pose;
  } cases[] = {{true, false, false, 1}, {false, true, false, 2}, {false, false, true, 3}, {false, false, false, 0},
               {false, false, false, 4}};
  for (const Case& c : cases) {
    g.Scrolling = c.scrolling;
    g.Jumping = c.jumping;
    g.Falling = c.falling;
    g.Pose = c.pose;
    // The 1 is a marker: an accepted click would write a new jump time over it.
    g.JumpTime = 1;
    Click();
    EXPECT_EQ(g.Jumping, c.jumping);
    EXPECT_EQ(g.JumpTime, 1u);
  }
}

TEST_F(EagleTest, AJumpThatReachesNoEagleFallsAndCostsAFall) {
  TBigEagle& g = *MiniGamesView().EagleClimb();
  g.Eagles[1].X = 0;  // out of reach
  Frame();
  Click();
  ASSERT_TRUE(g.Jumping);
  ASSERT_TRUE(FramesUntil([&] { return g.Falling; }, 200));
  // Screen y grows downwards, so this asks for a rise of more than 100 from 350 before the fall
  // begins.
  EXPECT_LT(g.ManY, 350 - 100);
  ASSERT_TRUE(FramesUntil([&] { return g.Pose == 0; }, 300));
  EXPECT_EQ(g.FallsLeft, 9);
  EXPECT_EQ(g.ManY, g.Eagles[0].Y + 10);
  // After a fall the climber goes through poses 0 and 4 before pose 1, and this click in pose 0
  // must be refused.
  Click();
  EXPECT_FALSE(g.Jumping);
  ASSERT_TRUE(FramesUntil([&] { return g.Pose == 4; }, 100));
  ASSERT_TRUE(FramesUntil([&] { return g.Pose == 1; }, 100));
  EXPECT_GT(qm_NowTime - g.JumpTime, 1500u);
}

TEST_F(EagleTest, LandingOnTheTopEagleScrollsAStageAndTheEaglesMoveUpASlot) {
  TBigEagle& g = *MiniGamesView().EagleClimb();
  Frame();
  Click();
  ASSERT_TRUE(FramesUntil([&] { return g.Eagles[1].Carrying; }, 200));
  EXPECT_FALSE(g.Eagles[0].Carrying);
  EXPECT_EQ(g.ManY, g.Eagles[1].Y + 10);
  ASSERT_TRUE(FramesUntil([&] { return g.Pose == 1; }, 20));
  Click();
  ASSERT_TRUE(FramesUntil([&] { return g.Scrolling; }, 200));
  EXPECT_EQ(g.Stage, 3);
  // The new kinds are in place as soon as the scroll starts: at stage 3, slots 0 and 2 hold
  // positions 4 and 6.
  EXPECT_EQ(g.Eagles[0].Kind, TBigEagle::KindAt(4));
  EXPECT_EQ(g.Eagles[2].Kind, TBigEagle::KindAt(6));
  // Clicks wait for the scroll.
  Click();
  EXPECT_FALSE(g.Jumping);
  ASSERT_TRUE(FramesUntil([&] { return !g.Scrolling; }, 2000));
  EXPECT_TRUE(g.Eagles[0].Carrying);
  EXPECT_FALSE(g.Eagles[2].Carrying);
  EXPECT_GE(g.Eagles[0].Y, 340);
  EXPECT_GT(g.Eagles[1].Y, 170);
  EXPECT_GT(g.Eagles[2].Y, 0);
  EXPECT_LT(g.Eagles[2].Y, g.Eagles[1].Y);
  EXPECT_EQ(g.ManY, g.Eagles[0].Y + 10);
}

TEST_F(EagleTest, AtTheLastStageTheEagleFliesOutAndTheStagesCount) {
  TBigEagle& g = *MiniGamesView().EagleClimb();
  g.Stage = 19;
  // Starting at 500 and heading right leaves 141 to fly to the 641 checked below.
  g.Eagles[0].X = 500;
  g.Eagles[0].MovingRight = true;
  ASSERT_TRUE(FramesUntil([&] { return g.Succeeded; }, 3000));
  EXPECT_GE(g.Eagles[0].X, 641);
  EXPECT_EQ(g.ManX, g.Eagles[0].X + 45);
  ASSERT_TRUE(FramesUntil([] { return MiniGamesView().EagleClimb() == nullptr; }, 200));
  // Stage 19 gives (19 - 1) / 2 = 9, by the same formula as a failed game.
  EXPECT_EQ(MiniGamesView().GameResult(), 9);
}

TEST_F(EagleTest, TheTenthFallOrTheTimeEndsTheGameFailed) {
  MiniGamesView games;
  struct Case {
    uint8_t fallsLeft;
    int16_t timeLeft;
    int32_t stage;
  } cases[] = {{1, 121, 5}, {10, 1, 7}};
  for (const Case& c : cases) {
    // The first row uses the game from SetUp; it has closed by the second row, so a new one is
    // started and its eagles are stilled again.
    if (!games.EagleClimb()) {
      scene.StartMiniGame(8);
      for (EagleRec& e : games.EagleClimb()->Eagles) e.Kind = 1;
    }
    TBigEagle& g = *games.EagleClimb();
    g.FallsLeft = c.fallsLeft;
    g.TimeLeft = c.timeLeft;
    g.Stage = static_cast<uint8_t>(c.stage);
    g.Eagles[1].X = 0;
    Frame();
    Click();
    ASSERT_TRUE(FramesUntil([&] { return g.Failed; }, 400));
    ASSERT_TRUE(FramesUntil([] { return MiniGamesView().EagleClimb() == nullptr; }, 200));
    // A failed game still reports the stages climbed: stage 5 gives 2 and stage 7 gives 3.
    EXPECT_EQ(games.GameResult(), (c.stage - 1) / 2);
    qm_NowTime += 20000;
  }
}

}  // namespace
}  // namespace bigeagle_test
