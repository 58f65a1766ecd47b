// The diamond grid: cell boxes, visibility, point hits and the cell under a
// point.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "scene/qo_diamondgrid.h"

namespace qo_diamondgrid_test {

using namespace DiamondGrid;

TEST(DiamondGrid, CellBoxAndCentreFollowTheOrigin) {
  struct Case {
    int32_t row, col, ox, oy, w, h, cx, cy;
  } cases[] = {
      {0, 0, 0, 0, 192, 64, 48, -16},       // box left 0, top -32
      {0, 1, 0, 0, 192, 64, 96, 0},         // a column step: 48 right, 16 down
      {1, 0, 0, 0, 192, 64, 0, 0},          // a row step: 48 left, 16 down
      {2, 3, 10, -20, 1600, 800, 810, -324},  // base (714, -420)
      {0, 0, 0, 0, 193, 65, 48, -16},       // odd sizes truncate
      {0, 0, 0, 0, -193, -65, -144, 48},    // negative sizes truncate toward zero
  };
  for (const Case& c : cases) {
    int32_t x = 0, y = 0;
    DiamondCellCenter(x, y, c.row, c.col, c.ox, c.oy, c.w, c.h);
    EXPECT_EQ(x, c.cx) << c.row << "," << c.col << " w " << c.w;
    EXPECT_EQ(y, c.cy) << c.row << "," << c.col << " w " << c.w;
  }
}

TEST(DiamondGrid, VisibilityBoundsAreHalfOpen) {
  // width 192 puts cell (0, 0)'s left at the origin x; height 0 its top at y.
  struct Case {
    int32_t ox, oy, extraRows;
    uint8_t screens;
    bool visible;
  } cases[] = {
      {1000, 0, 0, 1, false}, {999, 0, 0, 1, true},  {-296, 0, 0, 1, true}, {-297, 0, 0, 1, false},
      {0, -32, 0, 1, true},   {0, -33, 0, 1, false}, {0, 599, 0, 1, true},  {0, 600, 0, 1, false},
      {0, 1199, 0, 2, true},  {0, 1200, 0, 2, false}, {0, 1263, 2, 2, true}, {0, 1264, 2, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsDiamondCellVisible(0, 0, c.ox, c.oy, 192, 0, c.extraRows, c.screens), c.visible)
        << c.ox << "," << c.oy << " screens " << int(c.screens);
}

TEST(DiamondGrid, PointHitsOnlyTheDiamondInside) {
  // Cell (0, 0) with width 192, height 0, origin 0: box (0, 0)-(96, 32).
  struct Case {
    int32_t x, y;
    bool inside;
  } cases[] = {
      {48, 16, true},  {1, 16, true},   {0, 16, false},  // left corner at (0, 16)
      {48, 1, true},   {48, 31, true},  {48, 0, false},  // the box's edge is outside
      {95, 16, true},  {96, 16, false}, {10, 5, false},  // a box corner outside the diamond
      {24, 8, false},  {72, 24, false},                  // exactly on an edge
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPointInDiamondCell(0, 0, c.x, c.y, 0, 0, 192, 0), c.inside) << c.x << "," << c.y;
}

TEST(DiamondGrid, CellOfPointFindsTheCellOrKeepsTheEstimate) {
  // Field 1600 x 800 at origin 0: base (704, -400).
  for (int32_t r : {0, 1, 5, 40})
    for (int32_t c : {0, 2, 7, 33}) {
      int32_t cx = 0, cy = 0;
      DiamondCellCenter(cx, cy, r, c, 0, 0, 1600, 800);
      for (const auto& d : {std::pair{0, 0}, std::pair{30, 0}, std::pair{-30, 0}, std::pair{0, 10}, std::pair{0, -10}}) {
        int32_t row = -9, col = -9;
        EXPECT_TRUE(DiamondCellOfPoint(row, col, cx + d.first, cy + d.second, 0, 0, 1600, 800))
            << r << "," << c << " +" << d.first << "," << d.second;
        EXPECT_EQ(row, r);
        EXPECT_EQ(col, c);
      }
    }
  // On the line between (5, 7) and (5, 8): no cell holds it.
  int32_t cx = 0, cy = 0;
  DiamondCellCenter(cx, cy, 5, 7, 0, 0, 1600, 800);
  int32_t row = 0, col = 0;
  EXPECT_FALSE(DiamondCellOfPoint(row, col, cx + 24, cy + 8, 0, 0, 1600, 800));
  // Above the grid: clamped to row or column 0 and false.
  EXPECT_FALSE(DiamondCellOfPoint(row, col, 704 + 48, -400 - 200, 0, 0, 1600, 800));
  EXPECT_TRUE(row == 0 || col == 0);
  EXPECT_GE(row, 0);
  EXPECT_GE(col, 0);
  // Far away points stay inside the numbers.
  EXPECT_FALSE(DiamondCellOfPoint(row, col, 2000000000, -2000000000, 0, 0, 1600, 800));
}

// The direct computation gives the long way's row, column and answer:
// inside cells, on every kind of edge and corner, above and left of the
// grid, near and beyond the lines where the long way clamps its estimate.
TEST(DiamondGrid, CellOfPointGivesTheAnswerOfTheLongWay) {
  struct Place {
    int32_t ox, oy, w, h;
  } places[] = {
      {0, 0, 1600, 800}, {0, 0, 24000, 4000}, {-37, 91, 193, 65}, {5000, -3000, -193, -65}, {0, 0, 0, 0},
  };
  auto same = [](int32_t x, int32_t y, const Place& p) {
    int32_t row = 77, col = 77, row2 = 77, col2 = 77;
    const bool found = DiamondCellOfPoint(row, col, x, y, p.ox, p.oy, p.w, p.h);
    const bool found2 = DiamondCellOfPointByEstimate(row2, col2, x, y, p.ox, p.oy, p.w, p.h);
    EXPECT_EQ(found, found2) << x << "," << y << " origin " << p.ox << "," << p.oy << " size " << p.w << "x" << p.h;
    EXPECT_EQ(row, row2) << x << "," << y << " origin " << p.ox << "," << p.oy << " size " << p.w << "x" << p.h;
    EXPECT_EQ(col, col2) << x << "," << y << " origin " << p.ox << "," << p.oy << " size " << p.w << "x" << p.h;
  };
  for (const Place& p : places) {
    // Every pixel around cells at the corner, inside, and by the clamp.
    for (const auto& [r, c] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{3, 17}, std::pair{250, 250},
                               std::pair{-2, 5}, std::pair{998, 998}, std::pair{999, 0}, std::pair{0, 1001},
                               std::pair{-999, 400}}) {
      int32_t left = 0, top = 0;
      DiamondCellBox(left, top, r, c, p.ox, p.oy, p.w, p.h);
      for (int32_t y = top - 16; y <= top + 48; ++y)
        for (int32_t x = left - 48; x <= left + 144; ++x) same(x, y, p);
    }
  }
  std::mt19937 rng(48);
  for (int i = 0; i < 200000; ++i) {
    const Place& p = places[rng() % std::size(places)];
    // Most points on and around the field, some anywhere at all.
    const int32_t spread = i % 10 == 0 ? INT32_MAX : i % 3 == 0 ? 200000 : 30000;
    std::uniform_int_distribution<int32_t> d(-spread, spread);
    same(d(rng), d(rng), p);
  }
  int32_t row = 0, col = 0;
  EXPECT_FALSE(DiamondCellOfPoint(row, col, INT32_MIN, INT32_MAX, 0, 0, 1600, 800));
  EXPECT_FALSE(DiamondCellOfPoint(row, col, INT32_MAX, INT32_MAX, 0, 0, 1600, 800));
}

TEST(DiamondGrid, GridLimitIsHeightOverSixteenCappedAtTheLastLine) {
  EXPECT_EQ(GridLimitOfHeight(0, 800), 50);
  EXPECT_EQ(GridLimitOfHeight(5, 15), 0);
  EXPECT_EQ(GridLimitOfHeight(0, 4015), 250);
  EXPECT_EQ(GridLimitOfHeight(0, 4095), 250);   // would be 255: beyond the grid
  EXPECT_EQ(GridLimitOfHeight(0, 60000), 250);  // would wrap in a byte
  EXPECT_EQ(GridLimitOfHeight(0, -100), 0);
}

}  // namespace qo_diamondgrid_test
