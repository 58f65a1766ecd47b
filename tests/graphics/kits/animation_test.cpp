/*
 * Drives one parentless animation widget by hand: a test moves qm_NowTime forward and calls Draw,
 * and the widget works out its position or frame from that clock. Nothing happens between draws,
 * so the size of a clock step is part of each test. The callbacks set in SetUp record what the
 * widget reports, and the tests compare those records with the widget's public state.
 */
#include <memory>
#include <vector>

#include "graphics/kits/b_animation.h"
#include "kits_fixture.h"

namespace animation_test {

using kits_test::KitTest;

class AnimationTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    anim = std::make_unique<TB_Animation>(nullptr);
    anim->Value = 9;
    // Both vectors grow on each report, so waypoints[n] and values[n] belong together; v is the
    // widget's own Value, 9 here.
    anim->OnWaypoint = [this](int32_t v, int32_t i) { waypoints.push_back(i), values.push_back(v); };
  }
  // Frame ticks of step ms until the time has passed.
  void Run(uint32_t ms, uint32_t step = 20) {
    // The clock moves before each draw, so Run(100) makes five draws, the last exactly 100 ms on.
    // A time that is no multiple of step overshoots to the next tick.
    for (uint32_t t = 0; t < ms; t += step) {
      qm_NowTime += step;
      anim->Draw(handler);
    }
  }
  std::unique_ptr<TB_Animation> anim;
  std::vector<int32_t> waypoints, values;
};

TEST_F(AnimationTest, ASegmentOfAHundredPixelsTakesTenSecondsAtTenPixelsASecond) {
  anim->SetPath({{100, 0}});
  anim->StartMoving();
  EXPECT_EQ(anim->Direction, 1);  // straight right
  Run(5000);
  EXPECT_EQ(anim->PosX, 50);
  Run(4900);
  // 9900 ms at 10 pixels a second is 99 pixels, one short of the waypoint, so nothing may be
  // reported yet.
  EXPECT_EQ(anim->PosX, 99);
  EXPECT_TRUE(waypoints.empty());
  Run(100);
  EXPECT_EQ(anim->PosX, 100);
  EXPECT_EQ(waypoints, std::vector<int32_t>{0});
  EXPECT_FALSE(anim->Moving);
  EXPECT_EQ(values, (std::vector<int32_t>{9}));
}

TEST_F(AnimationTest, StoppedTicksMakeTheWidgetJumpAndCoincidingWaypointsAreSkipped) {
  anim->SetX(10);
  anim->SetPath({{10, 0}, {10, 200}, {-40, 200}});  // the first is the present position
  EXPECT_EQ(anim->PathIndex, 1);
  anim->StartMoving();
  EXPECT_EQ(anim->Direction, 2);  // straight down
  // One large step stands for missed frames: 3 s at 10 pixels a second must give 30 pixels in a
  // single draw.
  qm_NowTime += 3000;
  anim->Draw(handler);
  EXPECT_EQ(anim->PosY, 30);
  qm_NowTime += 17000;
  anim->Draw(handler);
  EXPECT_EQ(waypoints, std::vector<int32_t>{1});
  EXPECT_EQ(anim->Direction, 3);  // left
  // The second segment starts at x = 10 when the first ends, 20 s in; 4900 ms later x is 10 - 49 =
  // -39.
  qm_NowTime += 4900;
  anim->Draw(handler);
  EXPECT_EQ(anim->PosX, -39);
  qm_NowTime += 100;
  anim->Draw(handler);
  EXPECT_EQ(anim->PosX, -40);
  EXPECT_EQ(waypoints, (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(anim->Moving);
}

TEST_F(AnimationTest, PositionsRoundHalvesToEven) {
  anim->SetSpeed(1);
  anim->SetPath({{0, -100}});  // straight up
  anim->StartMoving();
  // Straight up gives the same value as straight right in the first test.
  EXPECT_EQ(anim->Direction, 1);
  struct Case {
    uint32_t ms;
    int32_t y;
  };
  // d = round(ms / 1000): 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4
  const uint32_t start = qm_NowTime;
  for (const Case& c : {Case{500, 0}, Case{1500, -2}, Case{2500, -2}, Case{3500, -4}}) {
    // The clock is set from start, not added to, so each case stands for a total time since the
    // segment began.
    qm_NowTime = start + c.ms;
    anim->Draw(handler);
    EXPECT_EQ(anim->PosY, c.y) << c.ms;
  }
}

TEST_F(AnimationTest, ASpeedOfZeroStaysAndADisabledWidgetHolds) {
  anim->SetSpeed(0);
  anim->SetPath({{50, 50}});
  anim->StartMoving();
  Run(5000);
  EXPECT_EQ(anim->PosX, 0);
  anim->SetSpeed(10);
  anim->Enabled = false;
  // The clock runs on while the widget is disabled. No time is added before the draw that follows
  // enabling, so the movement seen there comes from these 2000 ms.
  Run(2000);
  EXPECT_EQ(anim->PosX, 0);
  anim->Enabled = true;
  anim->Draw(handler);  // the segment began at the speed change
  EXPECT_GT(anim->PosX, 0);
}

TEST_F(AnimationTest, FramesEndOnceAndTheLastStepStaysDrawn) {
  kitCanvas.names["strip"] = 4;
  std::vector<int32_t> ends;
  anim->OnEnd = [&](int32_t v) { ends.push_back(v); };
  anim->Width = 20;
  anim->Height = 30;
  anim->SetAnimation(1, 3, {4}, 100);
  anim->StartAnimating();
  for (int i = 0; i < 10; ++i) {
    // One more than the 100 given to SetAnimation, so a step is due at each draw. Ten draws go
    // well past the third frame, yet the end is reported once.
    qm_NowTime += 101;
    anim->Draw(handler);
  }
  EXPECT_EQ(ends, std::vector<int32_t>{9});
  EXPECT_EQ(anim->Frame, 2);
  const auto rects = kitCanvas.Of("rect");
  // Frame 2 of a strip with frames 20 wide starts at 2 x 20 = 40.
  EXPECT_EQ(rects.back().rect.Left, 40);
  EXPECT_EQ(rects.back().rect.Right, 60);

  anim->Reverse = true;
  anim->Loop = true;
  anim->SetFrames({7, 8});
  anim->ResetFrame();
  // In reverse, a reset goes to the last of the two frames. The two draws below step 1 -> 0 -> 1,
  // and with Loop set that adds no end report.
  EXPECT_EQ(anim->Frame, 1);
  qm_NowTime += 101;
  anim->Draw(handler);
  qm_NowTime += 101;
  anim->Draw(handler);
  EXPECT_EQ(anim->Frame, 1);  // round to the last again
  EXPECT_EQ(ends, std::vector<int32_t>{9});

  anim->Kind = 2;  // other kinds draw nothing but still step
  kitCanvas.calls.clear();
  qm_NowTime += 101;
  anim->Draw(handler);
  EXPECT_TRUE(kitCanvas.Of("rect").empty());
  EXPECT_EQ(anim->Frame, 0);
}

}  // namespace animation_test
