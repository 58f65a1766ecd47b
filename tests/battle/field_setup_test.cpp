/*
 * Checks how a battle's field gets its props, entry cells and blocked cells. The fixture loads one
 * repeatable random table into qo before each test, and a test that needs cells gives its fight a
 * field with MakeField and reads the result back through Grid and CellAt. Some tests put the fight
 * in the global QoFight and run qo.SetUpField; others call the Qo_ChipUnit or Qo_ZoneUnit
 * functions directly.
 */
#include <gtest/gtest.h>

#include "battle/qo_chipunit.h"
#include "battle/qo_zoneunit.h"
#include "battle_fixture.h"

namespace field_setup_test {

class FieldSetupTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // A seeded random table: every byte a fixed function of its place.
    std::vector<uint8_t> table(65536);
    // The seed must not be zero: the xorshift step below turns zero into zero and would fill the
    // whole table with zero bytes.
    uint32_t x = 2463534242u;
    for (auto& b : table) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      b = static_cast<uint8_t>(x);
    }
    qo.SetRandomTable(table);
  }
  // A mode-4 battle on a 40-cell field; map 4xyz: thousands digit the axis,
  // hundreds digit the pattern.
  std::unique_ptr<TQo_Fight> Mode4(int32_t map, int32_t keyBase = 17) {
    auto f = std::make_unique<TQo_Fight>();
    MakeField(*f, 40);
    f->BattleMode = 4;
    f->BattleMap = map;
    f->BattleKeyBase = keyBase;
    return f;
  }
  static int Props(const TQo_Fight& f) {
    int n = 0;
    for (int r = 0; r <= f.GridSize; ++r)
      for (int c = 0; c <= f.GridSize; ++c) n += f.CellAt(r, c).CellPropKind != 0;
    return n;
  }
};

TEST_F(FieldSetupTest, ThePropStripOfMode4StaysOnItsLines) {
  for (int32_t map : {40000, 41000, 40200, 41200}) {
    SCOPED_TRACE(map);
    auto f = Mode4(map);
    f->Grid(20, 22).CampZone = 1;  // an entry cell of a camp never gets a prop
    qo.SetUpField();  // no battle object in the cell: nothing
    QoFight = f.get();
    qo.SetUpField();
    // Cleared at once, because f dies at the end of the pass and the global would point at a dead
    // fight.
    QoFight = nullptr;
    EXPECT_EQ(f->FrontAxis, map / 1000 % 10);
    EXPECT_EQ(f->FieldPattern, map / 100 % 10);
    EXPECT_GT(Props(*f), 0);
    for (int r = 0; r <= 40; ++r)
      for (int c = 0; c <= 40; ++c) {
        const CellRecord& cell = f->CellAt(r, c);
        if (!cell.CellPropKind) continue;
        SCOPED_TRACE(testing::Message() << r << "," << c);
        // s runs along the strip, l is the line across it: cell (20, 24) is s = 24, l = 20 with
        // axis 0, but s = 20, l = 24 with axis 1.
        const int s = f->FrontAxis == 0 ? c : r, l = f->FrontAxis == 0 ? r : c;
        EXPECT_TRUE(s >= 19 && s <= 29);
        EXPECT_TRUE(l == 19 || l == 20 || l == 21 || l == 28);
        EXPECT_EQ(f->Grid(r, c).CampZone, 0);
        EXPECT_LE(cell.CellPropValue, 3);
        const uint8_t k = cell.CellPropKind;
        EXPECT_TRUE(k == 1 || k == 2 || k == 3 || k == 9);
        EXPECT_EQ(f->Grid(r, c).CellFlag, k == 1 ? 2 : 99);
        if (k == 9) {
          EXPECT_TRUE(l == 20 || l == 21);
        }
        if (k == 2 && f->FieldPattern == 2) {
          EXPECT_TRUE(l == 20 && s % 2 == 0);
        }
        if (r == 28 || c == 28) {
          EXPECT_EQ((r + c) % 4, 3);
        }
      }
  }
}

TEST_F(FieldSetupTest, TheSameTableAndKeyScatterTheSameProps) {
  auto a = Mode4(40000, 99), b = Mode4(40000, 99), c = Mode4(40000, 98);
  for (auto* f : {a.get(), b.get(), c.get()}) Qo_ChipUnit::ScatterCellProps(*f);
  bool differs = false;
  for (int r = 0; r <= 40; ++r)
    for (int col = 0; col <= 40; ++col) {
      ASSERT_EQ(a->CellAt(r, col).CellPropKind, b->CellAt(r, col).CellPropKind);
      ASSERT_EQ(a->CellAt(r, col).CellPropValue, b->CellAt(r, col).CellPropValue);
      differs |= a->CellAt(r, col).CellPropKind != c->CellAt(r, col).CellPropKind;
    }
  EXPECT_TRUE(differs);  // another key base draws other numbers
}

TEST_F(FieldSetupTest, AnOpenFieldOrAnotherAxisGetsNoProps) {
  for (int32_t map : {40300, 42000}) {
    auto f = Mode4(map);
    // Without SetUpField the test splits the map number itself: 40300 is axis 0, pattern 3; 42000
    // is axis 2, pattern 0.
    f->FrontAxis = static_cast<uint8_t>(map / 1000 % 10);
    f->FieldPattern = map / 100 % 10;
    Qo_ChipUnit::ScatterCellProps(*f);
    EXPECT_EQ(Props(*f), 0) << map;
  }
}

TEST_F(FieldSetupTest, PropKindsSetTheStepCost) {
  auto f = Mode4(40000);
  const struct {
    uint8_t kind;
    uint8_t flag;
  } cases[] = {{1, 2}, {2, 99}, {7, 99}, {9, 99}, {8, 1}, {10, 1}};
  uint8_t col = 0;
  for (const auto& c : cases) {
    Qo_ChipUnit::PlaceCellProp(*f, c.kind, 2, 5, col);
    EXPECT_EQ(f->Grid(5, col).CellFlag, c.flag) << int{c.kind};
    EXPECT_EQ(f->CellAt(5, col).CellPropKind, c.kind);
    ++col;
  }
  Qo_ChipUnit::PlaceCellProp(*f, 0, 2, 6, 0);
  EXPECT_EQ(f->CellAt(6, 0).CellPropKind, 0);
  f->Grid(6, 1).CampZone = 2;
  Qo_ChipUnit::PlaceCellProp(*f, 3, 2, 6, 1);
  EXPECT_EQ(f->Grid(6, 1).CellFlag, 1);
}

TEST_F(FieldSetupTest, EntryCellsByMode) {
  TQo_Fight f;
  const struct {
    uint8_t mode, axis;
    int32_t pattern;
    uint8_t row, col;
    bool entry;
  } cases[] = {
      {1, 0, 0, 0, 0, true},   {32, 0, 0, 200, 3, true}, {2, 0, 0, 20, 20, false}, {4, 0, 3, 5, 5, true},
      {9, 0, 3, 5, 17, false}, {4, 0, 0, 5, 17, true},   {4, 0, 0, 17, 5, false},  {9, 1, 2, 31, 5, true},
      {9, 1, 2, 5, 31, false}, {4, 2, 0, 17, 17, false}, {11, 0, 0, 20, 7, true},  {15, 0, 0, 93, 0, true},
      {13, 0, 0, 21, 0, false}, {30, 0, 0, 1, 1, false},
  };
  // In mode 4 with pattern 0 the row decides on axis 0: (5, 17) is an entry cell, (17, 5) is not.
  // Mode 9 on axis 1 goes by the column, so (31, 5) is one. Pattern 3 takes (5, 5) but refuses (5,
  // 17).
  for (const auto& c : cases) {
    f.BattleMode = c.mode;
    f.FrontAxis = c.axis;
    f.FieldPattern = c.pattern;
    EXPECT_EQ(Qo_ChipUnit::IsEntryCell(f, c.row, c.col), c.entry)
        << "mode " << int{c.mode} << " axis " << int{c.axis} << " pattern " << c.pattern << " cell " << int{c.row}
        << "," << int{c.col};
  }
}

TEST_F(FieldSetupTest, FixedCellsAreBlockedInsideTheFieldOnly) {
  const struct {
    uint8_t mode;
    int32_t map;
    int r, c;
    bool blocked;
  } cases[] = {{13, 9603, 20, 51, true}, {13, 9606, 20, 51, false}, {20, 1, 90, 73, true},
               {14, 1713400, 88, 78, true}, {14, 1713401, 88, 78, false}, {5, 9608, 88, 93, true},
               {5, 9612, 119, 93, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.mode} << " " << c.map);
    auto f = std::make_unique<TQo_Fight>();
    MakeField(*f, 120);
    f->BattleMode = c.mode;
    f->BattleMap = c.map;
    QoFight = f.get();
    qo.SetUpField();
    QoFight = nullptr;
    EXPECT_EQ(f->Grid(c.r, c.c).CellFlag, c.blocked ? 99 : 1);
  }
  // A listed cell beyond GridSize is not touched.
  auto f = std::make_unique<TQo_Fight>();
  MakeField(*f, 60);
  f->BattleMode = 20;
  Qo_ZoneUnit::BlockFixedCells(*f);
  EXPECT_EQ(f->Grid(58, 52).CellFlag, 99);
  // MakeField gives flag 1 only inside the field, so an untouched cell out here still reads 0.
  EXPECT_EQ(f->Grid(61, 63).CellFlag, 0);
}

}  // namespace field_setup_test
