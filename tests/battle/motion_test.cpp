// The walking fighters' pixel steps, the arc of a jump, the arrival, and the
// battle view's scrolling and centring.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "platform/random.h"

namespace motion_test {

class MotionTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    fight = std::make_unique<TQo_Fight>();
  }
  std::unique_ptr<TQo_Fight> fight;
};

TEST_F(MotionTest, PixelStepTowardTheWaypoint) {
  struct Case {
    int wx, wy;  // the waypoint relative to the picture at (100, 100)
    int x, y;    // the picture after one step
  } cases[] = {
      {2, 0, 100, 100},    // 2 pixels right: the 9-pixel step is taken back
      {-2, 0, 91, 100},    // 2 pixels left: 9 pixels, past the waypoint
      {0, 50, 100, 109},   // straight down: x stays, y moves 9
      {1, 50, 101, 109},   // x differs by 1: it moves 1 pixel
      {50, 50, 109, 109},  // both axes dominant
      {90, 30, 109, 103},  // b = 90 div 31 = 2: y steps 8 div 3 + 1
      {0, -50, 100, 91},
  };
  TQo_Fight& f = *fight;
  Human& h = f.Npcs[2];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wx * 1000 + c.wy);
    h.PixelX = h.PixelY = 100;
    h.WaypointX = 100 + c.wx;
    h.WaypointY = 100 + c.wy;
    f.StepFighterPixels(2, 2);
    EXPECT_EQ(h.PixelX, c.x);
    EXPECT_EQ(h.PixelY, c.y);
  }
  // Any other side moves nothing.
  h.PixelX = 100;
  f.StepFighterPixels(3, 2);
  EXPECT_EQ(h.PixelX, 100);
}

TEST_F(MotionTest, JumpArc) {
  struct Case {
    uint8_t extra;
    int distance, remaining;
    int arc;
  } cases[] = {
      {1, 200, 100, 228},  // half way: h = 170
      {2, 200, 100, -10},  // 170 - 0.003 * 170^2.3 + 150 = -85, raised to -10
      {1, 200, 300, 130},  // farther than the walk: h = 0
      {2, 200, 300, 150},
      {1, 200, 0, 130},    // at the goal
      {3, 200, 100, 170},  // another jump kind: h itself
      {1, 0, 5, 130},      // no distance: h = 0
  };
  TQo_Fight& f = *fight;
  Human& h = f.Players[0];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra * 10000 + c.remaining);
    h.MoveExtra = c.extra;
    h.MoveDistance = c.distance;
    h.PixelX = 50;
    h.PixelY = 70;
    h.MoveTargetX = 50 + c.remaining;
    h.MoveTargetY = 70;
    f.UpdateFighterArc(1, 0);
    EXPECT_EQ(h.ArcRemaining, c.remaining);
    EXPECT_EQ(h.ArcValue, c.arc);
  }
  // A straight walk has no arc.
  h.MoveExtra = 0;
  h.ArcValue = 5;
  f.UpdateFighterArc(1, 0);
  EXPECT_EQ(h.ArcValue, 5);
}

TEST_F(MotionTest, ArrivalWithinTenPixelsSnapsToTheCell) {
  TQo_Fight& f = *fight;
  f.FieldHeight = 480;
  f.FieldWidth = 2880;
  f.ComputeCellPositions();
  f.ViewOriginX = -30;
  f.ViewOriginY = -40;
  Human& h = f.Players[3];
  h.MoveTargetX = 500;
  h.MoveTargetY = 300;
  struct Case {
    int dx, dy;
    bool arrived;
  } cases[] = {{10, 10, true}, {-10, -10, true}, {11, 0, false}, {0, -11, false}};
  for (const auto& c : cases) {
    h.PixelX = 500 + c.dx;
    h.PixelY = 300 + c.dy;
    EXPECT_EQ(TQo_Fight::FighterArrived(h), c.arrived) << c.dx << "," << c.dy;
  }
  h.Row = 7;
  h.Col = 9;
  h.MoveExtra = 2;
  h.ActionKind = 1;
  f.SnapArrivedFighter(h);
  EXPECT_EQ(h.MoveExtra, 0);
  EXPECT_EQ(h.ActionKind, 0);
  EXPECT_EQ(h.PixelX, f.CellAt(7, 9).CellPixelX - 81 + 30);
  EXPECT_EQ(h.PixelY, f.CellAt(7, 9).CellPixelY - 91 + 40);
  EXPECT_EQ(h.MoveX, h.PixelX);
  EXPECT_EQ(h.MoveY, h.PixelY);
  // Another action kind is not a walk's.
  h.ActionKind = 4;
  f.SnapArrivedFighter(h);
  EXPECT_EQ(h.ActionKind, 4);
}

TEST_F(MotionTest, WalkingStepMarksOtherPlayersAsActing) {
  TQo_Fight& f = *fight;
  f.FieldHeight = 480;
  f.FieldWidth = 2880;
  f.ComputeCellPositions();
  MakeField(f, 30);
  for (const int slot : {0, 5}) {
    Human& h = f.Players[slot];
    h.Row = h.Col = 10;
    h.PixelX = h.PixelY = -1000;
    f.WalkFighterStep(1, slot);
    EXPECT_EQ(h.ActionKind, slot == 0 ? 0 : 1) << slot;
    EXPECT_EQ(h.WaypointX, f.CellAt(10, 10).CellPixelX - 81);
    EXPECT_EQ(h.PixelX, -991) << slot;
  }
}

class ViewTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    fight->FieldWidth = 1600;
    fight->FieldHeight = 1200;
    fight->MouseX = 400;
    fight->MouseY = 300;
  }
};

TEST_F(ViewTest, KeysWinOverTheMouseAndTheViewStaysInsideTheField) {
  TQo_Fight& f = *fight;
  struct Case {
    const char* what;
    uint8_t mode;
    int x, y;            // origin before
    uint8_t l, r, u, d;  // keys
    int mouseX, mouseY;
    int toX, toY;
  } cases[] = {
      {"left key beats the mouse at the right edge", 1, -300, -300, 1, 0, 0, 0, 799, 300, -240, -300},
      {"mouse at the right edge", 1, -300, -300, 0, 0, 0, 0, 799, 300, -330, -300},
      {"mouse at the top edge", 1, -300, -300, 0, 0, 0, 0, 400, 0, -300, -270},
      {"right key at the far edge: undone by the clamp", 1, -800, -300, 0, 1, 0, 0, 400, 300, -800, -300},
      {"left key at the near edge: clamped to 0", 1, -30, 0, 1, 0, 1, 0, 400, 300, 0, 0},
      {"battle mode 9: up to 200 of empty space", 9, 170, 0, 1, 0, 0, 0, 400, 300, 200, 0},
      {"down key above the panel line", 1, 0, -600, 0, 0, 0, 1, 400, 300, 0, -635},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.BattleMode = c.mode;
    f.ViewOriginX = c.x;
    f.ViewOriginY = c.y;
    f.ScrollLeftKey = c.l, f.ScrollRightKey = c.r, f.ScrollUpKey = c.u, f.ScrollDownKey = c.d;
    f.MouseX = c.mouseX;
    f.MouseY = c.mouseY;
    f.ScrollView();
    EXPECT_EQ(f.ViewOriginX, c.toX);
    EXPECT_EQ(f.ViewOriginY, c.toY);
  }
}

TEST_F(ViewTest, TalkHoldsKeysButNotShifts) {
  TQo_Fight& f = *fight;
  qo.TalkPause = 1;
  f.ViewOriginX = -300;
  f.ViewOriginY = -300;
  f.ScrollLeftKey = 1;
  f.ShiftSubX = 100;  // toward the right, allowed while the right edge is off screen
  f.ShiftAddY = 50;
  f.ScrollView();
  EXPECT_EQ(f.ViewOriginX, -400);
  EXPECT_EQ(f.ViewOriginY, -250);
  EXPECT_EQ(f.ShiftSubX, 0);
  EXPECT_EQ(f.ShiftAddY, 0);
  qo.TalkPause = 0;
}

TEST_F(ViewTest, CentringBringsThePointToTheMiddle) {
  TQo_Fight& f = *fight;
  f.FieldHeight = 1200;
  f.ComputeCellPositions();
  f.ViewOriginX = -200;
  f.ViewOriginY = -100;
  // A picture in the middle of the field.
  f.CenterViewOnOwnFighter(700, 500);
  EXPECT_EQ(f.ShiftSubX, 700 + 81 - 400 - 200);
  EXPECT_EQ(f.ShiftSubY, 500 + 91 - 300 - 100);
  f.ScrollView();
  EXPECT_EQ(700 + 81 + f.ViewOriginX, 400);
  EXPECT_EQ(500 + 91 + f.ViewOriginY, 300);
  // Near the field's left edge the origin stops at 0 (200 in battle mode 4).
  for (const uint8_t mode : {1, 4}) {
    f.BattleMode = mode;
    f.ViewOriginX = -50;
    f.CenterViewOnOwnFighter(20, 500);
    f.ScrollView();
    EXPECT_EQ(f.ViewOriginX, mode == 4 ? 200 : 0);
  }
}

TEST_F(ViewTest, SpectatorsAndTheOwnSubstitute) {
  TQo_Fight& f = *fight;
  f.FieldHeight = 1600;
  f.FieldWidth = 9600;
  f.ComputeCellPositions();
  f.Players[0].CharId = 5000;
  // A spectator of a zone battle looks at the cell (90, 60).
  f.BattleMode = 11;
  f.ViewMode = 6;
  f.CenterViewOnOwnFighter(1, 1);
  EXPECT_EQ(f.ShiftSubX, f.CellAt(90, 60).CellPixelX - 400);
  EXPECT_EQ(f.MouseX, 400);
  // Elsewhere at the watched character.
  f.BattleMode = 1;
  f.WatchedFighterId = 77;
  Human& watched = f.Players[4];
  watched.Present = 1;
  watched.CharId = 77;
  watched.Row = 10;
  watched.Col = 12;
  watched.PixelX = 333;
  f.CenterViewOnOwnFighter(1, 1);
  EXPECT_EQ(f.ShiftSubX, f.CellAt(10, 12).CellPixelX - 400);
  EXPECT_EQ(f.MouseX, 333);
  // The own substitute wins over every point asked for.
  f.ViewMode = 0;
  Human& sub = f.Npcs[9];
  sub.KindId = 38179;
  sub.OwnerId = 5000;
  sub.PixelX = 1000;
  sub.PixelY = 700;
  f.CenterViewOnOwnFighter(1, 1);
  EXPECT_EQ(f.ShiftSubX, 1000 + 81 - 400);
  EXPECT_EQ(f.ShiftSubY, 700 + 91 - 300);
}

}  // namespace motion_test
