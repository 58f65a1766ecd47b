// Placement on the map and the short-range tests in houses.
#include <gtest/gtest.h>

#include <random>

#include "walk_fixture.h"
#include "world/qm_placement.h"

namespace walktest {
namespace {

class PlacementTest : public WalkTest {
 protected:
  Tqm_Placement placement;
};

TEST_F(PlacementTest, AnObjectOnAFreeCellStillMovesToRingOne) {
  Own(800, 800);
  int32_t x = 10 * 16 + 5, y = 10 * 16 + 7;
  EXPECT_TRUE(placement.MoveToFreeCellNear(x, y, 3));
  // The top-left corner of ring 1, the offset inside the cell kept.
  EXPECT_EQ(x, 9 * 16 + 5);
  EXPECT_EQ(y, 9 * 16 + 7);
}

TEST_F(PlacementTest, BlockedCellsAndOtherCharactersTargetsAreSkipped) {
  Own(800, 800);
  Block(9, 9);
  Tqm_Man& m = *manager.Items(manager.AddMan(2));
  m.PlaceAt(10 * 16, 9 * 16, 4);  // stands (and aims) at cell (10, 9)
  int32_t x = 10 * 16, y = 10 * 16;
  EXPECT_TRUE(placement.MoveToFreeCellNear(x, y, 1));
  // The top row (9, 9), (10, 9) is taken; the left column comes next.
  EXPECT_EQ(x, 9 * 16);
  EXPECT_EQ(y, 10 * 16);
  // Nothing free within the rings: unchanged, false.
  for (int32_t c = 19; c <= 21; ++c) BlockColumn(c, 19, 21);
  x = 20 * 16, y = 20 * 16;
  EXPECT_FALSE(placement.MoveToFreeCellNear(x, y, 1));
  EXPECT_EQ(x, 320);
  EXPECT_TRUE(placement.MoveToFreeCellNear(x, y, 2));
  EXPECT_EQ(x, 18 * 16);
  // Scene kinds without these grids keep the position and say true.
  kind = 8;
  x = 5, y = 5;
  EXPECT_TRUE(placement.MoveToFreeCellNear(x, y, 1));
  EXPECT_EQ(x, 5);
}

TEST_F(PlacementTest, GroupMembersGivenOneTargetStandOnDistinctCells) {
  Own(30 * 16, 30 * 16);
  placement.PrepareReserveWindow();
  std::vector<Point> placed;
  for (int i = 0; i < 3; ++i) {
    int32_t x = 20 * 16, y = 20 * 16;
    EXPECT_TRUE(placement.ReserveFreeCell(x, y, 2));
    placed.push_back({x / 16, y / 16});
  }
  EXPECT_EQ(placed, (std::vector<Point>{{20, 20}, {19, 19}, {20, 19}}));
}

TEST_F(PlacementTest, TheLazyRingSearchMatchesTheFilledGrid) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    std::fill(blocked.begin(), blocked.end(), false);
    for (int i = 0; i < 4000; ++i) Block(static_cast<int32_t>(random() % kColumns), static_cast<int32_t>(random() % kRows));
    manager.Clear();
    Own(static_cast<int32_t>(random() % 1900), static_cast<int32_t>(random() % 1400));
    for (uint32_t id = 2; id < 30; ++id) {
      Tqm_Man& m = *manager.Items(manager.AddMan(id));
      m.PlaceAt(static_cast<int32_t>(random() % 1900), static_cast<int32_t>(random() % 1400), 4);
    }
    const int32_t x0 = static_cast<int32_t>(random() % 1900), y0 = static_cast<int32_t>(random() % 1400);
    const int32_t n = static_cast<int32_t>(random() % 6);
    int32_t x = x0, y = y0;
    const bool moved = placement.MoveToFreeCellNear(x, y, n);
    // The grid filled whole, then the rings.
    Tqm_Placement filled;
    filled.PrepareFreeCellWindow(x0 / 16 - 50, y0 / 16 - 50);
    bool found = false;
    int32_t fx = 0, fy = 0;
    for (int32_t r = 1; r <= n && !found; ++r) found = filled.SearchRing(x0 / 16, y0 / 16, r, fx, fy);
    ASSERT_EQ(moved, found) << round;
    if (found) {
      EXPECT_EQ(x, x0 % 16 + fx * 16) << round;
      EXPECT_EQ(y, y0 % 16 + fy * 16) << round;
    }
  }
}

TEST_F(PlacementTest, NudgeOffABlockedCell) {
  Block(10, 10);
  int32_t x = 10 * 16 + 3, y = 10 * 16 + 3;
  Tqm_Placement::NudgeOffBlocked(x, y);
  EXPECT_EQ(x, 11 * 16 + 8);
  EXPECT_EQ(y, 10 * 16 + 8);
  Block(11, 10);
  Block(10, 9);
  x = 10 * 16 + 3;
  Tqm_Placement::NudgeOffBlocked(x, y);
  EXPECT_EQ(x, 9 * 16 + 8);  // (-1, 0), the third offset
  x = 20 * 16, y = 20 * 16;  // a free cell stays
  Tqm_Placement::NudgeOffBlocked(x, y);
  EXPECT_EQ(x, 320);
  // In a house: the nearest free neighbour's centre.
  kind = 8;
  Block(3, 3);
  Block(4, 3);
  x = 3 * 32 + 30, y = 3 * 32 + 2;
  Tqm_Placement::NudgeOffBlockedInHouse(x, y);
  EXPECT_EQ(x, 3 * 32 + 16);
  EXPECT_EQ(y, 2 * 32 + 16);
}

TEST_F(PlacementTest, ApproachInHouse) {
  kind = 8;
  const auto at = [](int32_t a, int32_t b) { return Point{b * 32 + 16, a * 32 + 16}; };
  Point w = at(10, 10);
  const Point far = at(16, 10);
  EXPECT_FALSE(Tqm_Placement::ApproachInHouse(w[0], w[1], far[0], far[1]));
  const Point near = at(12, 11);
  EXPECT_TRUE(Tqm_Placement::ApproachInHouse(w[0], w[1], near[0], near[1]));
  EXPECT_EQ(w, at(10, 10));  // a short free walk: unchanged
  // The target walled in with the walker outside: the walker moves to the
  // reached cell nearest to it, (12, 10), by the diamond offsets.
  for (int32_t b = 9; b <= 13; ++b) Block(b, 11), Block(b, 13);
  Block(9, 12), Block(13, 12);
  Point t = at(12, 11);
  w = at(10, 10);
  EXPECT_TRUE(Tqm_Placement::ApproachInHouse(w[0], w[1], t[0], t[1]));
  EXPECT_EQ(w[0], at(10, 10)[0] + 48 * 2);
  EXPECT_EQ(w[1], at(10, 10)[1] - 48 * 2);
}

TEST_F(PlacementTest, CanReachInHouse) {
  kind = 6;
  EXPECT_TRUE(Tqm_Placement::CanReachInHouse(5, 5, 5, 5));
  EXPECT_TRUE(Tqm_Placement::CanReachInHouse(10, 10, 10, 37));  // 27 apart in open space
  EXPECT_FALSE(Tqm_Placement::CanReachInHouse(10, 10, 10, 38));
  BlockColumn(20, 0, 89);  // b = 20 for every a: a closed wall
  EXPECT_FALSE(Tqm_Placement::CanReachInHouse(10, 15, 10, 25));
  Block(30, 10);
  EXPECT_FALSE(Tqm_Placement::CanReachInHouse(10, 25, 10, 30));  // a blocked cell
}

}  // namespace
}  // namespace walktest
