// Fireworks on the frame clock: shows started, aged and ended by the map
// view; an event's launches; the sparks' own steps.
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "support/global_guard.h"
#include "world/drel_fire.h"
#include "world/qm_mapctrl.h"

namespace fireworks {

class Fireworks : public ::testing::Test {
 protected:
  void SetUp() override { globals.Set(qm_NowTime, 100000u); }
  void TearDown() override { globals.Restore(); }
  // A slot's frame counter is 0 while it is idle and runs from 1 while its show burns, so the
  // counters above 0 give the number of running shows.
  int32_t Running() const {
    int32_t n = 0;
    for (int16_t f : view.ShowFrames) n += f > 0 ? 1 : 0;
    return n;
  }
  // One frame of 20 ms: the overlays launch and draw, Follow ages the shows.
  void Frame() {
    qm_NowTime += 20;
    view.DrawShows(screen);
    view.Follow(0, 0);
  }

  Tqm_MapCtrl view;
  Tqm_PlainPic screen;
  test_support::SavedGlobals globals;
};

// A new show starts at frame 1, so 99 steps bring it to 100 and the next one empties the slot:
// counter and kind go to 0 and the particles are dropped. The event is still on after that step;
// it ends in the following one, which finds all slots idle.
TEST_F(Fireworks, AShowLivesAHundredStepsAndTheEventEndsWhenAllAreIdle) {
  view.OriginX = 1000;
  view.AddFireworks(50, 60, 4, 3);
  const auto& show = view.Shows[0];
  EXPECT_EQ(show.Kind, 4);
  EXPECT_EQ(show.Count, 40);
  EXPECT_EQ(show.Spread, 5);
  ASSERT_EQ(show.Particles.size(), 40u);
  // The given x counts from the view's origin: 1000 + 50 = 1050 is the leftmost start.
  EXPECT_GE(show.Particles[0]->X0, 1050);
  EXPECT_EQ(view.ShowFrames[0], 1);
  view.FireActive = 1;
  view.FireStep = 75;  // no more launches
  for (int i = 0; i < 99; ++i) view.AdvanceFireworks();
  EXPECT_EQ(view.ShowFrames[0], 100);
  view.AdvanceFireworks();
  EXPECT_EQ(view.ShowFrames[0], 0);
  EXPECT_EQ(view.Shows[0].Kind, 0);
  EXPECT_TRUE(view.Shows[0].Particles.empty());
  EXPECT_EQ(view.FireActive, 1);
  view.AdvanceFireworks();
  EXPECT_EQ(view.FireActive, 0);
}

// The extra show has another kind than those in the table, so a replaced slot would show up as
// kind 2.
TEST_F(Fireworks, AFullTableIgnoresFurtherShows) {
  for (int i = 0; i < Tqm_MapCtrl::kShowCount; ++i) view.AddFireworks(0, 0, 1, 1);
  EXPECT_EQ(Running(), Tqm_MapCtrl::kShowCount);
  view.AddFireworks(0, 0, 2, 1);
  for (const auto& s : view.Shows) EXPECT_EQ(s.Kind, 1);
}

TEST_F(Fireworks, AShortEventLaunchesForFiveStepsThenBurnsOut) {
  view.FireStep = 70;
  view.FireActive = 1;
  // The first step is timed from here.
  view.FireStepTime = qm_NowTime;
  int frames = 0;
  while (view.FireStep < 75 && frames < 1000) {
    Frame();
    ++frames;
  }
  // At 20 ms a frame, 15 frames make 300 ms, which is not yet past the limit; the 16th, at 320 ms,
  // takes the step. Five steps are 80 frames.
  EXPECT_EQ(view.FireStep, 75);
  // Five steps of a little over 300 ms each, a show launched every frame.
  EXPECT_EQ(frames, 5 * 16);
  const int32_t launched = Running();
  EXPECT_GT(launched, 0);
  Frame();
  EXPECT_EQ(Running(), launched);  // no launch from step 75 on
  // The limit of 200 frames leaves time for the last show's hundred steps.
  for (int i = 0; i < 200 && view.FireActive; ++i) Frame();
  EXPECT_EQ(view.FireActive, 0);
  EXPECT_EQ(Running(), 0);
}

TEST_F(Fireworks, LauncherKindsChooseTheKindsByPosition) {
  struct Case {
    uint8_t launcher;
    // Indexed by FireStep: steps 0 to 2 give the launcher's first kind, steps 3 and 4 its second,
    // so launcher 2 at step 3 sends up kind 5.
    uint8_t kinds[5];
  };
  const Case cases[] = {{1, {2, 2, 2, 3, 3}}, {2, {4, 4, 4, 5, 5}}, {3, {1, 1, 1, 4, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.launcher});
    for (int16_t step = 0; step < 5; ++step) {
      // A new view for each step, so the launched show is in slot 0.
      Tqm_MapCtrl v;
      v.FireStep = step;
      v.LaunchFireworksOfKind(c.launcher);
      EXPECT_EQ(v.Shows[0].Kind, c.kinds[step]);
      EXPECT_EQ(v.Shows[0].Spread, 20);  // style 2
    }
  }
  Tqm_MapCtrl first;
  // The pending first launch is kind 5 and clears its own flag; the next launch at the same step
  // makes the usual choice, kind 1.
  first.FirePendingFirst = 1;
  first.FireStep = 3;
  first.LaunchFireworks();
  EXPECT_EQ(first.Shows[0].Kind, 5);
  EXPECT_EQ(first.FirePendingFirst, 0);
  first.LaunchFireworks();
  EXPECT_EQ(first.Shows[1].Kind, 1);
}

TEST_F(Fireworks, SparksStillWithoutSpeedBounceOnTheirBaseLineAndTwinkleLate) {
  TDrel_Fire still(1, 1, 100, 100);
  still.Speed = 0;
  const int32_t x = still.X, y = still.Y;
  qm_NowTime += 31;
  still.Tick(10);
  EXPECT_EQ(still.X, x);
  EXPECT_EQ(still.Y, y);
  EXPECT_LT(still.Frame, 15);
  EXPECT_EQ(still.FrameRight - still.FrameLeft, 36);
  qm_NowTime += 31;
  still.Tick(91);
  EXPECT_EQ(still.Frame, 15);
  // A tick within 30 ms of the last does nothing.
  qm_NowTime += 30;
  // A tick that ran with 10 would bring Frame back below 15, so the unchanged 15 shows that it was
  // skipped.
  still.Tick(10);
  EXPECT_EQ(still.Frame, 15);

  TDrel_Fire spark(2, 2, 0, 0);
  spark.Speed = 10;
  spark.Lift = 1;
  spark.Direction = 0;  // cos 0 = 1, sin 0 = 0: no depth
  // Copied now because the bounce moves Y0 itself.
  const int32_t base = spark.Y0;
  // Stops at the move that ends the first fall, so the checks see the bounce itself: Y is set
  // exactly 300 below the old base line, that becomes the new base line, the speed is halved from
  // 10 to 5 and the flight time starts again at 0.
  for (int i = 0; i < 200 && spark.FirstFall; ++i) spark.Move();
  EXPECT_FALSE(spark.FirstFall);
  EXPECT_EQ(spark.Y, base + 300);
  EXPECT_EQ(spark.Y0, base + 300);
  EXPECT_EQ(spark.Speed, 5);
  EXPECT_EQ(spark.T, 0);
}

}  // namespace fireworks
