// The reach marks of the battle grid: move, attack and area marks, the
// selected cell, and the screen positions of the marked square.
#include <gtest/gtest.h>

#include "battle/qo_diffunit.h"
#include "battle_fixture.h"

namespace reach_marks_test {

class ReachMarksTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    fight = std::make_unique<TQo_Fight>();
    TQo_Fight& f = *fight;
    f.FieldHeight = 16 * 100;
    f.FieldWidth = 96 * 100;
    f.ComputeCellPositions();
    MakeField(f, 100);
    f.BattleMode = 1;
    Human& own = f.Players[0];
    own.Present = 1;
    own.Camp = 1;
    own.ActionReady = 1;
    own.Row = own.Col = 20;
    own.MoveRange = 3;
    own.EffectSizeA = 3;
  }
  CellRecord& Cell(int r, int c) { return fight->CellAt(r, c); }
  // Move values: the distance from the own fighter.
  void DistanceMap() {
    for (int r = 0; r <= 100; ++r)
      for (int c = 0; c <= 100; ++c)
        fight->MoveValueAt(r, c) = static_cast<uint16_t>(TQo_Fight::CellDistance(r, c, 20, 20));
  }
  std::unique_ptr<TQo_Fight> fight;
};

TEST_F(ReachMarksTest, MoveMarksTheCellsWithinTheMoveRange) {
  TQo_Fight& f = *fight;
  DistanceMap();
  f.CurCommand.Kind = 1;
  Cell(20, 22).CellPropKind = 2;           // a prop that cannot be entered
  fight->InfluenceAt(19, 20)[1] = 4;           // the own camp presses it beyond the range
  fight->MoveValueAt(21, 20) = 99;             // unreached
  f.Players[0].MoveRange = 120;            // even a huge range does not reach 99
  Qo_DiffUnit::MarkReach(f, 1, 0);
  EXPECT_EQ(Cell(20, 21).MoveMark, 1);
  EXPECT_EQ(Cell(20, 22).MoveMark, 0);
  EXPECT_EQ(Cell(21, 20).MoveMark, 0);
  f.Players[0].MoveRange = 3;
  Qo_DiffUnit::MarkReach(f, 1, 0);
  EXPECT_EQ(Cell(19, 20).MoveMark, 0);
  EXPECT_EQ(Cell(20, 23).MoveMark, 1);
  EXPECT_EQ(Cell(20, 17).MoveMark, 1);
  EXPECT_EQ(Cell(21, 21).MoveMark, 1);
}

TEST_F(ReachMarksTest, OpenMenuOrNoTurnClearsTheVisitedMarks) {
  TQo_Fight& f = *fight;
  DistanceMap();
  struct Case {
    const char* what;
    int mode;
    uint8_t kind;
    uint8_t CellRecord::*mark;
  } cases[] = {{"move", 1, 1, &CellRecord::MoveMark},
               {"attack", 2, 2, &CellRecord::AttackMark},
               {"area", 5, 2, &CellRecord::AreaMark},
               {"lightness move", 8, 18, &CellRecord::MoveMark}};
  f.Players[0].LightRange = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int r = 17; r <= 23; ++r)
      for (int col = 17; col <= 23; ++col) Cell(r, col).*c.mark = 1;
    f.CurCommand.Kind = c.kind;
    f.CurCommand.Visible = 1;
    Qo_DiffUnit::MarkReach(f, c.mode, 0);
    EXPECT_EQ(Cell(20, 21).*c.mark, 0);
    EXPECT_EQ(Cell(20, 20).*c.mark, 0);
    f.CurCommand.Visible = 0;
  }
  // An action under way keeps the attack marks.
  f.Players[0].ActionKind = 3;
  Cell(20, 21).AttackMark = 1;
  f.CurCommand.Visible = 1;
  Qo_DiffUnit::MarkReach(f, 2, 0);
  EXPECT_EQ(Cell(20, 21).AttackMark, 1);
}

TEST_F(ReachMarksTest, SquareAtTheCornerAndScreenPositions) {
  TQo_Fight& f = *fight;
  Human& own = f.Players[0];
  own.Row = own.Col = 0;
  own.MoveRange = 3;
  f.CurCommand.Kind = 1;
  f.ViewOriginX = 10;
  f.ViewOriginY = 20;
  for (int r = 0; r <= 6; ++r)
    for (int c = 0; c <= 6; ++c) Cell(r, c).CellPixelX = Cell(r, c).CellPixelY = -1;
  Qo_DiffUnit::MarkReach(f, 1, 0);
  for (int r = 0; r <= 6; ++r)
    for (int c = 0; c <= 6; ++c) {
      const bool inside = r <= 3 && c <= 3;
      EXPECT_EQ(Cell(r, c).CellPixelX, inside ? Cell(r, c).CellFieldX + 10 : -1) << r << "," << c;
      EXPECT_EQ(Cell(r, c).CellPixelY, inside ? Cell(r, c).CellFieldY + 20 : -1) << r << "," << c;
    }
  // Mode 8 leaves the screen positions alone.
  Cell(1, 1).CellPixelX = -7;
  own.LightRange = 3;
  Qo_DiffUnit::MarkReach(f, 8, 0);
  EXPECT_EQ(Cell(1, 1).CellPixelX, -7);
  // Battle modes 6 and 10: modes 1 and 8 touch nothing at all.
  for (const uint8_t mode : {6, 10}) {
    f.BattleMode = mode;
    Cell(1, 1).MoveMark = 7;
    Qo_DiffUnit::MarkReach(f, 1, 0);
    Qo_DiffUnit::MarkReach(f, 8, 0);
    EXPECT_EQ(Cell(1, 1).MoveMark, 7);
    EXPECT_EQ(Cell(1, 1).CellPixelX, -7);
  }
}

TEST_F(ReachMarksTest, AttackMarksNeedAnAttackValueOfAtMost99) {
  TQo_Fight& f = *fight;
  f.CurCommand.Kind = 4;  // a diamond of EffectSizeA = 3
  fight->AttackValueAt(20, 22) = 99;
  fight->AttackValueAt(20, 18) = 100;
  fight->AttackValueAt(22, 20) = 5;
  fight->AttackValueAt(20, 24) = 5;  // beyond the reach
  f.Grid(18, 20).Usable = 0;
  Cell(18, 20).AttackMark = 1;   // unusable cells keep their marks
  Qo_DiffUnit::MarkReach(f, 2, 0);
  EXPECT_EQ(Cell(20, 22).AttackMark, 1);
  EXPECT_EQ(Cell(20, 18).AttackMark, 0);
  EXPECT_EQ(Cell(22, 20).AttackMark, 1);
  EXPECT_EQ(Cell(20, 24).AttackMark, 0);
  EXPECT_EQ(Cell(18, 20).AttackMark, 1);
  f.CurCommand.Kind = 7;  // not a reach command
  Qo_DiffUnit::MarkReach(f, 2, 0);
  EXPECT_EQ(Cell(22, 20).AttackMark, 0);
}

TEST_F(ReachMarksTest, AreaMarksAroundTheSelectedCellByShape) {
  TQo_Fight& f = *fight;
  Human& own = f.Players[0];
  own.EffectSizeA = 6;
  f.CurCommand.Kind = 3;
  f.ClickRow = 20;
  f.ClickCol = 23;
  for (int r = 10; r <= 30; ++r)
    for (int c = 10; c <= 30; ++c) Cell(r, c).AttackMark = 1;
  struct Case {
    int32_t shape;
    uint8_t area;
    int row, col;
    bool marked;
  } cases[] = {
      // Shape 5 (around the target only): near the selected cell, not the own fighter.
      {5, 1, 20, 24, true},
      {5, 1, 20, 21, false},
      // Shape 1, a beam: only from the own fighter through the selected cell.
      {1, 0, 20, 25, true},
      {1, 0, 20, 19, false},
      {1, 0, 21, 23, false},
      // Shape 0, a diamond: around the selected cell and around the own fighter.
      {0, 0, 23, 26, true},
      {0, 0, 20, 14, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shape << " at " << c.row << "," << c.col);
    own.EffectKind = c.shape;
    own.EffectSizeB = c.area;
    Qo_DiffUnit::MarkReach(f, 5, 0);
    EXPECT_EQ(Cell(c.row, c.col).AreaMark, c.marked);
  }
  // Nothing when the selected cell itself is not attack-marked.
  own.EffectKind = 0;
  Cell(20, 23).AttackMark = 0;
  Qo_DiffUnit::MarkReach(f, 5, 0);
  EXPECT_EQ(Cell(20, 24).AreaMark, 0);
  EXPECT_EQ(Cell(20, 21).AreaMark, 0);
}

TEST_F(ReachMarksTest, SafeAreaCutsAttacksFromOutside) {
  TQo_Fight& f = *fight;
  f.BattleMode = 11;  // the safe area from row 90
  Human& own = f.Players[0];
  own.Row = 88;
  own.Col = 20;
  f.CurCommand.Kind = 4;
  for (int r = 85; r <= 92; ++r)
    for (int c = 17; c <= 23; ++c) fight->AttackValueAt(r, c) = 1;
  Qo_DiffUnit::MarkReach(f, 2, 0);
  EXPECT_EQ(Cell(89, 20).AttackMark, 1);
  EXPECT_EQ(Cell(90, 20).AttackMark, 0);
  EXPECT_EQ(f.SafeAreaAttackCut, 1);
  // From inside the safe area nothing is cut.
  f.SafeAreaAttackCut = 0;
  own.Row = 90;
  Qo_DiffUnit::MarkReach(f, 2, 0);
  EXPECT_EQ(Cell(91, 20).AttackMark, 1);
  EXPECT_EQ(f.SafeAreaAttackCut, 0);
}

TEST_F(ReachMarksTest, ModeZeroSelectsTheCellUnderTheMouse) {
  TQo_Fight& f = *fight;
  f.ClickRow = 3;
  f.ClickCol = 4;
  const CellRecord& cell = Cell(12, 15);
  f.MouseX = cell.CellPixelX + 48;
  f.MouseY = cell.CellPixelY + 16;
  Qo_DiffUnit::MarkReach(f, 0, 0);
  EXPECT_EQ(f.ClickRow, 12);
  EXPECT_EQ(f.ClickCol, 15);
  EXPECT_EQ(f.PrevClickRow, 3);
  EXPECT_EQ(f.PrevClickCol, 4);
  // Far beyond the field the cell is held to a byte and marks nothing.
  f.MouseX = 400;
  f.MouseY = 100000;
  Qo_DiffUnit::MarkReach(f, 0, 0);
  EXPECT_EQ(f.ClickRow, 255);
  f.CurCommand.Kind = 2;
  EXPECT_NO_THROW(Qo_DiffUnit::MarkReach(f, 5, 0));
}

}  // namespace reach_marks_test
