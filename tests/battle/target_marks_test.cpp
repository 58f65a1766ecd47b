// The targeting marks of the fighters, and the hit cells, places and moves
// of the large monsters made of parts.
#include <gtest/gtest.h>

#include "battle/qo_boatunit.h"
#include "battle_fixture.h"

namespace target_marks_test {

class TargetMarksTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartWolfBattle();
    Me().ActionReady = 1;
  }
  Human& Wolf(int i = 0) { return F().Npcs[i]; }
};

TEST_F(TargetMarksTest, ABodyOfThreeByThreeIsSelectedOnEveryCell) {
  TQo_Fight& f = F();
  Human& big = Wolf();
  big.Row = 10;
  big.Col = 10;
  big.ExtentRows = big.ExtentCols = 2;
  for (int r = 7; r <= 11; ++r)
    for (int c = 7; c <= 11; ++c) {
      f.ClickRow = static_cast<uint8_t>(r);
      f.ClickCol = static_cast<uint8_t>(c);
      f.RecomputeTargetMarks();
      const bool body = r >= 8 && r <= 10 && c >= 8 && c <= 10;
      EXPECT_EQ(big.OnSelectedCell, body ? 1 : 0) << r << "," << c;
    }
}

TEST_F(TargetMarksTest, TargetableByTheHitAreaAndTheCommandsCamp) {
  TQo_Fight& f = F();
  // Wolf 0 at (5, 8), the own fighter at (5, 5); both cells in the hit area.
  f.CellAt(5, 8).AreaMark = 1;
  f.CellAt(5, 5).AreaMark = 1;
  struct Case {
    uint8_t kind, subKind;
    uint8_t wolf, own;
  } cases[] = {{2, 0, 1, 0}, {3, 0, 1, 0}, {6, 0, 0, 1}, {17, 2, 0, 1}, {17, 4, 1, 0}};
  for (const Case& c : cases) {
    f.CurCommand.Kind = c.kind;
    f.CurCommand.SubKind = c.subKind;
    f.RecomputeTargetMarks();
    EXPECT_EQ(Wolf().Targetable, c.wolf) << int{c.kind};
    EXPECT_EQ(Me().Targetable, c.own) << int{c.kind};
    EXPECT_EQ(Wolf(1).Targetable, 0);  // outside the area
  }
  // A fallen fighter keeps what it had; the own fighter not ready is skipped.
  f.CurCommand.Kind = 2;
  f.RecomputeTargetMarks();
  Wolf().Fallen = 1;
  f.CellAt(5, 8).AreaMark = 0;
  Me().ActionReady = 0;
  f.CurCommand.Kind = 6;
  f.RecomputeTargetMarks();
  EXPECT_EQ(Wolf().Targetable, 1);
  EXPECT_EQ(Me().Targetable, 0);
}

TEST_F(TargetMarksTest, ZoneBattlesNoteATargetOnAnAttackMark) {
  TQo_Fight& f = F();
  f.CurCommand.Kind = 2;
  f.CellAt(5, 8).AttackMark = 1;
  for (uint8_t mode : {1, 5, 11, 13, 15}) {
    f.BattleMode = mode;
    f.RecomputeTargetMarks();
    EXPECT_EQ(f.TargetInReach, mode == 1 ? 0 : 1) << int{mode};
  }
  // Medicine aims at the own camp: the wolf is no target in reach.
  f.CurCommand.Kind = 6;
  f.RecomputeTargetMarks();
  EXPECT_EQ(f.TargetInReach, 0);
}

TEST_F(TargetMarksTest, PartsOfTheLargeMonsters) {
  TQo_Fight& f = F();
  // Any cell of an ordinary fighter, or of kind 50004, hits it.
  for (int32_t kind : {40001, 50004}) {
    Wolf().KindId = kind;
    EXPECT_TRUE(Qo_BoatUnit::PartCellHit(f, 0, 0, 0));
  }
  // Kind 50002, slot 0: row offset 8, column offsets 5..9 at every stage.
  Human& head = Wolf(0);
  head.KindId = 50002;
  head.Row = 30;
  head.Col = 30;
  for (uint8_t stage : {0, 3, 9}) {
    head.PartStage = stage;
    for (int dc = 3; dc <= 11; ++dc) EXPECT_EQ(Qo_BoatUnit::PartCellHit(f, 0, 38, 30 + dc), dc >= 5 && dc <= 9);
    EXPECT_FALSE(Qo_BoatUnit::PartCellHit(f, 0, 37, 35));
  }
  // Kind 50002, slot 2: nothing at stages 1 and 2, its body at stage 3.
  Human& body = f.Npcs[2];
  body.KindId = 50002;
  body.Row = 68;
  body.Col = 51;
  for (uint8_t stage : {1, 2}) {
    body.PartStage = stage;
    for (int dr = -20; dr <= 0; ++dr)
      for (int dc = -20; dc <= 0; ++dc) EXPECT_FALSE(Qo_BoatUnit::PartCellHit(f, 2, 68 + dr, 51 + dc));
  }
  body.PartStage = 3;
  EXPECT_TRUE(Qo_BoatUnit::PartCellHit(f, 2, 68 - 16, 51 - 7));
  // Places on map 990200; the extent of slots 0 and 3 only.
  f.BattleMap = 990200;
  for (int s = 0; s <= 8; ++s) f.Npcs[s].KindId = 50002;
  Qo_BoatUnit::PlacePart(f, 5);
  EXPECT_EQ(f.Npcs[5].Row, 35);
  EXPECT_EQ(f.Npcs[5].Col, 45);
  EXPECT_EQ(f.Npcs[5].DestRow ^ f.CellKey(), 35);
  Qo_BoatUnit::PlacePart(f, 0);
  EXPECT_EQ(f.Npcs[0].Row, 35);
  EXPECT_EQ(f.Npcs[0].Col, 37);
  f.Npcs[0].ExtentRows = f.Npcs[0].ExtentCols = 2;
  f.Npcs[1].ExtentRows = f.Npcs[1].ExtentCols = 2;
  f.Npcs[1].Row = 35;
  f.Npcs[1].Col = 37;
  EXPECT_TRUE(Qo_BoatUnit::InPartExtent(f, 0, 37, 39));
  EXPECT_FALSE(Qo_BoatUnit::InPartExtent(f, 0, 38, 39));
  EXPECT_FALSE(Qo_BoatUnit::InPartExtent(f, 1, 36, 38));
}

TEST_F(TargetMarksTest, PartsMoveAlongTheirRowTowardTheirTarget) {
  TQo_Fight& f = F();
  f.BattleMode = 8;
  f.RebuildAllFighters();
  struct Case {
    int32_t kind;
    uint8_t row;
    int32_t targetSlot;
    int32_t col;  // the column the destination gets (the own fighter stands in column 5)
  } cases[] = {
      {50001, 68, 0, 13}, {50003, 68, 0, 8}, {50002, 30, 0, 99}, {50002, 37, 0, 99}, {50002, 40, 0, 13},
      {50001, 68, -1, 99},
  };
  for (const Case& c : cases) {
    Human& part = Wolf();
    part.KindId = c.kind;
    part.Row = c.row;
    part.TargetSlot = c.targetSlot;
    part.TargetPart = 1;
    int32_t r = 3, col = 99;
    Qo_BoatUnit::AdjustSiegeDestination(f, 0, r, col);
    EXPECT_EQ(r, c.row) << c.kind;
    EXPECT_EQ(col, c.col) << c.kind << "/" << int{c.row};
  }
  // Beyond the field's last column the destination stays beyond it.
  f.AllFighters[0].Col = 248;
  Wolf().KindId = 50001;
  Wolf().TargetSlot = 0;
  int32_t r = 0, col = 0;
  Qo_BoatUnit::AdjustSiegeDestination(f, 0, r, col);
  EXPECT_EQ(col, 256);
  // Other modes leave the destination alone.
  f.BattleMode = 3;
  r = 3, col = 4;
  Qo_BoatUnit::AdjustSiegeDestination(f, 0, r, col);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(col, 4);
}

}  // namespace target_marks_test
