#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "support/global_guard.h"
#include "walk_fixture.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

using test_support::ScopedGlobal;

TEST(ManDirection, EightSectorsAndTheEmptyMove) {
  struct Case {
    int32_t x1, y1;
    uint8_t dir;
  };
  const Case cases[] = {
      {0, -10, 0},  {-10, -10, 1}, {-10, 0, 2}, {-10, 10, 3}, {0, 10, 4}, {10, 10, 5},
      {10, 0, 6},   {10, -10, 7},  {0, 0, 4},
      // Near the sector borders (tan 22.5 = 0.41421): 10 right and 4 down is
      // still right, 10 right and 5 down is down-right.
      {10, 4, 6},   {10, 5, 5},    {4, -10, 0}, {5, -10, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(Tqm_Man::DirectionTo(0, 0, c.x1, c.y1), c.dir) << c.x1 << "," << c.y1;
}

TEST(ManSpeed, LevelsGiveSpeedAndFrameInterval) {
  struct Case {
    uint8_t level;
    int32_t speed, interval;
  };
  const Case cases[] = {{20, 260, 100}, {0, 20, 100}, {60, 820, 31}, {255, 3550, 7}};
  for (const Case& c : cases) {
    Tqm_Man m;
    m.SetSpeed(c.level);
    EXPECT_EQ(m.Speed, c.speed) << int(c.level);
    EXPECT_EQ(m.WalkFrameInterval, c.interval) << int(c.level);
  }
}

TEST(ManWalk, PositionFollowsTheClock) {
  ScopedGlobal clock(qm_NowTime, 50000u);
  Tqm_Man m;
  m.PlaceAt(100, 100, 4);
  m.WalkTo(360, 100);
  EXPECT_EQ(m.Dir, 6);
  struct Step {
    uint32_t at;
    int32_t x;
    uint8_t action;
  };
  // Clock times taken out of order on purpose: a late frame is only a longer step.
  const Step steps[] = {{500, 166, 1}, {1000, 230, 1}, {1990, 358, 1}, {2000, 360, 0}};
  for (const Step& s : steps) {
    qm_NowTime = 50000u + s.at;
    m.Update();
    EXPECT_EQ(m.X, s.x) << s.at;
    EXPECT_EQ(m.Y, 100) << s.at;
    EXPECT_EQ(m.Action, s.action) << s.at;
  }
}

// The position is the start plus the covered part of the leg, the sum
// rounded to single precision and then truncated: a walk to the left or up
// moves on as soon as it passes a pixel, and a sum a hair below a whole
// pixel counts as that pixel.
TEST(ManWalk, EachSumIsRoundedToSinglePrecisionThenTruncated) {
  struct Case {
    const char* what;
    int32_t x, y, dx, dy;
    uint32_t elapsed;
    int32_t atX, atY;
  } cases[] = {
      {"to the left", 1000, 1000, -400, 0, 10, 998, 1000},
      {"upward", 1000, 1000, 0, -400, 10, 1000, 998},
      {"2385.99999 is 2386, then the even sum", 2338, 1001, 91, 309, 1307, 2387, 1163},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedGlobal clock(qm_NowTime, 50000u);
    Tqm_Man m;
    m.PlaceAt(c.x, c.y, 4);
    m.WalkTo(c.x + c.dx, c.y + c.dy);
    qm_NowTime += c.elapsed;
    m.Update();
    EXPECT_EQ(m.X, c.atX);
    EXPECT_EQ(m.Y, c.atY);
  }
}

TEST(ManWalk, EmptySegmentGoesIdleWithoutMoving) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man m;
  m.PlaceAt(100, 100, 2);
  m.WalkTo(100, 100);
  qm_NowTime += 20;
  m.Update();
  EXPECT_EQ(m.Action, 0);
  EXPECT_EQ(m.X, 100);
  EXPECT_EQ(m.Y, 100);
}

TEST(ManWalk, FarTargetsAreReachedAtOnce) {
  struct Case {
    int32_t dx, dy;
    bool atOnce;
  };
  const Case cases[] = {{3000, 0, true}, {2999, 0, false}, {-3000, 0, false}, {-3001, 0, true},
                        {0, 3000, true},  {0, -3001, true}};
  for (const Case& c : cases) {
    ScopedGlobal clock(qm_NowTime, 1000u);
    Tqm_Man m;
    m.PlaceAt(5000, 5000, 4);
    m.WalkTo(5000 + c.dx, 5000 + c.dy);
    qm_NowTime += 20;
    m.Update();
    EXPECT_EQ(m.X == 5000 + c.dx && m.Y == 5000 + c.dy, c.atOnce) << c.dx << "," << c.dy;
    EXPECT_EQ(m.Action, c.atOnce ? 0 : 1) << c.dx << "," << c.dy;
  }
}

// The own character's steps feed the role's walked distance, the counter of
// the encounters: on land and on a ship's deck, 1000 for a jump to a far
// target; another character's steps do not.
TEST(ManWalk, TheOwnStepsRaiseTheWalkedDistance) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_ManManager men;
  ScopedGlobal manager(ManManager, &men);
  Tqm_Role role;
  ScopedGlobal roleGuard(qm_Role1, &role);
  Tqm_Man* own = men.CreateOwnMan(1, 100, 100);
  Tqm_Man* other = men.Items(men.AddMan(2));
  other->PlaceAt(100, 100, 4);
  other->WalkTo(300, 100);
  own->WalkTo(360, 100);
  for (uint32_t t : {500u, 1000u, 2000u}) {
    qm_NowTime = 1000u + t;
    own->Update();
    other->Update();
  }
  EXPECT_EQ(own->X, 360);
  EXPECT_FLOAT_EQ(role.FWalkDistance, 260.0f);
  own->WalkTo(360 + 3000, 100);
  qm_NowTime += 20;
  own->Update();
  EXPECT_FLOAT_EQ(role.FWalkDistance, 1260.0f);
  // On the deck the deck position walks; the map position stays.
  own->DeckX = own->DeckY = 50;
  own->SetDeckPosition(50, 50);
  own->WalkAboardTo(50, 150);
  qm_NowTime += 5000;
  own->UpdateAboard();
  EXPECT_EQ(own->DeckY, 150);
  EXPECT_FLOAT_EQ(role.FWalkDistance, 1360.0f);
}

// A fast character after a long pause: delta x pace x elapsed passes 32 bits
// (2999 x 3550 x 600000); the walk still ends on its target.
TEST(ManWalk, LongLegAtHighPaceDoesNotOverflow) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man m;
  m.SetSpeed(255);
  m.PlaceAt(0, 0, 4);
  m.WalkTo(2998, 0);
  qm_NowTime += 400;
  m.Update();
  EXPECT_GT(m.X, 600);
  EXPECT_LT(m.X, 2998);
  qm_NowTime += 600000;
  m.Update();
  EXPECT_EQ(m.X, 2998);
  EXPECT_EQ(m.Action, 0);
}

TEST(ManWalk, WalkingPositionsKeepAnEvenSum) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man m;
  m.PlaceAt(0, 0, 4);
  m.WalkTo(301, 200);
  for (int i = 0; i < 50; ++i) {
    qm_NowTime += 20;
    m.Update();
    if (m.Action == 1) {
      EXPECT_EQ((m.X + m.Y) % 2, 0) << i;
    }
  }
}

TEST(ManAnimation, SameActionKeepsFramesStopRestartsThem) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man m;
  m.PlaceAt(0, 0, 4);
  m.WalkTo(1000, 0);
  m.Frame = 5;
  m.SetAction(1, 0, 8, 100);
  EXPECT_EQ(m.Frame, 5);
  m.WalkTo(0, 1000);
  EXPECT_EQ(m.Frame, 5);
  m.StopHere();
  m.WalkTo(1000, 0);
  EXPECT_EQ(m.Frame, 0);
  EXPECT_EQ(m.Action, 1);
}

TEST(ManAnimation, FrameClockRunsByAction) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man m;  // standing: FrameDelay + 50 = 150 ms
  qm_NowTime += 150;
  m.Update();
  EXPECT_EQ(m.Frame, 0);
  qm_NowTime += 1;
  m.Update();
  EXPECT_EQ(m.Frame, 1);
  m.FrameDelay = 0;
  qm_NowTime += 1000;
  m.Update();
  EXPECT_EQ(m.Frame, 1);
}

TEST(ManWalk, RebaseBeforeASpeedChangeGoesOnWithoutAJump) {
  ScopedGlobal clock(qm_NowTime, 10000u);
  Tqm_Man m;
  m.PlaceAt(100, 100, 4);
  m.WalkTo(620, 100);
  qm_NowTime += 1000;
  m.Update();
  ASSERT_EQ(m.X, 230);
  m.RebaseMove();
  m.SetSpeed(60);
  EXPECT_EQ(m.StartX, 230);
  EXPECT_EQ(m.StartTime, qm_NowTime);
  qm_NowTime += 20;
  m.Update();
  EXPECT_GE(m.X, 230);
  EXPECT_LE(m.X, 240);
  qm_NowTime += 1000;
  m.Update();
  EXPECT_EQ(m.X, 620);
}

TEST(ManWalk, WalkFromToStartsAtTheMidpoint) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man m;
  m.PlaceAt(100, 100, 4);
  m.WalkFromTo(120, 100, 400, 100);
  EXPECT_EQ(m.X, 110);
  EXPECT_EQ(m.StartX, 110);
  EXPECT_EQ(m.TargetX, 400);
  EXPECT_EQ(m.Action, 1);
}

class ManStepOnGround : public walktest::WalkTest {};

// Another character that steps onto a blocked cell of the map view is put
// back to where it stood (its target blocked too) and stops; the jump to a
// far target ends the frame's step before that test, so it stays on the
// target even when the target's cell is blocked.
TEST_F(ManStepOnGround, OnlyAStepAlongTheSegmentIsPutBackOffABlockedCell) {
  test_support::ScopedGlobal gm(GmFlag, uint8_t{0});
  Own(900, 900);
  BlockRow(6, 8, 20);  // y 96..111, x 128..335
  struct Case {
    const char* what;
    int32_t toX;
    int32_t atX;
  } cases[] = {
      {"a step into the blocked row toward a blocked target", 300, 100},
      {"a jump to a far target off the map", 3100, 3100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tqm_Man* other = manager.Items(manager.AddMan(2));
    other->PlaceAt(100, 100, 4);
    other->WalkTo(c.toX, 100);
    qm_NowTime += 500;
    manager.Tick();
    EXPECT_EQ(other->X, c.atX);
    EXPECT_EQ(other->Action, 0);
    manager.RemoveMan(2);
  }
}

// With the camera following, a walk on land centres the view on the own
// character; a walk on a sailing ship's deck leaves the view alone.
TEST_F(ManStepOnGround, TheCameraFollowsTheOwnWalkOnLandNotOnTheDeck) {
  Tqm_Role role;
  test_support::ScopedGlobal roleGuard(qm_Role1, &role);
  role.FCameraFollow = 1;
  view.SetMapSize(4000, 3000);
  Tqm_Man& own = Own(400, 300);
  for (bool onDeck : {false, true}) {
    SCOPED_TRACE(onDeck ? "on the deck" : "on land");
    sailing = onDeck;
    own.PlaceAt(400, 300, 4);
    view.CenterOn(400, 300);
    own.DeckX = 1500;
    own.DeckY = 1200;
    if (onDeck) own.WalkAboardTo(1600, 1200);
    else own.WalkTo(1600, 300);
    qm_NowTime += 1000;
    manager.Tick();
    if (onDeck) {
      EXPECT_GT(own.DeckX, 1500);
      EXPECT_EQ(view.OriginX, 0);
      EXPECT_EQ(view.OriginY, 0);
    } else {
      EXPECT_GT(own.X, 400);
      EXPECT_EQ(view.OriginX, own.X - 400);
    }
  }
}

TEST(ManPlace, JumpFacesTheWayFromTheOldPosition) {
  ScopedGlobal clock(qm_NowTime, 1000u);
  Tqm_Man m;
  m.PlaceAt(100, 100, 0);
  m.JumpTo(50, 100);
  EXPECT_EQ(m.Dir, 2);
  EXPECT_EQ(m.X, 50);
  EXPECT_EQ(m.StartX, 50);
  EXPECT_EQ(m.TargetX, 50);
  EXPECT_EQ(m.Action, 0);
}

}  // namespace
