// The map geometry helpers: directions, line points, cells, the candidate
// points around a place and the free-place search.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "support/global_guard.h"
#include "world/map_geometry.h"
#include "world/mapview_hooks.h"
#include "world/qm_manmanager.h"

namespace {

// Checks the direction, cell, line and map-group helpers on fixed numbers, then runs
// FindFreeCellNear against callbacks placed in MapViewHooks. The callbacks record which cells the
// search asks about and decide which of them are free. Those tests share the global hook table, so
// they run in a fixture that puts it back. The expected places come from CandidatePoints called
// with the same centre and radius as the search.
TEST(MapGeometry, DirectionBetweenSectors) {
  struct Case {
    int dx, dy;  // the first point relative to the second (y downwards)
    uint8_t dir;
  };
  // Directions count from 0 (up) through 2 (left), 4 (down) and 6 (right). The slanted cases pin a
  // sector edge: 4 up over 10 across is still 6, while 5 up is already 7. Coinciding points give
  // 0.
  const Case cases[] = {
      {10, 0, 6}, {0, -10, 0}, {0, 10, 4}, {-10, 0, 2}, {10, -10, 7}, {-10, -10, 1},
      {-10, 10, 3}, {10, 10, 5}, {10, -4, 6}, {10, -5, 7}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectionBetween(100 + c.dx, 100 + c.dy, 100, 100), c.dir) << c.dx << "," << c.dy;
    if (c.dx != 0 || c.dy != 0) {
      EXPECT_EQ(ReverseDirection(100 + c.dx, 100 + c.dy, 100, 100), (c.dir + 4) % 8);
    }
  }
}

TEST(MapGeometry, CellsAndLinePoints) {
  // Indices start at 1: with ten cells to a row, 10 is the last cell of row 0 and 11 opens row 1.
  EXPECT_EQ(IndexToCell(10, 1).X, 0);
  EXPECT_EQ(IndexToCell(10, 10).X, 9);
  EXPECT_EQ(IndexToCell(10, 10).Y, 0);
  EXPECT_EQ(IndexToCell(10, 11).X, 0);
  EXPECT_EQ(IndexToCell(10, 11).Y, 1);
  EXPECT_THROW(IndexToCell(0, 1), std::invalid_argument);
  EXPECT_THROW(IndexToCell(10, 0), std::invalid_argument);
  // Two steps of 6 along x reach 12, and y follows the slope 50/100 to 6; the next case steps
  // along y instead.
  const MapPoint p = LinePointAt(0, 0, 100, 50, 6, 0, 2);
  EXPECT_EQ(p.X, 12);
  EXPECT_EQ(p.Y, 6);
  const MapPoint q = LinePointAt(0, 0, 50, 100, 0, 6, 2);
  EXPECT_EQ(q.X, 6);
  EXPECT_EQ(q.Y, 12);
  // Stepping along x on a vertical line leaves no slope to follow. In the next call 2000 steps of
  // 2000000 make 4000000000, beyond int32_t.
  EXPECT_THROW(LinePointAt(5, 0, 5, 50, 6, 0, 2), std::domain_error);
  EXPECT_THROW(LinePointAt(0, 0, 1, 2000000000, 2000000, 0, 2000), std::overflow_error);
}

TEST(MapGeometry, EveryRowOfTheSearchOrderTriesAllEightEndingWithItsOwn) {
  for (uint8_t d = 0; d < 8; ++d) {
    std::vector<uint8_t> row(FreeCellSearchOrder[d].begin(), FreeCellSearchOrder[d].end());
    // This has to be read before the sort, which destroys the order.
    EXPECT_EQ(row.back(), d);
    std::sort(row.begin(), row.end());
    EXPECT_EQ(row, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7})) << int(d);
  }
  EXPECT_EQ(FreeCellSearchOrder[7], (std::array<uint8_t, 8>{3, 2, 4, 1, 5, 0, 6, 7}));
}

TEST(MapGeometry, CandidatePointsAroundAPlace) {
  std::array<int32_t, 8> xs{}, ys{};
  // (100, 50) is (100, 100) on the ground; r 10 gives e = 7.07.
  CandidatePoints(100, 50, 10, xs, ys);
  // Ground distances halve on the y axis: 100 - 10 = 90 becomes 45. The diagonals fit an offset of
  // 7, with 107 halving to 53 and 93 to 46.
  EXPECT_EQ(xs[0], 100);
  EXPECT_EQ(ys[0], 45);
  EXPECT_EQ(xs[4], 100);
  EXPECT_EQ(ys[4], 55);
  EXPECT_EQ(xs[6], 110);
  EXPECT_EQ(ys[6], 50);
  EXPECT_EQ(xs[2], 90);
  EXPECT_EQ(xs[5], 107);
  EXPECT_EQ(ys[5], 53);
  EXPECT_EQ(xs[1], 93);
  EXPECT_EQ(ys[1], 46);
}

// The hooks are kept before a test replaces them and restored afterwards; otherwise lambdas
// holding references to a finished test's locals would stay installed.
class FreeCell : public ::testing::Test {
 protected:
  void SetUp() override { globals.Keep(MapViewHooks); }
  void TearDown() override { globals.Restore(); }
  test_support::SavedGlobals globals;
};

TEST_F(FreeCell, TriesTheCandidatesInTheOrderOfThePreferredDirection) {
  std::array<int32_t, 8> xs{}, ys{};
  CandidatePoints(800, 400, 40, xs, ys);
  std::vector<std::pair<int32_t, int32_t>> tried;
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  MapViewHooks.MapBlocked = [&](int32_t cx, int32_t cy) {
    tried.emplace_back(cx, cy);
    // Refusing every cell forces the search through all eight candidates.
    return true;
  };
  int32_t ox = -1, oy = -1;
  EXPECT_FALSE(FindFreeCellNear(800, 400, 40, 4, ox, oy));
  // A failed search leaves the output as it was.
  EXPECT_EQ(ox, -1);
  ASSERT_EQ(tried.size(), 8u);
  // The direction passed in is tried last, not first: for 4 the search starts at candidate 7 and
  // ends at 4.
  EXPECT_EQ(tried.front(), std::make_pair(xs[7] / 16, ys[7] / 16));
  EXPECT_EQ(tried.back(), std::make_pair(xs[4] / 16, ys[4] / 16));
  // The third candidate is free.
  int n = 0;
  // Two refusals, then free: row 7 begins 3, 2, 4, so candidate 4 is the result.
  MapViewHooks.MapBlocked = [&](int32_t, int32_t) { return ++n < 3; };
  EXPECT_TRUE(FindFreeCellNear(800, 400, 40, 7, ox, oy));
  EXPECT_EQ(ox, xs[4]);
  EXPECT_EQ(oy, ys[4]);
}

TEST_F(FreeCell, HousesWithoutAChildMeasureFromTheOwnCharacter) {
  Tqm_ManManager men;
  test_support::ScopedGlobal guard(ManManager, &men);
  men.CreateOwnMan(1, 640, 320);
  std::vector<std::pair<int32_t, int32_t>> from;
  MapViewHooks.SceneKind = [] { return uint8_t{8}; };
  MapViewHooks.GridCellOfPoint = [](uint8_t, int32_t x, int32_t y, int32_t& cx, int32_t& cy) {
    cx = x / 32;
    cy = y / 32;
  };
  MapViewHooks.CanReachCell = [&](int32_t fx, int32_t fy, int32_t, int32_t) {
    from.emplace_back(fx, fy);
    return true;
  };
  int32_t ox = 0, oy = 0;
  EXPECT_TRUE(FindFreeCellNear(600, 300, 40, 0, ox, oy));
  // The first candidate is accepted, so one query is made; it starts at the own character's cell,
  // 640 / 32 = 20 and 320 / 32 = 10.
  ASSERT_EQ(from.size(), 1u);
  EXPECT_EQ(from[0], std::make_pair(20, 10));
  MapViewHooks.OwnChildPosition = [](int32_t& x, int32_t& y) {
    x = 64;
    y = 96;
    return true;
  };
  // With a child's position available the start moves to its cell, 64 / 32 = 2 and 96 / 32 = 3.
  EXPECT_TRUE(FindFreeCellNear(600, 300, 40, 0, ox, oy));
  EXPECT_EQ(from[1], std::make_pair(2, 3));
  // Another scene kind finds nothing.
  MapViewHooks.SceneKind = [] { return uint8_t{3}; };
  EXPECT_FALSE(FindFreeCellNear(600, 300, 40, 0, ox, oy));
}

TEST(MapGeometry, MapGroups) {
  // Most of these groups are the map number divided by 100, but 5000, 9804 and 1001 are
  // exceptions: 9804 gives 7 although 9852 gives 98.
  const std::pair<int32_t, int32_t> cases[] = {{1305, 13}, {10712, 107}, {5000, 5}, {9852, 98},
                                               {9804, 7},  {1001, -1},   {2801, 28}};
  for (auto [map, group] : cases) EXPECT_EQ(MapGroupOf(map), group) << map;
}

}  // namespace
