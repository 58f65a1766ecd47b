// The reach and hit-area tests by command kind and range shape.
#include <gtest/gtest.h>

#include "battle/qo_rangeunit.h"
#include "battle_fixture.h"

namespace range_shape_test {

// Fixture for the pure geometry checks: each test gets its own fight, Actor loads one fighter with
// the sizes and shape of a table row, and the range functions are then asked about single cells.
// The fighter's own row and column are not set here, because the origin is passed to those
// functions as arguments.
class RangeShapeTest : public BattleTest {
 protected:
  // The base set-up runs first, so the fight is built on whatever the base fixture has prepared.
  void SetUp() override {
    BattleTest::SetUp();
    fight = std::make_unique<TQo_Fight>();
  }
  // Loads the acting fighter and returns it for further changes. Side 1 uses player 0 and any
  // other side uses NPC 4, so callers must pass the matching slot, 0 or 4. All four fields are
  // overwritten on each call, since the rows of a table share one fight and a value left from the
  // previous row would distort the next.
  Human& Actor(int side, uint8_t reach, uint8_t area, int32_t shape, int32_t kindId = 0) {
    Human& h = side == 1 ? fight->Players[0] : fight->Npcs[4];
    h.EffectSizeA = reach;
    h.EffectSizeB = area;
    h.EffectKind = shape;
    h.KindId = kindId;
    return h;
  }
  std::unique_ptr<TQo_Fight> fight;
};

// Far enough from row and column 0 that the offsets in both tables, at most 3 back, never give a
// negative coordinate.
constexpr int kO = 20;  // the origin (20, 20)

// Asks whether a cell can be aimed at from the origin. The plain attack rows carry sizes of 9 and
// still refuse a cell two columns away, which shows that kind 2 ignores the sizes.
TEST_F(RangeShapeTest, ReachByKindAndShape) {
  struct Case {
    const char* what;
    // The command kind passed to the call; it is separate from kindId below, which is stored in
    // the fighter's KindId.
    int side, kind;
    uint8_t reach, area;
    int32_t shape, kindId;
    // Row offset first, then column: -2, 2 means the cell (18, 22).
    int dr, dc;  // the cell relative to the origin
    bool reached;
  } cases[] = {
      {"plain attack: diagonal neighbour", 1, 2, 9, 9, 0, 0, 1, 1, true},
      {"plain attack: two cells ahead", 1, 2, 9, 9, 0, 0, 0, 2, false},
      {"plain attack: the origin", 1, 2, 9, 9, 0, 0, 0, 0, true},
      {"kind 4: a diamond of the reach", 1, 4, 3, 0, 1, 0, 2, 1, true},
      {"kind 4: beyond the reach", 1, 4, 3, 0, 1, 0, 2, 2, false},
      {"kind 27 as kind 3: a cross", 1, 27, 3, 0, 1, 0, 0, 3, true},
      {"kind 27 as kind 3: off the cross", 1, 27, 3, 0, 1, 0, 1, 1, false},
      {"kind 3: a cross", 1, 3, 3, 0, 2, 0, 1, 1, false},
      {"action kind 171 is kind 17: no shape read", 1, 171, 3, 0, 1, 0, 1, 1, true},
      {"kind 201 is kind 20: a diamond", 1, 201, 3, 0, 1, 0, 1, 1, true},
      {"kind 1 (move) reaches nothing", 1, 1, 3, 0, 0, 0, 0, 1, false},
      {"shape 3: main diagonal", 1, 3, 2, 0, 3, 0, 2, 2, true},
      {"shape 3: the other diagonal", 1, 3, 2, 0, 3, 0, -2, 2, false},
      {"shape 9 with reach 0: the other diagonal's first step", 1, 3, 0, 0, 9, 0, -1, 1, true},
      {"shape 9 with reach 2: the other diagonal to 2", 1, 3, 2, 0, 9, 0, -2, 2, true},
      {"shape 9 with reach 2: not to 3", 1, 3, 2, 0, 9, 0, 3, -3, false},
      {"shape 9 with reach 4: the other diagonal to 3", 1, 3, 4, 0, 9, 0, 3, -3, true},
      {"shape 7 with reach 1: the origin", 1, 3, 1, 0, 7, 0, 0, 0, true},
      {"shape 7 with reach 1: a neighbour", 1, 3, 1, 0, 7, 0, 1, 0, true},
      {"shape 7 with reach 1: a diagonal neighbour", 1, 3, 1, 0, 7, 0, 1, 1, false},
      {"shape 7 with reach 4: the square of 2", 1, 3, 4, 0, 7, 0, 2, 2, true},
      {"shape 7 with reach 4: outside the square", 1, 3, 4, 0, 7, 0, 3, 0, false},
      {"shape 6 with reach 5: two rows away", 1, 3, 5, 0, 6, 0, 2, 1, true},
      {"shape 6 with reach 5: two columns away", 1, 3, 5, 0, 6, 0, -1, -2, true},
      {"shape 6 with reach 5: three rows straight", 1, 3, 5, 0, 6, 0, 3, 0, false},
      {"shape 6 with reach 5: beyond E = 4", 1, 3, 5, 0, 6, 0, 2, 3, false},
      {"shape 6 with reach 5: a neighbour", 1, 3, 5, 0, 6, 0, 0, 1, true},
      {"shape above 12 adds nothing", 1, 3, 5, 0, 13, 0, 0, 1, false},
      {"side 2 neighbour rule", 2, 3, 3, 1, 1, 100, 1, 1, true},
      {"side 2 neighbour rule: not for kind 38179", 2, 3, 3, 1, 1, 38179, 1, 1, false},
      {"side 2 neighbour rule: not with area 0", 2, 3, 3, 0, 1, 100, 1, 1, false},
      {"side 2 neighbour rule: not for shape 4", 2, 3, 3, 1, 4, 100, 1, 1, true},  // shape 4 is a diamond anyway
      {"side 1 has no neighbour rule", 1, 3, 3, 1, 1, 100, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Actor(c.side, c.reach, c.area, c.shape, c.kindId);
    // Must name the same fighter that Actor has just filled.
    const int slot = c.side == 1 ? 0 : 4;
    EXPECT_EQ(Qo_RangeUnit::RangeTest(*fight, kO + c.dr, kO + c.dc, kO, kO, c.kind, c.side, slot), c.reached);
  }
}

// Asks whether a cell is struck once a target has been chosen, so both origin and target matter.
// For shape 4 with reach 4, the cell (21, 23) lies 1 + 3 = 4 steps from the origin and is struck;
// with reach 3 it is not, although it still adjoins the target.
TEST_F(RangeShapeTest, AreaByKindAndShape) {
  // The target lies at (20, 23), three columns right of the origin.
  constexpr int kT = 23;
  struct Case {
    const char* what;
    int side, kind;
    uint8_t reach, area;
    int32_t shape, kindId;
    // Absolute coordinates here, unlike the offsets of the reach table.
    int row, col;
    bool struck;
  } cases[] = {
      {"plain attack: the origin alone", 1, 2, 9, 9, 0, 0, kO, kO, true},
      {"plain attack: not its neighbour", 1, 2, 9, 9, 0, 0, kO, kO + 1, false},
      {"kind 5: the area size around the origin", 1, 5, 1, 2, 0, 0, kO + 1, kO + 1, true},
      {"kind 5: beyond the area size", 1, 5, 1, 2, 0, 0, kO + 2, kO + 1, false},
      {"action kind 176: the area around the origin", 1, 176, 1, 1, 1, 0, kO - 1, kO, true},
      {"shape 1: the beam beyond the target", 1, 3, 4, 0, 1, 0, kO, kO + 4, true},
      {"shape 1: not behind the origin", 1, 3, 4, 0, 1, 0, kO, kO - 1, false},
      {"shape 1: not beside the line", 1, 3, 4, 0, 1, 0, kO + 1, kT, false},
      {"shape 1: not beyond the reach", 1, 3, 4, 0, 1, 0, kO, kO + 5, false},
      {"shape 4: near the target and within the reach", 1, 3, 4, 1, 4, 0, kO + 1, kT, true},
      {"shape 4: near the target but beyond the reach", 1, 3, 3, 1, 4, 0, kO + 1, kT, false},
      {"shape 8 with area 3: the target's 3 x 3 square", 1, 3, 4, 3, 8, 0, kO + 1, kT + 1, true},
      {"shape 8 with area 3: not two rows away", 1, 3, 4, 3, 8, 0, kO + 2, kT, false},
      {"shape 8 with area 0: the target alone", 1, 3, 4, 0, 8, 0, kO, kT + 1, false},
      {"shape 8 with area 0: the target", 1, 3, 4, 0, 8, 0, kO, kT, true},
      {"shape 10: within 2 of the target", 1, 3, 5, 0, 10, 0, kO + 2, kT, true},
      {"shape 11: a diagonal neighbour of the target", 1, 3, 4, 0, 11, 0, kO - 1, kT + 1, true},
      {"shape 11: not a straight neighbour", 1, 3, 4, 0, 11, 0, kO, kT + 1, false},
      {"shape 12: two rows from the target", 1, 3, 5, 0, 12, 0, kO + 2, kT, true},
      {"shape 12: not one row from it", 1, 3, 5, 0, 12, 0, kO + 1, kT, false},
      {"side 2 kinds 50001..50005: around the first aimed cell", 2, 2, 2, 0, 0, 50003, 31, 30, true},
      {"side 2 other kinds: not there", 2, 2, 2, 0, 0, 50006, 31, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Human& h = Actor(c.side, c.reach, c.area, c.shape, c.kindId);
    // The aimed cell (30, 30) is set for every row, but lies ten rows and at least seven columns
    // from origin and target. A hit at (31, 30) can therefore come only from the rule for KindId
    // 50001 to 50005, and 50006 confirms the upper bound.
    h.AreaRow = 30;
    h.AreaCol = 30;
    const int slot = c.side == 1 ? 0 : 4;
    EXPECT_EQ(Qo_RangeUnit::AreaTest(*fight, c.row, c.col, kO, kO, kO, kT, c.kind, c.side, slot), c.struck);
  }
}

// Checks the helpers directly, with the tested cell before the origin in the arguments; the ray
// takes the target last.
TEST_F(RangeShapeTest, DiagonalsAndRay) {
  using namespace Qo_RangeUnit;
  EXPECT_TRUE(OnDiagonal(3, 17, 17, 20, 20));
  // Four steps out, one more than the length of 3.
  EXPECT_FALSE(OnDiagonal(3, 16, 16, 20, 20));
  // The origin itself does not count as part of its diagonal.
  EXPECT_FALSE(OnDiagonal(3, 20, 20, 20, 20));
  EXPECT_TRUE(OnAntiDiagonal(4, 17, 23, 20, 20));   // 4 div 2 + 1 = 3 steps
  EXPECT_FALSE(OnAntiDiagonal(4, 16, 24, 20, 20));
  EXPECT_TRUE(OnRayBeyond(25, 20, 20, 20, 22, 20));  // down the column past the target
  EXPECT_TRUE(OnRayBeyond(21, 20, 20, 20, 22, 20));  // before the target, on its side
  // One row behind the origin, on the side away from the target.
  EXPECT_FALSE(OnRayBeyond(19, 20, 20, 20, 22, 20));
  // One column off the line, although its row lies between origin and target.
  EXPECT_FALSE(OnRayBeyond(21, 21, 20, 20, 22, 20));
}

}  // namespace range_shape_test
