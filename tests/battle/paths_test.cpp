// Path planning on the move value map, path following, the straight-way
// test and the two small cell routines of the automatic fighting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "battle/qo_battlemsg.h"
#include "battle/qo_chipunit.h"
#include "battle_fixture.h"
#include "scene/qo_diamondgrid.h"

namespace paths_test {

using RowCol = std::pair<int, int>;

class PathsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    fight = std::make_unique<TQo_Fight>();
    Field(30);
  }
  // A field of (size + 1) squared usable cells with their pixel positions.
  void Field(int size) {
    TQo_Fight& f = *fight;
    f.FieldHeight = 16 * size;
    f.FieldWidth = 96 * size;
    f.ComputeCellPositions();
    MakeField(f, static_cast<uint8_t>(size));
    f.CampCount = 2;
  }
  // Only the listed cells are usable.
  void OnlyCells(const std::vector<RowCol>& cells) {
    TQo_Fight& f = *fight;
    for (int r = 0; r <= f.GridSize; ++r)
      for (int c = 0; c <= f.GridSize; ++c) f.Grid(r, c).Usable = 0;
    for (const auto& [r, c] : cells) f.Grid(r, c).Usable = 1;
  }
  Human& Walker(int row, int col) {
    Human& h = fight->Players[1];
    h.Present = 1;
    h.Camp = 1;
    h.MoveRange = 13;
    h.Row = static_cast<uint8_t>(row);
    h.Col = static_cast<uint8_t>(col);
    return h;
  }
  // Plans the walker's way from its cell to (row, col) as the callers do.
  void Plan(int row, int col) {
    Human& h = fight->Players[1];
    fight->BuildMoveRangeMap(h.Row, h.Col, h.Camp, h.MoveRange, 0);
    fight->PlanFighterMove(0, static_cast<uint8_t>(row), static_cast<uint8_t>(col), h.Row, h.Col, 1, 1);
  }
  static std::vector<RowCol> Entries(const Human& h) {
    std::vector<RowCol> out;
    for (int i = 0; i < h.PathCount; ++i) out.push_back({h.Path[static_cast<size_t>(i)].Row, h.Path[static_cast<size_t>(i)].Col});
    return out;
  }
  std::unique_ptr<TQo_Fight> fight;
};

TEST_F(PathsTest, DestinationNextToTheFighter) {
  Human& h = Walker(10, 10);
  Plan(10, 11);
  EXPECT_EQ(Entries(h), (std::vector<RowCol>{{10, 11}, {10, 11}, {10, 10}}));
  EXPECT_EQ(h.PathEnd, 2);
}

TEST_F(PathsTest, OpenStraightLineIsOneSegment) {
  Human& h = Walker(10, 10);
  Plan(14, 13);
  EXPECT_EQ(Entries(h), (std::vector<RowCol>{{14, 13}, {14, 13}, {10, 10}}));
  EXPECT_EQ(h.PathEnd, 2);
}

TEST_F(PathsTest, CorridorRecordsOnlyItsTurn) {
  // Row 5 from column 4 to 10, then column 10 down to row 11: the screen
  // line from the fighter is closed at once, so the way follows the map.
  std::vector<RowCol> corridor;
  for (int c = 4; c <= 10; ++c) corridor.push_back({5, c});
  for (int r = 6; r <= 11; ++r) corridor.push_back({r, 10});
  OnlyCells(corridor);
  Human& h = Walker(5, 4);
  Plan(11, 10);
  EXPECT_EQ(Entries(h), (std::vector<RowCol>{{11, 10}, {5, 10}, {5, 4}}));
  EXPECT_EQ(h.PathEnd, 2);
}

TEST_F(PathsTest, FirstLowerCandidateWinsPreviousDirectionFirst) {
  // From (12, 14) (value 6 on an open field around (10, 10)) the cells
  // (12, 13) and (11, 14) are both lower; (11, 14) is made the lowest.
  TQo_Fight& f = *fight;
  Human& h = Walker(10, 10);
  struct Case {
    uint8_t step;  // the direction the way came with
    RowCol first;  // the first entry recorded
  } cases[] = {
      // Came with step 3: 3 is not lower, then 1, 2: (12, 13) is taken,
      // not the lowest (11, 14); the turn is recorded at (12, 14).
      {3, {12, 14}},
      // Came with step 4: (11, 14) comes first; from there no cell is
      // lower (its value was lowered by hand), so the way stops there.
      {4, {11, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.step});
    f.BuildMoveRangeMap(10, 10, 1, 13, 0);
    ASSERT_EQ(f.MoveValueAt(12, 14), 6);
    f.MoveValueAt(11, 14) = 2;
    h.Path.fill({});
    h.PathCount = 1;
    h.PathEnd = 0;
    f.PlanFighterMove(c.step, 12, 14, 10, 10, 1, 1);
    ASSERT_GE(h.PathCount, 2);
    EXPECT_EQ(RowCol(h.Path[1].Row, h.Path[1].Col), c.first);
  }
  // The first case goes on straight to (12, 10), turns there and reaches
  // the fighter from (11, 10).
  EXPECT_EQ(Entries(h).size(), 2u);
  f.BuildMoveRangeMap(10, 10, 1, 13, 0);
  h.PathCount = 1;
  f.PlanFighterMove(3, 12, 14, 10, 10, 1, 1);
  EXPECT_EQ(Entries(h), (std::vector<RowCol>{{0, 0}, {12, 14}, {12, 10}, {10, 10}}));
  EXPECT_EQ(h.PathEnd, 3);
}

TEST_F(PathsTest, NewPlanForgetsTheLastOneWhenNoStepIsPossible) {
  TQo_Fight& f = *fight;
  Human& h = Walker(10, 10);
  for (auto& e : h.Path) e = {7, 7};
  h.PathEnd = 6;
  h.PathCount = 8;
  // The destination and its neighbours are outside the field's usable part.
  for (const RowCol& c : std::vector<RowCol>{{20, 20}, {19, 20}, {21, 20}, {20, 19}, {20, 21}})
    f.Grid(c.first, c.second).Usable = 0;
  Plan(20, 20);
  EXPECT_EQ(h.PathCount, 1);
  EXPECT_EQ(h.PathEnd, 0);
  EXPECT_EQ(h.Path[0].Row, 20);
  EXPECT_EQ(h.Path[0].Col, 20);
  for (size_t i = 1; i < h.Path.size(); ++i) {
    EXPECT_EQ(h.Path[i].Row, 0) << i;
    EXPECT_EQ(h.Path[i].Col, 0) << i;
  }
}

TEST_F(PathsTest, LongWindingWayIsCutAfterSevenEntries) {
  // A staircase: one cell right, one down, twelve times.
  std::vector<RowCol> stairs{{10, 10}};
  for (int i = 0; i < 6; ++i) {
    stairs.push_back({10 + i, 11 + i});
    stairs.push_back({11 + i, 11 + i});
  }
  OnlyCells(stairs);
  Human& h = Walker(10, 10);
  Plan(16, 16);
  EXPECT_EQ(h.PathCount, 7);
  EXPECT_EQ(h.PathEnd, 0);
  for (const RowCol& e : Entries(h)) EXPECT_NE(e, RowCol(10, 10));
}

TEST_F(PathsTest, CellsBeyondTheLastLineAreNotUsable) {
  Field(250);
  TQo_Fight& f = *fight;
  Human& h = Walker(250, 240);
  f.BuildMoveRangeMap(250, 240, 1, 13, 0);
  // A walk that came moving to higher columns: its first candidate would be
  // column 251.
  h.PathCount = 1;
  ASSERT_NO_THROW(f.PlanFighterMove(1, 250, 250, 250, 240, 1, 1));
  ASSERT_EQ(h.PathCount, 3);
  EXPECT_EQ(h.Path[1].Col, 250);  // the turn onto column - 1 is recorded
  EXPECT_EQ(h.Path[2].Col, 240);
  EXPECT_EQ(h.PathEnd, 2);
  // Straight-way probes beyond the field are closed, never read.
  uint8_t cr = 0, cc = 0;
  EXPECT_NO_THROW(Qo_ChipUnit::StraightWayIsOpen(f, 250, 250, 250, 200, 1, cr, cc));
}

TEST_F(PathsTest, StraightWayCutCellIsTheLastFreeProbe) {
  TQo_Fight& f = *fight;
  f.BuildMoveRangeMap(10, 10, 1, 13, 0);
  uint8_t cr = 9, cc = 9;
  EXPECT_TRUE(Qo_ChipUnit::StraightWayIsOpen(f, 10, 14, 10, 10, 1, cr, cc));
  // A closed cell on the row between: the cut lies on the fighter's side.
  f.MoveValueAt(10, 12) = 99;
  EXPECT_FALSE(Qo_ChipUnit::StraightWayIsOpen(f, 10, 14, 10, 10, 1, cr, cc));
  EXPECT_EQ(cr, 10);
  EXPECT_TRUE(cc == 10 || cc == 11) << int{cc};
  // Cells more than about ten steps away count as closed too.
  f.BuildMoveRangeMap(10, 10, 1, 13, 0);
  EXPECT_FALSE(Qo_ChipUnit::StraightWayIsOpen(f, 10, 23, 10, 10, 1, cr, cc));
}

// An obstacle the move map does not reach keeps an old low value: the
// straight way through it is still closed (found by fuzzing: a fighter was
// sent straight across an unusable cell).
TEST_F(PathsTest, StraightWayIsClosedByAnUnusableCellBeyondTheMap) {
  TQo_Fight& f = *fight;
  uint8_t cr = 0, cc = 0;
  ASSERT_EQ(f.MoveValueAt(10, 12), 0);  // no map built: every value is low
  EXPECT_TRUE(Qo_ChipUnit::StraightWayIsOpen(f, 10, 14, 10, 10, 1, cr, cc));
  f.Grid(10, 12).Usable = 0;
  EXPECT_FALSE(Qo_ChipUnit::StraightWayIsOpen(f, 10, 14, 10, 10, 1, cr, cc));
  // The plan then goes round it instead of taking the straight line.
  Human& h = Walker(10, 10);
  f.PlanFighterMove(0, 10, 14, h.Row, h.Col, 1, 1);
  const std::vector<RowCol> path = Entries(h);
  EXPECT_NE(path, (std::vector<RowCol>{{10, 14}, {10, 14}, {10, 10}}));
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    auto [r, c] = path[i];
    const auto [r2, c2] = path[i + 1];
    if (r != r2 && c != c2) continue;
    for (;; r += (r2 > r) - (r2 < r), c += (c2 > c) - (c2 < c)) {
      EXPECT_NE(RowCol(r, c), RowCol(10, 12)) << "entry " << i;
      if (r == r2 && c == c2) break;
    }
  }
}

// The 32-bit step against the 64-bit one: every goal within 200 pixels on
// both axes (every ratio of the distances up to there), then random
// positions up to 2^24 apart, some with a distance an exact multiple of the
// other's plus 1.
TEST_F(PathsTest, TheStepIn32BitsIsTheStep) {
  auto same = [](int32_t x, int32_t y, int32_t gx, int32_t gy) {
    int64_t wx = x, wy = y;
    Qo_ChipUnit::StepPointToward(wx, wy, gx, gy);
    Qo_ChipUnit::StepPointToward32(x, y, gx, gy);
    return wx == x && wy == y;
  };
  for (int32_t gx = -200; gx <= 200; ++gx)
    for (int32_t gy = -200; gy <= 200; ++gy) ASSERT_TRUE(same(1000, -1000, 1000 + gx, -1000 + gy)) << gx << "," << gy;
  std::mt19937 rng(48);
  const int32_t bound = 1 << 24;
  auto coordinate = [&] { return static_cast<int32_t>(rng() % (2u * bound + 1)) - bound; };
  for (int32_t i = 0; i < 200000; ++i) {
    int32_t x = coordinate(), y = coordinate(), gx = coordinate(), gy = coordinate();
    if (i % 2) {
      // Distances d and k (d + 1) + e for k of 1..9, e of -1..1.
      const int32_t d = static_cast<int32_t>(rng() % 100000);
      const int32_t far = std::min<int32_t>(static_cast<int32_t>(1 + rng() % 9) * (d + 1) + static_cast<int32_t>(rng() % 3) - 1,
                                            bound);
      x = static_cast<int32_t>(rng() % 1000), y = static_cast<int32_t>(rng() % 1000);
      gx = x + (rng() % 2 ? d : -d);
      gy = y + (rng() % 2 ? far : -far);
      if (rng() % 2) std::swap(gx, gy), std::swap(x, y);
    }
    ASSERT_TRUE(same(x, y, gx, gy)) << x << "," << y << " -> " << gx << "," << gy;
  }
}

// The straight-way walk taken literally: a 64-bit point stepped toward the
// end cell, three probes per step converted to cells, each tested in turn.
bool LiteralStraightWay(const TQo_Fight& f, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2, uint8_t& cutRow,
                        uint8_t& cutCol) {
  const CellRecord& from = f.CellAt(row2, col2);
  const CellRecord& to = f.CellAt(row1, col1);
  int64_t px = from.CellPixelX, py = from.CellPixelY;
  const int64_t qx = to.CellPixelX, qy = to.CellPixelY;
  int32_t prevRow = 0, prevCol = 0;
  cutRow = 0;
  cutCol = 0;
  for (int32_t pass = 0; pass < 801; ++pass) {
    Qo_ChipUnit::StepPointToward(px, py, qx, qy);
    for (const int32_t o : {-8, 0, 8}) {
      cutRow = static_cast<uint8_t>(prevRow);
      cutCol = static_cast<uint8_t>(prevCol);
      int32_t pr = 0, pc = 0;
      DiamondGrid::DiamondCellOfPointByEstimate(
          pr, pc, static_cast<int32_t>(std::clamp<int64_t>(px + 48 + o, INT32_MIN, INT32_MAX)),
          static_cast<int32_t>(std::clamp<int64_t>(py + 16 + o, INT32_MIN, INT32_MAX)), f.ViewOriginX, f.ViewOriginY,
          f.FieldWidth, f.FieldHeight);
      const bool end = (pr == row1 && pc == col1) || (pr == row2 && pc == col2);
      if (!end && (pr > f.GridSize || pc > f.GridSize || !f.CellUsable(pr, pc) || f.MoveValueAt(pr, pc) > 10))
        return false;
      prevRow = pr, prevCol = pc;
    }
    if (std::llabs(px - qx) <= 10 && std::llabs(py - qy) <= 10) break;
  }
  return true;
}

// The straight-way test against the literal walk over random lines: fields
// of several sizes and view placements, obstacles and high values strewn
// about, end cells anywhere (the far ones: many steps, every step size),
// and end cells whose pixel positions lie beyond 32 bits' comfort.
TEST_F(PathsTest, StraightWayFindsWhatTheLiteralWalkFinds) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(48);
  auto draw = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
  const int32_t sizes[] = {8, 30, 120, 250};
  for (int32_t round = 0; round < 40; ++round) {
    const int32_t size = sizes[round % 4];
    Field(size);
    // A view scrolled anywhere, and some of the field's cell positions
    // computed before the scroll (as the battle does between frames).
    f.ViewOriginX = draw(4001) - 2000;
    f.ViewOriginY = draw(4001) - 2000;
    const int32_t holes = draw(4) == 0 ? 0 : 1 + draw(30);
    for (int32_t r = 0; r <= size; ++r)
      for (int32_t c = 0; c <= size; ++c) {
        f.Grid(r, c).Usable = draw(100) >= holes;
        f.MoveValueAt(r, c) = static_cast<uint16_t>(draw(100) < holes ? 11 + draw(90) : draw(11));
      }
    for (int32_t line = 0; line < 60; ++line) {
      const int32_t reach = draw(3) == 0 ? size + 1 : std::min(size + 1, 12);
      const auto cell = [&](int32_t r0, int32_t c0) {
        return std::pair<uint8_t, uint8_t>(
            static_cast<uint8_t>(std::clamp(r0 + draw(2 * reach + 1) - reach, 0, size)),
            static_cast<uint8_t>(std::clamp(c0 + draw(2 * reach + 1) - reach, 0, size)));
      };
      const auto [r2, c2] = cell(draw(size + 1), draw(size + 1));
      const auto [r1, c1] = cell(r2, c2);
      CellRecord& far = f.CellAt(r1, c1);
      const int32_t savedX = far.CellPixelX, savedY = far.CellPixelY;
      if (line % 20 == 19) {
        far.CellPixelX = draw(2) ? INT32_MAX - draw(100) : (1 << 24) + draw(3);
        far.CellPixelY = draw(2) ? INT32_MIN + draw(100) : -(1 << 24) - draw(3);
      }
      uint8_t cutRow = 77, cutCol = 77, wantRow = 99, wantCol = 99;
      const bool want = LiteralStraightWay(f, r1, c1, r2, c2, wantRow, wantCol);
      SCOPED_TRACE(testing::Message() << "round " << round << " line " << line << " from (" << int{r2} << ","
                                      << int{c2} << ") to (" << int{r1} << "," << int{c1} << ")");
      EXPECT_EQ(Qo_ChipUnit::StraightWayIsOpen(f, r1, c1, r2, c2, 1, cutRow, cutCol), want);
      EXPECT_EQ(cutRow, wantRow);
      EXPECT_EQ(cutCol, wantCol);
      far.CellPixelX = savedX;
      far.CellPixelY = savedY;
    }
  }
}

TEST_F(PathsTest, FollowingTurnsOnlyWithinTenPixelsOfTheWaypoint) {
  TQo_Fight& f = *fight;
  Human& h = Walker(10, 10);
  h.Path[0] = {14, 12};  // (row 12, col 14)
  h.Path[1] = {10, 12};
  h.Path[2] = {10, 10};
  h.PathEnd = 1;
  const CellRecord& way = f.CellAt(12, 10);
  const int wx = way.CellPixelX - 81 - f.ViewOriginX, wy = way.CellPixelY - 91 - f.ViewOriginY;
  struct Case {
    int dx, dy;
    bool turns;
  } cases[] = {{11, 0, false}, {0, -11, false}, {10, -10, true}, {-10, 10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx * 100 + c.dy);
    h.PathEnd = 1;
    h.Direction = 0;
    h.PixelX = wx + c.dx;
    h.PixelY = wy + c.dy;
    Qo_ChipUnit::AdvanceAlongPath(f, 1, 1);
    EXPECT_EQ(h.WaypointX, wx);
    EXPECT_EQ(h.WaypointY, wy);
    EXPECT_EQ(h.PathEnd, c.turns ? 0 : 1);
    if (c.turns) {
      const CellRecord& next = f.CellAt(12, 14);
      EXPECT_EQ(h.Direction, TQo_Fight::DirectionTo(next.CellPixelX, next.CellPixelY, way.CellPixelX, way.CellPixelY, 0));
      EXPECT_NE(h.Direction, 0);
    }
  }
  // At the last entry the walk is over: nothing changes.
  h.PathEnd = 0;
  h.PixelX = f.CellAt(12, 14).CellPixelX - 81;
  h.PixelY = f.CellAt(12, 14).CellPixelY - 91;
  Qo_ChipUnit::AdvanceAlongPath(f, 1, 1);
  EXPECT_EQ(h.PathEnd, 0);
}

TEST_F(PathsTest, EmptyOrUnusableWaypointFallsBackToTheOwnCell) {
  TQo_Fight& f = *fight;
  Human& h = Walker(10, 10);
  h.PixelX = h.PixelY = -5000;
  struct Case {
    Human::PathStep entry;
    bool usable;
  } cases[] = {{{0, 0}, true}, {{15, 15}, false}};
  for (const auto& c : cases) {
    h.Path[3] = c.entry;
    f.Grid(c.entry.Row, c.entry.Col).Usable = c.usable;
    h.PathEnd = 3;
    Qo_ChipUnit::AdvanceAlongPath(f, 1, 1);
    EXPECT_EQ(h.PathEnd, 0);
    EXPECT_EQ(h.Path[0].Row, 10);
    EXPECT_EQ(h.Path[0].Col, 10);
    EXPECT_EQ(h.WaypointX, f.CellAt(10, 10).CellPixelX - 81);
    f.Grid(c.entry.Row, c.entry.Col).Usable = 1;
  }
}

TEST_F(PathsTest, StepCellInDirection) {
  TQo_Fight& f = *fight;
  f.Grid(0, 5).Usable = 0;
  f.Grid(4, 0).Usable = 0;
  f.Grid(5, 1).Usable = 0;
  struct Case {
    uint8_t dir, row, col;
    int toRow, toCol;
  } cases[] = {
      {0, 5, 5, 6, 6},   {1, 5, 5, 5, 6},  {2, 5, 5, 4, 6}, {3, 5, 5, 4, 5}, {4, 5, 5, 4, 4},
      {5, 5, 5, 5, 4},   {6, 5, 5, 6, 4},  {7, 5, 5, 6, 5},
      {3, 0, 7, 0, 7},    // row 0 stays in row 0
      {3, 0, 5, 1, 5},    // ... and when that cell is unusable the opposite step
      {3, 1, 5, 2, 5},    // (0, 5) unusable: opposite step from (1, 5)
      {5, 4, 1, 4, 2},    // (4, 0) unusable: one column the other way
      {4, 30, 0, 29, 0},  // the column is held at 0 and the cell is usable
      {1, 5, 0, 5, 0},      // (5, 1) unusable and the opposite step off the field: the cell stays
      {0, 30, 30, 29, 29},  // (31, 31) lies off the field: the opposite step
      {8, 5, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.dir} << " from " << int{c.row} << "," << int{c.col});
    uint8_t r = c.row, col = c.col;
    Qo_ChipUnit::StepCellInDirection(f, c.dir, r, col);
    EXPECT_EQ(r, c.toRow);
    EXPECT_EQ(col, c.toCol);
  }
}

TEST_F(PathsTest, FindOpenCellInReach) {
  TQo_Fight& f = *fight;
  Human& n = f.Npcs[3];
  n.Row = 10, n.Col = 10, n.MoveRange = 2;
  for (int r = 0; r <= 30; ++r)
    for (int c = 0; c <= 30; ++c) f.MoveValueAt(r, c) = 50;
  // The lowest cell wins; a later equal one replaces it.
  f.MoveValueAt(9, 9) = 5;
  f.MoveValueAt(11, 12) = 5;
  uint8_t r = 77, c = 77;
  Qo_ChipUnit::FindOpenCellInReach(f, 3, r, c);
  EXPECT_EQ(r, 11);
  EXPECT_EQ(c, 12);
  // A closed neighbour (any of the eight) disqualifies a cell.
  f.MoveValueAt(12, 11) = 99;
  Qo_ChipUnit::FindOpenCellInReach(f, 3, r, c);
  EXPECT_EQ(r, 9);
  EXPECT_EQ(c, 9);
  // Nothing free: (0, 0).
  for (int rr = 0; rr <= 30; ++rr)
    for (int cc = 0; cc <= 30; ++cc) f.MoveValueAt(rr, cc) = 99;
  Qo_ChipUnit::FindOpenCellInReach(f, 3, r, c);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
  // At the corner the neighbours in row and column -1 are not tested.
  for (int rr = 0; rr <= 30; ++rr)
    for (int cc = 0; cc <= 30; ++cc) f.MoveValueAt(rr, cc) = 50;
  n.Row = 0, n.Col = 0, n.MoveRange = 0;
  r = c = 9;
  Qo_ChipUnit::FindOpenCellInReach(f, 3, r, c);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
  // At the far edge the cells beyond the field are never built: they count
  // as open, so the last row and column are found like any other.
  ASSERT_EQ(f.GridSize, 30);
  n.Row = 30, n.Col = 29, n.MoveRange = 1;
  Qo_ChipUnit::FindOpenCellInReach(f, 3, r, c);
  EXPECT_EQ(r, 30);
  EXPECT_EQ(c, 30);
  // A closed cell beyond the field still disqualifies its neighbour.
  f.MoveValueAt(31, 31) = 99;
  Qo_ChipUnit::FindOpenCellInReach(f, 3, r, c);
  EXPECT_EQ(r, 30);
  EXPECT_EQ(c, 29);
  // On the largest field the neighbours past row and column 250 lie outside
  // the map: the corner cell is not free, and nothing is raised.
  f.GridSize = 250;
  for (int rr = 249; rr <= 250; ++rr)
    for (int cc = 249; cc <= 250; ++cc) {
      f.Grid(rr, cc).Usable = 1;
      f.MoveValueAt(rr, cc) = 50;
    }
  n.Row = 250, n.Col = 250, n.MoveRange = 0;
  r = c = 9;
  EXPECT_NO_THROW(Qo_ChipUnit::FindOpenCellInReach(f, 3, r, c));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
}

// A fighter that the server moves (received 0xD3 for a side-1 fighter,
// 0xD4 for a side-2 one) walks the way planned from its cell: along the
// corridor, turning at its corner, not through the closed cells.
TEST_F(PathsTest, AFighterTheServerMovesWalksItsPlannedWay) {
  std::vector<RowCol> corridor;
  for (int c = 4; c <= 10; ++c) corridor.push_back({5, c});
  for (int r = 6; r <= 11; ++r) corridor.push_back({r, 10});
  OnlyCells(corridor);
  TQo_Fight& f = *fight;
  test_support::ScopedGlobal battle(QoFight, fight.get());
  Human& mate = Walker(5, 4);
  mate.CharId = mate.KindId = 6001;
  Human& wolf = f.Npcs[2];
  wolf.Present = 1;
  wolf.Camp = 2;
  wolf.MoveRange = 13;
  wolf.KindId = 40001;
  wolf.CharId = 100240001;
  wolf.Row = 5, wolf.Col = 4;  // the mate's cell, left before the wolf walks
  f.RecountSides();
  const std::string id = std::string("\x71\x17\x00\x00", 4);  // 6001
  ProcessBattleMessage(0xD3, id + std::string("\x0B\x0A", 2));
  EXPECT_EQ(Entries(mate), (std::vector<RowCol>{{11, 10}, {5, 10}, {5, 4}}));
  EXPECT_EQ(mate.PathEnd, 2);
  EXPECT_EQ(RowCol(mate.Row, mate.Col), RowCol(11, 10));
  const std::string wolfId = std::string("\x81\x8A\xF9\x05", 4);  // 100240001
  ProcessBattleMessage(0xD4, wolfId + std::string("\x08\x0A", 2));
  const std::vector<RowCol> way = Entries(wolf);
  ASSERT_EQ(way.size(), 3u);
  EXPECT_EQ(way[0], RowCol(8, 10));
  EXPECT_EQ(way[1], RowCol(5, 10));  // the corner
  EXPECT_EQ(way[2].first, 5);       // back on the wolf's row
  EXPECT_EQ(wolf.PathEnd, 2);
}

}  // namespace paths_test
