/*
 * Checks how a battle grid keeps the influence of each camp on its cells, then a few queries about
 * the screen, commands, the camp count and bags. Each test gets a new fight with a field of 40 on
 * top of the base fixture's own set-up, writes cells or calls the raise and lower methods, and
 * reads the values back. Whole footprints are compared as sets of cells, so a missing cell fails
 * as surely as a stray one. The loops over shapes and over high camps build another fight per
 * round, which keeps influence from carrying over.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "battle_fixture.h"

namespace grid_test {

using Cells = std::set<std::pair<int, int>>;

// The cells whose influence of the camp is not 0.
Cells Touched(const TQo_Fight& f, uint8_t camp) {
  Cells out;
  // Starting at -1 makes influence written just off the top or left edge show up in the set
  // instead of going unnoticed.
  for (int r = -1; r <= 250; ++r)
    for (int c = -1; c <= 250; ++c)
      if (f.InfluenceAt(r, c)[camp] != 0) out.insert({r, c});
  return out;
}

class GridTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    fight = std::make_unique<TQo_Fight>();
    MakeField(*fight, 40);
  }
  std::unique_ptr<TQo_Fight> fight;
};

TEST_F(GridTest, OneCellValuesStopAtZeroAndAt65535) {
  TQo_Fight& f = *fight;
  f.InfluenceAt(5, 5)[2] = 50;
  f.LowerCellScore(1, 2, 5, 5, 99);
  EXPECT_EQ(f.InfluenceAt(5, 5)[2], 0);
  // 65500 + 99 is 65599, which in 16 bits would wrap round to 63; the value has to stop at 65535.
  f.InfluenceAt(5, 5)[2] = 65500;
  f.RaiseCellScore(1, 2, 5, 5, 99);
  EXPECT_EQ(f.InfluenceAt(5, 5)[2], 65535);
}

TEST_F(GridTest, ModesCampEntryCellsAndUnusableCells) {
  TQo_Fight& f = *fight;
  f.Grid(6, 6).CampZone = 1;
  // Mode 1 changes both kinds of cell, mode 0 passes over the camp's entry cell, and mode 2
  // changes neither.
  const struct {
    uint8_t mode;
    bool entry;
    int raised;   // value after raising 10 by 5
    int lowered;  // value after lowering 10 by 5
  } cases[] = {{1, false, 15, 5}, {1, true, 15, 5}, {0, false, 15, 5}, {0, true, 10, 10}, {2, false, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.mode} * 10 + c.entry);
    const int col = c.entry ? 6 : 7;
    f.InfluenceAt(6, col)[1] = 10;
    f.RaiseCellScore(c.mode, 1, 6, col, 5);
    EXPECT_EQ(f.InfluenceAt(6, col)[1], c.raised);
    // Lowering starts from 10 again, so its result does not depend on the raise before it.
    f.InfluenceAt(6, col)[1] = 10;
    f.LowerCellScore(c.mode, 1, 6, col, 5);
    EXPECT_EQ(f.InfluenceAt(6, col)[1], c.lowered);
  }
  // Lowering skips a cell that is not part of the field; raising does not.
  f.Grid(8, 8).Usable = 0;
  f.InfluenceAt(8, 8)[1] = 10;
  f.LowerCellScore(1, 1, 8, 8, 5);
  EXPECT_EQ(f.InfluenceAt(8, 8)[1], 10);
  f.RaiseCellScore(1, 1, 8, 8, 5);
  EXPECT_EQ(f.InfluenceAt(8, 8)[1], 15);
}

TEST_F(GridTest, CellsOffTheGridAreLeftAlone) {
  TQo_Fight& f = *fight;
  for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {251, 0}, {0, 300}}) {
    EXPECT_NO_THROW(f.RaiseCellScore(1, 1, r, c, 5));
    EXPECT_NO_THROW(f.LowerCellScore(1, 1, r, c, 5));
    EXPECT_EQ(f.CellOnScreen(r, c), 0);
    EXPECT_FALSE(f.CellUsable(r, c));
  }
  EXPECT_NO_THROW(f.RaiseCellScore(1, 255, 3, 3, 5));  // no camp 255
  EXPECT_TRUE(Touched(f, 1).empty());
  EXPECT_TRUE(f.CellUsable(40, 40));
  EXPECT_FALSE(f.CellUsable(41, 40));  // beyond GridSize
}

TEST_F(GridTest, InfluenceShapesAtTheGridEdges) {
  // The 3 by 3 shape reaches from its cell towards lower rows and columns: (5, 5) covers rows and
  // columns 3 to 5. On row 1 the row at -1 drops out and six cells remain; on row 2 only (0, 3) is
  // missing.
  const struct {
    const char* what;
    int r, c;
    uint8_t shape;
    Cells cells;
  } cases[] = {
      {"one cell in the corner", 0, 0, 1, {{0, 0}, {1, 0}, {0, 1}}},
      {"one cell inside", 5, 5, 0, {{5, 5}, {4, 5}, {5, 4}, {6, 5}, {5, 6}}},
      {"2 by 2 at the top", 0, 3, 4, {{0, 3}, {0, 2}}},
      {"3 by 3 on row 1", 1, 5, 3, {{1, 5}, {0, 5}, {1, 4}, {0, 4}, {1, 3}, {0, 3}}},
      {"3 by 3 on row 2 leaves the corner out", 2, 5, 3,
       {{2, 5}, {1, 5}, {2, 4}, {1, 4}, {0, 4}, {0, 5}, {1, 3}, {2, 3}}},
      {"3 by 3 inside", 5, 5, 3, {{5, 5}, {4, 5}, {5, 4}, {4, 4}, {3, 4}, {3, 5}, {4, 3}, {5, 3}, {3, 3}}},
      {"shape 5 outside a zone battle is one cell", 5, 5, 5, {{5, 5}, {4, 5}, {5, 4}, {6, 5}, {5, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fight = std::make_unique<TQo_Fight>();
    MakeField(*fight, 40);
    fight->RaiseCellScores2(1, c.r, c.c, 3, c.shape);
    EXPECT_EQ(Touched(*fight, 3), c.cells);
    EXPECT_EQ(fight->InfluenceAt(c.r, c.c)[3], 99);
    fight->LowerCellScores1(1, c.r, c.c, 3, c.shape);
    EXPECT_TRUE(Touched(*fight, 3).empty());
  }
}

TEST_F(GridTest, ShapeFiveCountsInZoneBattles) {
  TQo_Fight& f = *fight;
  f.BattleMode = 11;
  f.RaiseCellScores2(1, 1, 5, 2, 5);
  EXPECT_EQ(Touched(f, 2), (Cells{{1, 5}, {0, 5}, {1, 4}, {0, 4}}));
  // Mode 11 gives shape 5 three rows by two columns, here rows 7 to 9 and columns 8 to 9. At (1,
  // 5) above, row -1 falls away and four cells are left. Camp 4 is used because camp 2's influence
  // is still on this fight.
  f.RaiseCellScores2(1, 9, 9, 4, 5);
  EXPECT_EQ(Touched(f, 4), (Cells{{9, 9}, {8, 9}, {9, 8}, {8, 8}, {7, 8}, {7, 9}}));
  EXPECT_EQ(f.InfluenceAt(8, 9)[4], 99);
}

// Camp numbers come from the server as bytes: a high camp's influence is
// kept, lowered and counted as a low camp's is.
TEST_F(GridTest, HighCampNumbersPressTheirCellsLikeLowOnes) {
  // 7 and 8 lie on either side of the first index that InfluenceAt refuses, 131 would be negative
  // as a signed byte, and 254 is the last number before 255, which has no influence.
  for (const uint8_t camp : {uint8_t{7}, uint8_t{8}, uint8_t{131}, uint8_t{254}}) {
    SCOPED_TRACE(int{camp});
    fight = std::make_unique<TQo_Fight>();
    MakeField(*fight, 40);
    TQo_Fight& f = *fight;
    f.RaiseCellScores2(1, 5, 5, camp, 0);
    f.RaiseCellScores2(1, 5, 7, camp, 0);
    EXPECT_EQ(f.CampInfluence(5, 5, camp), 99);
    EXPECT_EQ(f.CampInfluence(5, 6, camp), 2);  // beside both fighters
    EXPECT_EQ(f.CampInfluence(4, 5, camp), 1);
    // The number just below must stay at 0, which shows that the influence did not land on a
    // neighbouring camp.
    EXPECT_EQ(f.CampInfluence(5, 5, static_cast<uint8_t>(camp - 1)), 0);
    f.InfluenceAt(5, 6)[1] = 3;
    // The sum runs over the camps up to the battle's camp count.
    f.CampCount = static_cast<uint8_t>(camp - 1);
    EXPECT_EQ(f.CampsInfluence(5, 6), 3);
    f.CampCount = camp;
    // Camp 1's 3 and the high camp's 2 make 5; with the count one lower, only the 3 was summed.
    EXPECT_EQ(f.CampsInfluence(5, 6), 5);
    // A mover of camp 1 pays the high camp's pressure, a mover of the high camp the other's.
    f.BuildMoveRangeMap(5, 4, 1, 5, 0);
    EXPECT_EQ(f.MoveValueAt(4, 5), 2 + 1);
    f.BuildMoveRangeMap(5, 4, camp, 5, 0);
    // Only camp 1's 3 counts here; the mover's own influence of 2 on the same cell is left out.
    EXPECT_EQ(f.PressureAt(5, 6).PressureAgainst, 3);
    f.LowerCellScores1(1, 5, 5, camp, 0);
    f.LowerCellScores1(1, 5, 7, camp, 0);
    EXPECT_EQ(f.CampInfluence(5, 5, camp), 0);
    EXPECT_EQ(f.CampInfluence(5, 6, camp), 0);
  }
}

TEST_F(GridTest, CampTwoHundredFiftyFiveHasNoInfluence) {
  TQo_Fight& f = *fight;
  // A uint8_t counter running up to and including 255 would never end, so this count also checks
  // that the sum finishes.
  f.CampCount = 255;
  f.RaiseCellScores2(1, 5, 5, 255, 0);
  EXPECT_EQ(f.CampInfluence(5, 5, 255), 0);
  EXPECT_EQ(f.CampsInfluence(5, 5), 0);
  // Reading camp 255 by value gives 0, but asking for a reference to it throws.
  EXPECT_THROW(f.CampInfluenceRef(5, 5, 255), std::out_of_range);
  EXPECT_THROW(f.CampInfluence(251, 5, 1), std::out_of_range);
  EXPECT_THROW(f.CampInfluence(5, 251, 200), std::out_of_range);
  EXPECT_THROW(f.InfluenceAt(5, 5)[8], std::out_of_range);  // kept apart from the cell
}

TEST_F(GridTest, OnScreenBoundsAndDistance) {
  TQo_Fight& f = *fight;
  const struct {
    int x, y;
    uint8_t on;
  } cases[] = {{899, 0, 1}, {900, 0, 0}, {-96, -32, 1}, {-97, 0, 0}, {0, 699, 1}, {0, 700, 0}};
  // The limits are inclusive: x = 899 and y = 699 are still on the screen, one more is not, and x
  // may go down to -96. The answer is also stored in the cell's OnScreen.
  for (const auto& c : cases) {
    f.CellAt(3, 4).CellPixelX = c.x;
    f.CellAt(3, 4).CellPixelY = c.y;
    EXPECT_EQ(f.CellOnScreen(3, 4), c.on) << c.x << "," << c.y;
    EXPECT_EQ(f.CellAt(3, 4).OnScreen, c.on);
  }
  EXPECT_TRUE(TQo_Fight::PointNearScreen(-200, 799));
  EXPECT_FALSE(TQo_Fight::PointNearScreen(1000, 0));
  // Rows and columns add up: |2 - 5| + |9 - 4| = 3 + 5 = 8.
  EXPECT_EQ(TQo_Fight::CellDistance(2, 9, 5, 4), 8);
}

TEST_F(GridTest, CommandAimAndCampCount) {
  TQo_Fight& f = *fight;
  const struct {
    uint8_t kind, sub;
    bool own;
  } cases[] = {{6, 0, true}, {17, 1, true}, {17, 3, true}, {17, 4, false}, {3, 1, false}};
  for (const auto& c : cases) {
    f.CurCommand.Kind = c.kind;
    f.CurCommand.SubKind = c.sub;
    EXPECT_EQ(f.CommandTargetsOwnCamp(), c.own) << int{c.kind} << "/" << int{c.sub};
  }
  f.RaiseCampCount(3);
  // A smaller number must not pull the count back down from 3.
  f.RaiseCampCount(2);
  EXPECT_EQ(f.CampCount, 3);
}

TEST_F(GridTest, EscortTokenOnlyForTheRobberCarryingIt) {
  TQo_Fight& f = *fight;
  role.Bags[4][2].ItemId = 51323;
  // Three used slots cover indexes 0 to 2, so the item in slot 2 is just inside.
  role.UsedSlots[4] = 3;
  EXPECT_FALSE(f.CarriesEscortToken());
  f.EscortRobber = 1;
  EXPECT_TRUE(f.CarriesEscortToken());
  role.UsedSlots[4] = 2;  // the slot is beyond the used ones
  EXPECT_FALSE(f.CarriesEscortToken());
}

}  // namespace grid_test
