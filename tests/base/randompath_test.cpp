/*
 * Checks a point that wanders over a network of 16 linked waypoints, with clock and random source
 * replaced so that each step can be repeated. PathOnLeg puts a path on a chosen leg, the test sets
 * qm_NowTime, and Update places the point by the time since LegStart. On arrival the target
 * becomes the origin and a next leg is chosen; NextLeg and PickNext are also called directly.
 */
#include "base/qm_randompath.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/qm_frameclock.h"
#include "support/global_guard.h"

namespace randompath_test {

constexpr uint32_t kStart = 100000;

// A path on the leg origin -> target, started at kStart, at the owners' speed.
Tqm_RandomPath PathOnLeg(int32_t origin, int32_t target) {
  Tqm_RandomPath path;
  // Distance is Speed times milliseconds: leg 0 -> 1 is 18 long, so the point is 9 along after
  // 2250 ms and arrives at 4500.
  path.Speed = 0.004f;
  path.Origin = origin;
  path.Target = target;
  path.PointX = path.Waypoints[origin].X;
  path.PointY = path.Waypoints[origin].Y;
  path.LegStart = path.FrameTime = kStart;
  path.Random = [](int32_t) { return 0; };
  return path;
}

// Links must run both ways because a path turns back at a dead end, which needs a link to where it
// came from.
TEST(RandomPath, NetworkIsUndirectedWithOneDeadEnd) {
  Tqm_RandomPath path;
  EXPECT_EQ(path.Speed, 0.0f);
  EXPECT_EQ(path.Frame, 0);
  int deadEnds = 0;
  for (int32_t w = 0; w < 16; ++w) {
    const auto& wp = path.Waypoints[w];
    ASSERT_GE(wp.LinkCount, 1);
    ASSERT_LE(wp.LinkCount, 4);
    if (wp.LinkCount == 1) ++deadEnds;
    for (int32_t k = 0; k < wp.LinkCount; ++k) {
      const auto& other = path.Waypoints[wp.Links[k]];
      bool back = false;
      for (int32_t j = 0; j < other.LinkCount; ++j) back |= other.Links[j] == w;
      EXPECT_TRUE(back) << w << " -> " << wp.Links[k];
    }
    for (int32_t k = wp.LinkCount; k < 4; ++k) EXPECT_EQ(wp.Links[k], 0);
  }
  EXPECT_EQ(deadEnds, 1);
  EXPECT_EQ(path.Waypoints[0].LinkCount, 1);
}

struct LegCase {
  int32_t origin, target;
  uint32_t elapsed;
  int32_t x, y;
  bool arrived;
};

// Leg 3 -> 4 spans 14 by 4, a length of about 14.56, or just over 3640 ms. At 3640 the rounded
// point already equals the target, but the leg ends only at 3641.
TEST(RandomPath, LegEdgeTimes) {
  const LegCase cases[] = {
      {3, 4, 1000, 53, 40, false}, {3, 4, 3640, 63, 37, false}, {3, 4, 3641, 63, 37, true},
      {0, 1, 2250, 43, 24, false}, {0, 1, 4499, 43, 33, false}, {0, 1, 4500, 43, 33, true},
  };
  for (const LegCase& c : cases) {
    test_support::ScopedGlobal now(qm_NowTime, kStart + c.elapsed);
    Tqm_RandomPath path = PathOnLeg(c.origin, c.target);
    path.Update();
    Tqm_RandomPath::Point p;
    path.GetPoint(p);
    EXPECT_EQ(p.X, c.x) << c.origin << "->" << c.target << " at " << c.elapsed;
    EXPECT_EQ(p.Y, c.y) << c.origin << "->" << c.target << " at " << c.elapsed;
    EXPECT_EQ(path.Origin, c.arrived ? c.target : c.origin) << c.elapsed;
    EXPECT_EQ(path.LegStart, c.arrived ? kStart + c.elapsed : kStart) << c.elapsed;
  }
}

// Time left over on arrival is dropped: the point rests at waypoint 3 and the new leg starts now.
TEST(RandomPath, LongPauseCoversOneLegOnly) {
  test_support::ScopedGlobal now(qm_NowTime, kStart + 600000);
  Tqm_RandomPath path = PathOnLeg(5, 3);  // 3 has links 1, 4, 5, 7
  path.Update();
  Tqm_RandomPath::Point p;
  path.GetPoint(p);
  EXPECT_EQ(p.X, 49);
  EXPECT_EQ(p.Y, 41);
  EXPECT_EQ(path.Origin, 3);
  EXPECT_EQ(path.Target, 7);  // came from position 2, r = 0: position 3
  EXPECT_EQ(path.LegStart, kStart + 600000);
  EXPECT_EQ(path.Frame, 1);  // one step however long the pause
}

TEST(RandomPath, FrameChangesAfterMoreThan250Ms) {
  test_support::ScopedGlobal now(qm_NowTime, kStart + 250);
  Tqm_RandomPath path = PathOnLeg(14, 11);
  path.Update();
  EXPECT_EQ(path.Frame, 0);
  qm_NowTime = kStart + 251;
  path.Update();
  EXPECT_EQ(path.Frame, 1);
  EXPECT_EQ(path.FrameTime, kStart + 251);
  // The last change was at 251, so 349 ms have passed and the frame returns to 0.
  qm_NowTime = kStart + 600;
  path.Update();
  EXPECT_EQ(path.Frame, 0);
}

// The roll counts on from the link the path came by and wraps round. At waypoint 4 the links after
// 1 are 3 and 8, so coming from 8 a roll of 0 wraps to 1. Asking for one value fewer than there
// are links keeps the path from turning back.
TEST(RandomPath, NextLegChoices) {
  struct Case {
    int32_t from, at, roll, next;
  };
  const Case cases[] = {
      {1, 0, 0, 1},   // dead end: back
      {1, 2, 0, 6},  {6, 2, 0, 1},                // two links: the other one
      {1, 4, 0, 3},  {1, 4, 1, 8},  {8, 4, 0, 1},  // three links
      {0, 1, 0, 2},  {0, 1, 2, 4},  {4, 1, 0, 0},  {4, 1, 2, 3},  // four links
  };
  for (const Case& c : cases) {
    test_support::ScopedGlobal now(qm_NowTime, kStart + 5000);
    Tqm_RandomPath path = PathOnLeg(c.from, c.at);
    std::vector<int32_t> asked;
    path.Random = [&, roll = c.roll](int32_t n) {
      asked.push_back(n);
      return roll;
    };
    path.FrameTime = kStart + 4900;
    path.NextLeg();
    EXPECT_EQ(path.Origin, c.at);
    EXPECT_EQ(path.Target, c.next) << c.from << "->" << c.at << " roll " << c.roll;
    EXPECT_EQ(path.LegStart, kStart + 5000);
    // Only the leg's clock restarts; the frame's timing runs on across waypoints.
    EXPECT_EQ(path.FrameTime, kStart + 4900);
    const int32_t links = path.Waypoints[c.at].LinkCount;
    EXPECT_EQ(asked, links > 2 ? std::vector<int32_t>{links - 1} : std::vector<int32_t>{});
  }
}

// Speed is 0 in a new path, so a path stands still at its origin until a speed is set.
TEST(RandomPath, ZeroSpeedStaysAtOrigin) {
  test_support::ScopedGlobal now(qm_NowTime, kStart + 1000000);
  Tqm_RandomPath path = PathOnLeg(9, 12);
  path.Speed = 0.0f;
  path.Update();
  EXPECT_EQ(path.PointX, 28);
  EXPECT_EQ(path.PointY, 64);
  EXPECT_EQ(path.Origin, 9);
}

TEST(RandomPath, PickNextStartsAtARandomWaypoint) {
  test_support::ScopedGlobal now(qm_NowTime, 777u);
  Tqm_RandomPath path;
  // The first roll picks the starting waypoint, 13, and the second picks one of its links.
  // PickNext may ask only twice, since front() needs a roll left in the list.
  std::vector<int32_t> rolls{13, 2};
  path.Random = [&](int32_t) {
    const int32_t v = rolls.front();
    rolls.erase(rolls.begin());
    return v;
  };
  path.PickNext();
  EXPECT_EQ(path.Origin, 13);
  EXPECT_EQ(path.Target, 15);
  EXPECT_EQ(path.PointX, 71);
  EXPECT_EQ(path.PointY, 73);
  EXPECT_EQ(path.LegStart, 777u);
  EXPECT_EQ(path.FrameTime, 777u);
}

}  // namespace randompath_test
