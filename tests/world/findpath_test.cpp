// The grid and the diamond path finders on fixed block maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "world/qm_finddiamondpath.h"
#include "world/qm_findpath.h"

namespace {

using Cell = Tqm_FindPath::Cell;
using Cells = std::vector<Cell>;

// A grid finder sized to the rows ('#' blocked, anything else free).
Tqm_FindPath Grid(const std::vector<std::string>& rows, int32_t maxPath = 360) {
  const auto w = static_cast<int32_t>(rows[0].size()), h = static_cast<int32_t>(rows.size());
  Tqm_FindPath f(w, h, maxPath);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      f.SetCell(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? Tqm_FindPath::kBlocked : 0);
  return f;
}

Cells PathOf(const Tqm_FindPath& f) {
  Cells out;
  for (int32_t i = 0; i < f.GetPathLength(); ++i) out.push_back(f.PathAt(i));
  return out;
}

std::vector<int32_t> TurnsOf(const Tqm_FindPath& f) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < f.GetTurnCount(); ++i) out.push_back(f.TurnAt(i));
  return out;
}

const std::vector<std::string> kOpen(7, std::string(8, '.'));

struct FindCase {
  const char* name;
  std::vector<std::string> rows;
  Cell walker, dest;
  bool found;
  Cells path;                 // empty: not checked beyond the length
  int32_t length;
  std::vector<int32_t> turns;
};

class FindTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTable, PathAndTurns) {
  const FindCase& c = GetParam();
  Tqm_FindPath f = Grid(c.rows);
  ASSERT_EQ(f.Find(c.walker.X, c.walker.Y, c.dest.X, c.dest.Y), c.found);
  EXPECT_EQ(f.GetPathLength(), c.length);
  if (!c.path.empty()) {
    EXPECT_EQ(PathOf(f), c.path);
  }
  if (c.found) {
    f.MarkTurns();
    EXPECT_EQ(TurnsOf(f), c.turns);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, FindTable,
    ::testing::Values(
        FindCase{"SameCell", kOpen, {3, 3}, {3, 3}, true, {{3, 3}}, 1, {}},
        FindCase{"OrthogonalFirst", kOpen, {5, 5}, {3, 5}, true, {{5, 5}, {4, 5}, {3, 5}}, 3, {0}},
        FindCase{"WalkerOnBlockedCell",
                 {"....", ".#..", "...."}, {1, 1}, {3, 1}, true, {{1, 1}, {2, 1}, {3, 1}}, 3, {0}},
        FindCase{"DestinationBlocked", {"....", "..#."}, {0, 0}, {2, 1}, false, {}, 0, {}},
        FindCase{"DiagonalBetweenTwoBlockedCells", {".#", "#."}, {0, 0}, {1, 1}, true, {{0, 0}, {1, 1}}, 2, {0}},
        FindCase{"StraightCorridor",
                 {"#####", ".....", "#####"}, {0, 1}, {4, 1}, true, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, 5, {0}},
        FindCase{"AroundAWall",
                 {".....", ".###.", "..#..", "....."}, {1, 2}, {3, 2}, true,
                 {{1, 2}, {2, 3}, {3, 2}}, 3, {0, 1}},
        FindCase{"WalledOff", {"..#..", "..#..", "..#.."}, {0, 1}, {4, 1}, false, {}, 0, {}},
        FindCase{"DestinationOutsideTheWindow", kOpen, {1, 1}, {8, 1}, false, {}, 0, {}},
        FindCase{"WalkerOutsideTheWindow", kOpen, {-1, 1}, {2, 1}, false, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindPath, AWalkerBeyondMaxPathStepsIsNotReached) {
  Tqm_FindPath f = Grid({std::string(12, '.')}, 10);
  EXPECT_TRUE(f.Find(0, 0, 9, 0));  // 10 cells: the longest path
  EXPECT_EQ(f.GetPathLength(), 10);
  f = Grid({std::string(12, '.')}, 10);
  EXPECT_FALSE(f.Find(0, 0, 10, 0));
  EXPECT_EQ(f.GetPathLength(), 0);
}

// A path longer than 256 cells keeps its turns past index 255.
TEST(FindPath, TurnsBeyondIndex255AreKept) {
  std::string row0(300, '.'), row1(300, '.');
  row0[280] = '#';
  Tqm_FindPath f = Grid({row0, row1});
  ASSERT_TRUE(f.Find(0, 0, 299, 0));
  ASSERT_EQ(f.GetPathLength(), 300);
  f.MarkTurns();
  // Along row 0, round the block on row 1, back up at the end.
  EXPECT_EQ(TurnsOf(f), (std::vector<int32_t>{0, 279, 280, 298}));
  EXPECT_EQ(f.PathAt(280), (Cell{280, 1}));
  EXPECT_EQ(f.PathAt(299), (Cell{299, 0}));
}

// The frontiers hold every cell of the window: a winding maze that fills
// the whole 51 x 39 window is searched to its far end.
TEST(FindPath, ASerpentineThroughTheWholeWindowIsFound) {
  std::vector<std::string> rows(39, std::string(51, '.'));
  for (int32_t y = 1; y < 39; y += 2)
    for (int32_t x = 0; x < 51; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  for (int32_t y = 1; y < 39; y += 2) rows[static_cast<size_t>(y)][(y / 2) % 2 == 0 ? 50 : 0] = '.';
  Tqm_FindPath f = Grid(rows, 2000);
  ASSERT_TRUE(f.Find(0, 0, 0, 38));
  EXPECT_GT(f.GetPathLength(), 360);
}

struct LineCase {
  const char* name;
  std::vector<std::string> rows;
  Cell from, to;
  Cells line;
};

class LineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTable, Cells) {
  const LineCase& c = GetParam();
  Tqm_FindPath f = Grid(c.rows);
  f.WalkLine(c.from.X, c.from.Y, c.to.X, c.to.Y);
  EXPECT_EQ(PathOf(f), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTable,
    ::testing::Values(
        LineCase{"MinorAxisChangesLate", kOpen, {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        LineCase{"Steep", kOpen, {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        LineCase{"Leftwards", kOpen, {3, 2}, {0, 2}, {{3, 2}, {2, 2}, {1, 2}, {0, 2}}},
        LineCase{"UpColumn", kOpen, {1, 3}, {1, 1}, {{1, 3}, {1, 2}, {1, 1}}},
        LineCase{"OneCell", kOpen, {2, 2}, {2, 2}, {{2, 2}}},
        LineCase{"StopsBeforeAWall", {"...#.."}, {0, 0}, {5, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        LineCase{"BlockedStart", {"#...."}, {0, 0}, {4, 0}, {}},
        LineCase{"StopsAtTheWindowEdge", {"...."}, {1, 0}, {6, 0}, {{1, 0}, {2, 0}, {3, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindPath, MarkTurnsCodesEveryDirectionChange) {
  Tqm_FindPath f = Grid(kOpen);
  // right, right, down-right, down, down, left
  f.WalkLine(0, 0, 2, 0);
  ASSERT_EQ(f.GetPathLength(), 3);
  f.MarkTurns();
  EXPECT_EQ(TurnsOf(f), std::vector<int32_t>{0});
  ASSERT_TRUE(f.Find(0, 0, 0, 0));
  f.MarkTurns();
  EXPECT_EQ(f.GetTurnCount(), 0);
  EXPECT_EQ(Tqm_FindPath::StepDirection(0, -1), 0);
  EXPECT_EQ(Tqm_FindPath::StepDirection(-1, -1), 1);
  EXPECT_EQ(Tqm_FindPath::StepDirection(-1, 0), 2);
  EXPECT_EQ(Tqm_FindPath::StepDirection(-1, 1), 3);
  EXPECT_EQ(Tqm_FindPath::StepDirection(0, 1), 4);
  EXPECT_EQ(Tqm_FindPath::StepDirection(1, 1), 5);
  EXPECT_EQ(Tqm_FindPath::StepDirection(1, 0), 6);
  EXPECT_EQ(Tqm_FindPath::StepDirection(1, -1), 7);
}

// ---- the diamond finder ------------------------------------------------------------

using Point = Tqm_FindDiamondPath::Point;

// A 28 x 28 diamond finder with the blocked cells given as (x, y).
Tqm_FindDiamondPath Diamond(const std::vector<Point>& blocked, int32_t capacity = 224) {
  Tqm_FindDiamondPath f(28, 28, capacity);
  f.Reset();
  for (const Point& p : blocked) f.SetBlocked(p.X, p.Y, 1);
  return f;
}

std::vector<Point> TurnsOf(const Tqm_FindDiamondPath& f) {
  return {f.Turns.begin(), f.Turns.begin() + f.TurnCount};
}

TEST(FindDiamondPath, StartEqualToGoalIsZeroSteps) {
  Tqm_FindDiamondPath f = Diamond({});
  EXPECT_TRUE(f.Find(4, 4, 4, 4));
  EXPECT_EQ(f.StepCount, 0);
}

TEST(FindDiamondPath, ANeighbourIsOneStep) {
  Tqm_FindDiamondPath f = Diamond({});
  ASSERT_TRUE(f.Find(4, 4, 5, 5));
  EXPECT_EQ(f.StepCount, 1);
  EXPECT_EQ(f.FirstStep, (Point{5, 5}));
  EXPECT_EQ(TurnsOf(f), (std::vector<Point>{{5, 5}}));
}

// Among cells of equal cost the one reached first is taken: from (2, 3) the
// first neighbour of the smallest estimate is (3, 4), so the seven steps to
// (9, 3) go down-right, right, then up-right.
TEST(FindDiamondPath, EqualCostsTakeTheCellReachedFirst) {
  Tqm_FindDiamondPath f = Diamond({});
  ASSERT_TRUE(f.Find(2, 3, 9, 3));
  EXPECT_EQ(f.StepCount, 7);
  EXPECT_EQ(f.FirstStep, (Point{3, 4}));
  EXPECT_EQ(TurnsOf(f), (std::vector<Point>{{9, 3}, {6, 6}, {5, 6}}));
}

TEST(FindDiamondPath, AroundAWallEveryRunEndIsATurn) {
  // A wall at x = 5 from y = 0 to y = 6; the way goes round its end.
  std::vector<Point> wall;
  for (int32_t y = 0; y <= 6; ++y) wall.push_back({5, y});
  Tqm_FindDiamondPath f = Diamond(wall);
  ASSERT_TRUE(f.Find(3, 3, 7, 3));
  // The turn list from the goal back: each entry is a run's far end; the
  // path is a chain of king moves that avoids the wall.
  ASSERT_GE(f.TurnCount, 2);
  EXPECT_EQ(f.Turns[0], (Point{7, 3}));
  EXPECT_EQ(f.StepCount, 8);  // down past the wall's end at row 7 and back up
  const Point nearest = f.Turns[static_cast<size_t>(f.TurnCount - 1)];
  EXPECT_LE(std::max(std::abs(nearest.X - 3), std::abs(nearest.Y - 3)), 4);
}

TEST(FindDiamondPath, BlockedOrEnclosedGoalHasNoPath) {
  Tqm_FindDiamondPath f = Diamond({{6, 6}});
  EXPECT_FALSE(f.Find(2, 2, 6, 6));
  std::vector<Point> ring;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy)
      if (dx || dy) ring.push_back({10 + dx, 10 + dy});
  f = Diamond(ring);
  EXPECT_FALSE(f.Find(2, 2, 10, 10));
  f = Diamond({});
  EXPECT_FALSE(f.Find(2, 2, 28, 3));
}

// A path with more turns than the list holds is no path, not an overrun.
TEST(FindDiamondPath, MoreTurnsThanTheCapacityIsNoPath) {
  // Walls with gaps on alternating ends force a zigzag.
  std::vector<Point> walls;
  for (int32_t x = 2; x < 28; x += 2)
    for (int32_t y = 0; y < 28; ++y)
      if (y != ((x / 2) % 2 == 0 ? 27 : 0)) walls.push_back({x, y});
  Tqm_FindDiamondPath f = Diamond(walls, 224);
  ASSERT_TRUE(f.Find(0, 0, 27, 27));
  const int32_t turns = f.TurnCount;
  ASSERT_GT(turns, 4);
  Tqm_FindDiamondPath small = Diamond(walls, turns - 1);
  EXPECT_FALSE(small.Find(0, 0, 27, 27));
  EXPECT_EQ(small.TurnCount, 0);
}

}  // namespace
