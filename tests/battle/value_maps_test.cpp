// The move value map and the attack value maps: the edge cases of the ring
// rules, and the maps on random fields beside plain oracles written here:
// the rules transcribed literally (every ring cell scans the cells of the
// square around it in row-then-column order), and textbook Dijkstra and
// breadth-first searches over the steps that lead away from the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "battle/qo_chipunit.h"
#include "battle/qo_zoneunit.h"
#include "battle_fixture.h"

namespace value_maps_test {

constexpr uint16_t kOut = 99;

class ValueMapsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    fight = std::make_unique<TQo_Fight>();
    MakeField(*fight, 30);
    fight->CampCount = 2;
  }
  std::unique_ptr<TQo_Fight> fight;
};

// The tests whose move maps may be worked out a diagonal at a time: three
// times, by diagonals in AVX-512 and in AVX2 (where the processor can) and
// cell by cell.
enum class MapForm { CellByCell, Diagonals, DiagonalsInAvx2 };

class MoveMapFormsTest : public ValueMapsTest, public testing::WithParamInterface<MapForm> {
 protected:
  void SetUp() override {
    ValueMapsTest::SetUp();
    const MapForm form = GetParam();
    const bool diagonals = Qo_ChipUnit::UseDiagonalMoveMaps(form != MapForm::CellByCell);
    const bool wide = Qo_ChipUnit::UseWideDiagonalMoveMaps(form == MapForm::Diagonals);
    if (form == MapForm::Diagonals && !wide) GTEST_SKIP() << "no AVX-512 here";
    if (form == MapForm::DiagonalsInAvx2 && !diagonals) GTEST_SKIP() << "no AVX2 here";
  }
  void TearDown() override {
    Qo_ChipUnit::UseDiagonalMoveMaps(true);
    Qo_ChipUnit::UseWideDiagonalMoveMaps(true);
    ValueMapsTest::TearDown();
  }
  // The attack maps are built alike in every form: checked in the cell by
  // cell one.
  bool Attack() const { return GetParam() == MapForm::CellByCell; }
};

uint16_t Mv(const TQo_Fight& f, int r, int c) { return f.MoveValueAt(r, c); }
uint16_t Av(const TQo_Fight& f, int r, int c) { return f.AttackValueAt(r, c); }

TEST_F(ValueMapsTest, OriginIsUnreachedAndItsNeighboursHoldStepCostPlusPressure) {
  TQo_Fight& f = *fight;
  f.Grid(10, 11).CellFlag = 2;
  f.Grid(11, 10).CellFlag = 30;
  f.InfluenceAt(9, 10)[2] = 7;  // another camp presses the cell
  f.InfluenceAt(9, 10)[1] = 5;  // the mover's own camp does not count
  f.BuildMoveRangeMap(10, 10, 1, 5, 0);
  EXPECT_EQ(Mv(f, 10, 10), kOut);
  EXPECT_EQ(Mv(f, 9, 10), 1 + 7);
  EXPECT_EQ(f.PressureAt(9, 10).PressureTotal, 12);
  EXPECT_EQ(f.PressureAt(9, 10).PressureAgainst, 7);
  EXPECT_EQ(Mv(f, 10, 11), 2);
  EXPECT_EQ(Mv(f, 11, 10), 30);
  EXPECT_EQ(Mv(f, 10, 9), 1);
  // Two steps: the cheapest nearer neighbour plus the step cost.
  EXPECT_EQ(Mv(f, 10, 12), 3);
  EXPECT_EQ(Mv(f, 8, 10), 9);
}

// A square wholly inside the field and usable, with influence on cells of
// the origin's row, of a row above it and on the origin itself: the marked
// cells reached take their pressure into their value and the plane, the
// unmarked ones reached none, and the origin and the cells beyond the range
// keep what they held.
TEST_F(ValueMapsTest, OpenSquareTakesPressureOnlyOnTheCellsItReaches) {
  TQo_Fight& f = *fight;
  f.InfluenceAt(15, 15)[2] = 40;  // the origin
  f.InfluenceAt(15, 18)[2] = 7;
  f.InfluenceAt(12, 15)[0] = 3;
  f.InfluenceAt(12, 15)[1] = 5;  // the mover's own camp
  f.InfluenceAt(3, 3)[2] = 9;    // beyond the range, in the square's corner
  const CellPressure kHeld{77, 55};
  for (const auto& [r, c] : {std::pair{15, 15}, {15, 16}, {3, 3}, {20, 15}}) f.PressureAt(r, c) = kHeld;
  f.BuildMoveRangeMap(15, 15, 1, 5, 0);
  auto pressure = [&](int r, int c) { return std::pair{f.PressureAt(r, c).PressureTotal, f.PressureAt(r, c).PressureAgainst}; };
  EXPECT_EQ(pressure(15, 15), (std::pair<uint16_t, uint16_t>{77, 55}));
  EXPECT_EQ(pressure(3, 3), (std::pair<uint16_t, uint16_t>{77, 55}));
  EXPECT_EQ(pressure(15, 16), (std::pair<uint16_t, uint16_t>{0, 0}));
  EXPECT_EQ(pressure(20, 15), (std::pair<uint16_t, uint16_t>{0, 0}));
  EXPECT_EQ(pressure(15, 18), (std::pair<uint16_t, uint16_t>{7, 7}));
  EXPECT_EQ(pressure(12, 15), (std::pair<uint16_t, uint16_t>{8, 3}));
  EXPECT_EQ(Mv(f, 15, 15), kOut);
  EXPECT_EQ(Mv(f, 3, 3), kOut);
  EXPECT_EQ(Mv(f, 15, 17), 2);
  EXPECT_EQ(Mv(f, 15, 18), 2 + 1 + 7);
  EXPECT_EQ(Mv(f, 15, 19), 2 + 1 + 7 + 1);  // only the nearer ring is taken
  EXPECT_EQ(Mv(f, 12, 15), 2 + 1 + 3);
  EXPECT_EQ(Mv(f, 11, 15), 2 + 1 + 3 + 1);
  EXPECT_EQ(Mv(f, 15, 12), 3);
}

TEST_P(MoveMapFormsTest, BlockedCellIsNoWayThrough) {
  TQo_Fight& f = *fight;
  // A wall of blocked cells on row 9 from column 5 to 15 north of the origin.
  for (int c = 5; c <= 15; ++c) f.Grid(9, c).CellFlag = 99;
  f.BuildMoveRangeMap(10, 10, 1, 5, 0);
  EXPECT_EQ(Mv(f, 9, 10), 99);
  // Straight behind the wall only through it: unreachable.
  EXPECT_GE(Mv(f, 8, 10), 99);
  EXPECT_GE(Mv(f, 7, 10), 99);
  // Beside the wall's end the way goes round (rings never step back).
  EXPECT_LT(Mv(f, 9, 16), 99);
}

TEST_F(ValueMapsTest, RingCountByBattleModeAndUntouchedCells) {
  TQo_Fight& f = *fight;
  struct Case {
    uint8_t mode, range;
    int reach;  // the last ring that is built
  } cases[] = {{1, 3, 13}, {1, 20, 13}, {19, 3, 3}, {19, 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.mode} * 100 + c.range);
    for (int r = 0; r <= 30; ++r)
      for (int col = 0; col <= 30; ++col) f.MoveValueAt(r, col) = 4321;
    f.BattleMode = c.mode;
    f.BuildMoveRangeMap(15, 15, 1, c.range, 0);
    EXPECT_EQ(Mv(f, 15, 15 + c.reach), c.reach);
    EXPECT_EQ(Mv(f, 15 - c.reach, 15), c.reach);
    // A corner of the square lies beyond the range: 99.
    EXPECT_EQ(Mv(f, 15 + c.reach, 15 + c.reach), 99);
    // Beyond the square: the old value.
    EXPECT_EQ(Mv(f, 15, 15 + c.reach + 1), 4321);
  }
}

TEST_F(ValueMapsTest, LightnessMoveCountsCellsNotCosts) {
  TQo_Fight& f = *fight;
  f.Players[0].LightRange = 3;
  f.Grid(10, 11).CellFlag = 99;
  f.Grid(10, 12).CellFlag = 30;
  f.InfluenceAt(10, 12)[2] = 4;
  f.MoveValueAt(10, 14) = 4321;
  f.BuildMoveRangeMap(10, 10, 1, 9, 1);
  EXPECT_EQ(Mv(f, 10, 10), 99);
  EXPECT_EQ(Mv(f, 10, 11), 1);  // blocked, yet reached
  EXPECT_EQ(Mv(f, 10, 12), 1 + 4);
  EXPECT_EQ(Mv(f, 10, 13), 1);
  EXPECT_EQ(Mv(f, 10, 14), 4321);  // beyond the light range: untouched
  EXPECT_EQ(Mv(f, 12, 12), 99);    // distance 4 in the square's corner
}

TEST_P(MoveMapFormsTest, PressureAndStepSumsStopAt65535) {
  TQo_Fight& f = *fight;
  f.CampCount = 3;
  f.InfluenceAt(10, 11)[2] = 60000;
  f.InfluenceAt(10, 11)[3] = 60000;
  f.BuildMoveRangeMap(10, 10, 1, 5, 0);
  EXPECT_EQ(f.PressureAt(10, 11).PressureTotal, 65535);
  EXPECT_EQ(Mv(f, 10, 11), 65535);
  // The cell behind it is reached only across it: unreachable.
  EXPECT_GE(Mv(f, 10, 12), 99);
  // With no other neighbour the step onto it stays at the cap instead of
  // wrapping round to a small value.
  f.Grid(9, 12).Usable = f.Grid(10, 13).Usable = f.Grid(11, 12).Usable = 0;
  f.BuildMoveRangeMap(10, 10, 1, 5, 0);
  EXPECT_EQ(Mv(f, 10, 12), 65535);
}

TEST_F(ValueMapsTest, AttackMapStepCostsDoubleRangeAndOwnBuildings) {
  TQo_Fight& f = *fight;
  f.Grid(10, 11).CellFlag = 2;
  Qo_ChipUnit::BuildAttackValueMap(f, 10, 10, 1, 3, 0);
  EXPECT_EQ(Av(f, 10, 10), 99);
  EXPECT_EQ(Av(f, 10, 12), 3);  // 2 + 1: the step costs add up
  EXPECT_EQ(Av(f, 10, 13), 4);
  // Kind 3 reaches twice the range.
  Qo_ChipUnit::BuildAttackValueMap(f, 10, 10, 1, 3, 3);
  EXPECT_EQ(Av(f, 10, 16), 7);
  // The plain map counts steps only.
  Qo_ChipUnit::BuildPlainAttackValueMap(f, 10, 10, 1, 3, 0);
  EXPECT_EQ(Av(f, 10, 12), 2);
  // Zone battles: a standing building of the own camp next to the attacker
  // holds 100; a trap, a destroyed building or another camp's do not.
  struct Case {
    uint16_t kind;
    uint8_t state, camp;
    uint16_t value;
  } cases[] = {{44001, 0, 1, 100}, {46005, 0, 1, 1}, {44001, 2, 1, 1}, {44001, 0, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind + c.state * 10 + c.camp);
    f.BattleMode = 5;
    FieldObject& o = f.FieldObjects[7];
    o.Word = 1;
    o.Kind = c.kind;
    o.State = c.state;
    o.Camp = c.camp;
    o.Row = 9, o.Col = 11, o.FootRows = 1, o.FootCols = 2;  // covers (9, 10) and (9, 11)
    Qo_ChipUnit::BuildAttackValueMap(f, 10, 10, 1, 3, 0);
    EXPECT_EQ(Av(f, 9, 10), c.value);
    EXPECT_EQ(Av(f, 10, 9), 1);
  }
}

TEST_F(ValueMapsTest, AttackMapMainDiagonalRules) {
  TQo_Fight& f = *fight;
  // Up-left of the attacker the nearer diagonal cell overrides the cheaper
  // orthogonal neighbours scanned before it.
  f.Grid(9, 9).CellFlag = 30;
  Qo_ChipUnit::BuildAttackValueMap(f, 10, 10, 1, 4, 0);
  EXPECT_EQ(Av(f, 9, 9), 31);
  EXPECT_EQ(Av(f, 8, 9), 3);
  EXPECT_EQ(Av(f, 8, 8), 1 + 31);  // from (9, 9), not 1 + 3 from (8, 9)
  // Down-right the diagonal is scanned first and the orthogonal neighbours
  // lower it again.
  f.Grid(11, 11).CellFlag = 30;
  Qo_ChipUnit::BuildAttackValueMap(f, 10, 10, 1, 4, 0);
  EXPECT_EQ(Av(f, 11, 11), 31);
  EXPECT_EQ(Av(f, 12, 12), 1 + 3);  // (11, 12) holds 3
  // A blocked diagonal cell down-right closes the diagonal behind it, though
  // the cells beside it are cheap.
  f.Grid(11, 11).CellFlag = 99;
  Qo_ChipUnit::BuildAttackValueMap(f, 10, 10, 1, 4, 0);
  EXPECT_EQ(Av(f, 11, 11), 100);
  EXPECT_EQ(Av(f, 11, 12), 3);
  EXPECT_EQ(Av(f, 12, 12), 101);
  // Unusable cells keep what an earlier build left.
  f.Grid(10, 13).Usable = 0;
  f.AttackValueAt(10, 13) = 777;
  Qo_ChipUnit::BuildAttackValueMap(f, 10, 10, 1, 4, 0);
  EXPECT_EQ(Av(f, 10, 13), 777);
}

// ---- random fields beside the oracles ------------------------------------------------------

// Values of the cells 0..size+1 in both directions, row first.
struct Plane {
  int side = 0;
  std::vector<uint16_t> v;
  explicit Plane(int s) : side(s), v(static_cast<size_t>(s * s)) {}
  uint16_t& at(int r, int c) { return v[static_cast<size_t>(r * side + c)]; }
};

Plane Read(const TQo_Fight& f, bool move) {
  Plane p(std::min(f.GridSize + 2, TQo_Fight::kGridLast + 1));
  for (int r = 0; r < p.side; ++r)
    for (int c = 0; c < p.side; ++c) p.at(r, c) = move ? Mv(f, r, c) : Av(f, r, c);
  return p;
}

// The pressure plane over the same cells: each cell's total and the part
// against the mover's camp.
struct PressurePlanes {
  Plane total, against;
  explicit PressurePlanes(int s) : total(s), against(s) {}
};

PressurePlanes ReadPressures(const TQo_Fight& f) {
  PressurePlanes p(std::min(f.GridSize + 2, TQo_Fight::kGridLast + 1));
  for (int r = 0; r < p.total.side; ++r)
    for (int c = 0; c < p.total.side; ++c) {
      p.total.at(r, c) = f.PressureAt(r, c).PressureTotal;
      p.against.at(r, c) = f.PressureAt(r, c).PressureAgainst;
    }
  return p;
}

uint16_t Cap(uint32_t v) { return static_cast<uint16_t>(std::min<uint32_t>(v, 65535)); }

uint32_t Against(const TQo_Fight& f, int r, int c, uint8_t camp) {
  uint32_t total = 0;
  for (int i = 0; i <= f.CampCount; ++i)
    total = std::min<uint32_t>(total + f.CampInfluence(r, c, static_cast<uint8_t>(i)), 65535);
  const uint32_t own = f.CampInfluence(r, c, camp);
  return total > own ? total - own : 0;
}

// The square of cells within n rows and n columns of (r0, c0), cut by the
// field's edges 0 and g. (Its bounds are worked out once and the oracles
// walk only the cells within them: they visit millions of cells, in
// unoptimised test code.)
struct Square {
  int r0, c0, n, g;
  int top, bottom, left, right;
  Square(int r0_, int c0_, int n_, int g_)
      : r0(r0_), c0(c0_), n(n_), g(g_), top(std::max(0, r0_ - n_)), bottom(std::min(g_, r0_ + n_)),
        left(std::max(0, c0_ - n_)), right(std::min(g_, c0_ + n_)) {}
  bool In(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
  int D(int r, int c) const { return std::abs(r - r0) + std::abs(c - c0); }
};

// The move map's rules as written: the first pass over the square, then ring
// k = 2..n, each ring cell scanning the cells of the square around it. A
// cell that gets a value gets the pressure on it in *pressure (read through
// the battle's general influence accessors).
Plane LiteralMoveMap(const TQo_Fight& f, Plane p, int r0, int c0, uint8_t camp, uint8_t range, uint8_t flag,
                     PressurePlanes* pressure = nullptr) {
  const int n = flag == 1 ? f.Players[0].LightRange : f.BattleMode == 19 ? range : 13;
  const Square sq{r0, c0, n, f.GridSize};
  p.at(r0, c0) = 1;
  auto usable = [&](int r, int c) { return f.Grid(r, c).Usable != 0; };
  auto pressed = [&](int r, int c) {
    if (!pressure) return;
    const uint16_t total = f.CampsInfluence(r, c), own = f.CampInfluence(r, c, camp);
    pressure->total.at(r, c) = total;
    pressure->against.at(r, c) = total > own ? static_cast<uint16_t>(total - own) : uint16_t{0};
  };
  for (int r = sq.top; r <= sq.bottom; ++r)
    for (int c = sq.left; c <= sq.right; ++c) {
      p.at(r, c) = 99;
      if (!usable(r, c)) continue;
      if (sq.D(r, c) != 1) continue;
      p.at(r, c) = Cap((flag == 1 ? 1u : f.Grid(r, c).CellFlag) + Against(f, r, c, camp));
      pressed(r, c);
    }
  for (int k = 2; k <= n; ++k)
    for (int r = sq.top; r <= sq.bottom; ++r)
      for (int c = sq.left; c <= sq.right; ++c) {
        if (!usable(r, c) || sq.D(r, c) != k) continue;
        uint16_t best = p.at(r, c);
        for (int r2 = r - 1; r2 <= r + 1; ++r2)
          for (int c2 = c - 1; c2 <= c + 1; ++c2) {
            if (!sq.In(r2, c2) || !usable(r2, c2) || std::abs(r2 - r) + std::abs(c2 - c) != 1) continue;
            if (p.at(r2, c2) < best || best == 99) {
              best = p.at(r2, c2);
              const uint16_t base = flag == 1 ? uint16_t{1} : Cap(uint32_t{f.Grid(r, c).CellFlag} + best);
              p.at(r, c) = Cap(base + Against(f, r, c, camp));
              pressed(r, c);
            }
          }
      }
  return p;
}

Plane LiteralAttackMap(const TQo_Fight& f, Plane p, int r0, int c0, uint8_t camp, uint8_t range, uint8_t kind,
                       bool plain) {
  const int n = (!plain && kind == 3) ? std::min(2 * range, 255) : range;
  const Square sq{r0, c0, n, f.GridSize};
  p.at(r0, c0) = 1;
  auto usable = [&](int r, int c) { return f.Grid(r, c).Usable != 0; };
  const bool zone = f.BattleMode == 5 || f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15;
  for (int r = sq.top; r <= sq.bottom; ++r)
    for (int c = sq.left; c <= sq.right; ++c) {
      if (!usable(r, c)) continue;
      p.at(r, c) = 99;
      if (sq.D(r, c) != 1) continue;
      p.at(r, c) = plain ? 1 : f.Grid(r, c).CellFlag;
      if (!plain && zone && Qo_ZoneUnit::CampObjectAtCell(f, r, c, camp)) p.at(r, c) = 100;
    }
  for (int k = 2; k <= n; ++k)
    for (int r = sq.top; r <= sq.bottom; ++r)
      for (int c = sq.left; c <= sq.right; ++c) {
        if (!usable(r, c) || sq.D(r, c) != k) continue;
        uint16_t cur = p.at(r, c);
        const bool diag = r0 - r == c0 - c;
        for (int r2 = r - 1; r2 <= r + 1; ++r2)
          for (int c2 = c - 1; c2 <= c + 1; ++c2) {
            if (!sq.In(r2, c2) || !usable(r2, c2)) continue;
            const uint16_t v = p.at(r2, c2);
            if (std::abs(r2 - r) + std::abs(c2 - c) == 1) {
              if (!plain && cur > 99 && diag) continue;
              if (v < cur || cur == 99) {
                cur = v;
                p.at(r, c) = plain ? Cap(cur + 1u) : Cap(uint32_t{f.Grid(r, c).CellFlag} + cur);
              }
            } else if (!plain && (r2 - r == c2 - c) && r2 != r && sq.D(r2, c2) < k && r2 != r0 && c2 != c0) {
              cur = v;
              p.at(r, c) = Cap(uint32_t{f.Grid(r, c).CellFlag} + cur);
            }
          }
      }
  return p;
}

// Textbook Dijkstra from the cells next to the origin over the steps that
// lead one cell farther away, each step costing the entered cell's cost;
// costOf(r, c) gives it. Unreached cells hold 65535.
Plane OutwardDijkstra(const TQo_Fight& f, int r0, int c0, int n, const std::function<uint32_t(int, int)>& costOf) {
  const Square sq{r0, c0, n, f.GridSize};
  Plane dist(std::min(f.GridSize + 2, TQo_Fight::kGridLast + 1));
  std::fill(dist.v.begin(), dist.v.end(), 65535);
  using Item = std::pair<uint32_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const int side = dist.side;
  auto usable = [&](int r, int c) { return sq.In(r, c) && f.Grid(r, c).Usable != 0; };
  const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& d : around) {
    const int r = r0 + d[0], c = c0 + d[1];
    if (n < 1 || !usable(r, c)) continue;
    const uint32_t w = std::min<uint32_t>(costOf(r, c), 65535);
    if (w < dist.at(r, c)) dist.at(r, c) = static_cast<uint16_t>(w), open.push({w, r * side + c});
  }
  while (!open.empty()) {
    const auto [du, u] = open.top();
    open.pop();
    const int r = u / side, c = u % side;
    if (du != dist.at(r, c)) continue;
    for (const auto& d : around) {
      const int nr = r + d[0], nc = c + d[1];
      if (!usable(nr, nc) || sq.D(nr, nc) != sq.D(r, c) + 1 || sq.D(nr, nc) > n) continue;
      const uint32_t w = std::min<uint32_t>(du + costOf(nr, nc), 65535);
      if (w < dist.at(nr, nc)) dist.at(nr, nc) = static_cast<uint16_t>(w), open.push({w, nr * side + nc});
    }
  }
  return dist;
}

uint16_t Capped99(uint16_t v) { return std::min<uint16_t>(v, 99); }

// A random field of (size + 1) squared cells: some unusable (of every
// hundred about 100 - usable), step costs 0, 1, 2, 30 or 99, pressure of up
// to four camps (sometimes near the cap) on about two cells in three, old
// values everywhere, and a usable row and column beyond the field that the
// builds must not touch.
void RandomField(TQo_Fight& f, std::mt19937& rng, int size, int usable = 85) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  f.GridSize = static_cast<uint8_t>(size);
  f.CampCount = static_cast<uint8_t>(pick(4) + 1);
  f.BattleMode = pick(4) == 0 ? 1 : 19;
  static constexpr uint8_t kCosts[] = {0, 1, 1, 1, 1, 1, 2, 2, 30, 99};
  static constexpr uint16_t kPress[] = {1, 2, 5, 40, 99, 60000};
  const int last = std::min(size + 1, 250);
  for (int r = 0; r <= last; ++r)
    for (int c = 0; c <= last; ++c) {
      BattleGridCell& g = f.Grid(r, c);
      g = BattleGridCell{};
      g.Usable = (r > size || c > size) ? 1 : pick(100) < usable;
      g.CellFlag = kCosts[pick(10)];
      bool pressed = false;
      for (int camp = 0; camp <= 4; ++camp) {
        const uint16_t v = pick(10) < 8 ? 0 : kPress[pick(6)];
        f.InfluenceAt(r, c)[static_cast<size_t>(camp)] = v;
        pressed = pressed || v != 0;
      }
      // A usable cell no camp presses, as one a fighter has left: raised and
      // lowered back to nothing, it holds no influence the builds need read.
      if (!pressed && g.Usable) {
        f.RaiseCellScore(1, 0, r, c, 1);
        f.LowerCellScore(1, 0, r, c, 1);
      }
      f.MoveValueAt(r, c) = static_cast<uint16_t>(pick(65536));
      f.PressureAt(r, c) = CellPressure{static_cast<uint16_t>(r * 7 + c + 1), static_cast<uint16_t>(c * 3 + r + 2)};
      f.AttackValueAt(r, c) = static_cast<uint16_t>(pick(65536));
    }
  static std::vector<int> placed;  // the buildings of the last field
  for (const int slot : placed) f.FieldObjects[slot] = FieldObject{};
  placed.clear();
  if (pick(5) == 0) {
    f.BattleMode = static_cast<uint8_t>(pick(2) ? 5 : 13);
    for (int i = 0; i < 3; ++i) {
      placed.push_back(pick(1500));
      FieldObject& o = f.FieldObjects[placed.back()];
      o.Word = 1;
      o.Kind = pick(3) == 0 ? 46010 : 44001;
      o.State = pick(4) == 0 ? 2 : 0;
      o.Camp = static_cast<uint8_t>(pick(3));
      o.Row = static_cast<uint16_t>(pick(size + 1));
      o.Col = static_cast<uint16_t>(pick(size + 1));
      o.FootRows = pick(3) + 1;
      o.FootCols = pick(3) + 1;
    }
  }
}

void ExpectSamePlane(const Plane& a, const Plane& b, const char* what, bool capped) {
  // Planes alike cell for cell (nearly always) in one comparison; equal
  // cells are equal capped too. Only planes that differ are gone through.
  if (a.v == b.v) return;
  for (int r = 0; r < a.side; ++r)
    for (int c = 0; c < a.side; ++c) {
      const uint16_t x = capped ? Capped99(a.v[static_cast<size_t>(r * a.side + c)]) : a.v[static_cast<size_t>(r * a.side + c)];
      const uint16_t y = capped ? Capped99(b.v[static_cast<size_t>(r * b.side + c)]) : b.v[static_cast<size_t>(r * b.side + c)];
      // The assertion only where the planes differ: tens of millions of
      // cells are compared, and the assertion's own work was most of the
      // tests' time.
      if (x != y) {
        ASSERT_EQ(x, y) << what << " at (" << r << ", " << c << ")";
      }
    }
}

// Builds the move map and checks the move and pressure planes against the
// literal rules (cells the rules leave alone keep what they held).
void ExpectLiteralMoveMap(TQo_Fight& f, int r0, int c0, uint8_t camp, uint8_t range, uint8_t flag) {
  const Plane before = Read(f, true);
  PressurePlanes pressure = ReadPressures(f);
  f.BuildMoveRangeMap(static_cast<uint8_t>(r0), static_cast<uint8_t>(c0), camp, range, flag);
  ExpectSamePlane(Read(f, true), LiteralMoveMap(f, before, r0, c0, camp, range, flag, &pressure), "move map", false);
  const PressurePlanes after = ReadPressures(f);
  ExpectSamePlane(after.total, pressure.total, "pressure total", false);
  ExpectSamePlane(after.against, pressure.against, "pressure against", false);
}

// Checks one origin on the field against every oracle (the attack maps'
// only when attack is set; the field's draws are the same either way).
void CheckMaps(TQo_Fight& f, std::mt19937& rng, bool attack) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const int size = f.GridSize;
  const int r0 = pick(size + 1), c0 = pick(size + 1);
  const auto camp = static_cast<uint8_t>(pick(f.CampCount + 1));
  const auto range = static_cast<uint8_t>(pick(7));
  const uint8_t flag = pick(5) == 0 ? 1 : 0;
  f.Players[0].LightRange = static_cast<uint8_t>(pick(7));
  const auto r8 = static_cast<uint8_t>(r0), c8 = static_cast<uint8_t>(c0);
  SCOPED_TRACE(testing::Message() << "size " << size << " origin (" << r0 << ", " << c0 << ") range " << int{range}
                                  << " flag " << int{flag} << " mode " << int{f.BattleMode});

  // The move map: exactly the literal rules; capped at 99, the shortest
  // outward way (normal moves).
  const Plane moveBefore = Read(f, true);
  PressurePlanes pressure = ReadPressures(f);
  f.BuildMoveRangeMap(r8, c8, camp, range, flag);
  const Plane move = Read(f, true);
  ExpectSamePlane(move, LiteralMoveMap(f, moveBefore, r0, c0, camp, range, flag, &pressure), "move map", false);
  ExpectSamePlane(ReadPressures(f).total, pressure.total, "pressure total", false);
  ExpectSamePlane(ReadPressures(f).against, pressure.against, "pressure against", false);
  if (flag == 0) {
    const int n = f.BattleMode == 19 ? range : 13;
    Plane dij = OutwardDijkstra(f, r0, c0, n, [&](int r, int c) { return f.Grid(r, c).CellFlag + Against(f, r, c, camp); });
    const Square sq{r0, c0, n, size};
    Plane expect = moveBefore;
    for (int r = 0; r < expect.side; ++r)
      for (int c = 0; c < expect.side; ++c)
        if (sq.In(r, c)) expect.at(r, c) = (r == r0 && c == c0) ? 99 : dij.at(r, c);
    ExpectSamePlane(move, expect, "move map against Dijkstra", true);
  }

  // The attack maps.
  const auto kind = static_cast<uint8_t>(pick(3) == 0 ? 3 : pick(10));
  if (!attack) return;
  const Plane attackBefore = Read(f, false);
  Qo_ChipUnit::BuildAttackValueMap(f, r8, c8, camp, range, kind);
  ExpectSamePlane(Read(f, false), LiteralAttackMap(f, attackBefore, r0, c0, camp, range, kind, false), "attack map",
                  false);
  const Plane plainBefore = Read(f, false);
  Qo_ChipUnit::BuildPlainAttackValueMap(f, r8, c8, camp, range, kind);
  const Plane plain = Read(f, false);
  ExpectSamePlane(plain, LiteralAttackMap(f, plainBefore, r0, c0, camp, range, kind, true), "plain attack map",
                  false);
  // Breadth-first: one step per cell entered.
  Plane bfs = OutwardDijkstra(f, r0, c0, range, [](int, int) { return 1u; });
  const Square sq{r0, c0, range, size};
  Plane expect = plainBefore;
  for (int r = 0; r < expect.side; ++r)
    for (int c = 0; c < expect.side; ++c)
      if (sq.In(r, c) && f.Grid(r, c).Usable) expect.at(r, c) = (r == r0 && c == c0) ? 99 : bfs.at(r, c);
  ExpectSamePlane(plain, expect, "plain attack map against breadth-first search", true);
}

TEST_P(MoveMapFormsTest, MapsEqualTheOraclesOnRandomFields) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(20261214);
  for (int i = 0; i < 10000; ++i) {
    RandomField(f, rng, 2 + static_cast<int>(rng() % 19));
    CheckMaps(f, rng, Attack());
    if (HasFatalFailure()) return;
  }
}

// Fields where whole rows are usable, as in most battles: a row of the move
// map whose cells and neighbours are all usable takes a shorter way.
TEST_P(MoveMapFormsTest, MapsEqualTheOraclesOnOpenFields) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(20261219);
  for (const int usable : {100, 99, 97}) {
    SCOPED_TRACE(testing::Message() << "usable " << usable << " in 100");
    for (int i = 0; i < 3000; ++i) {
      RandomField(f, rng, 2 + static_cast<int>(rng() % 29), usable);
      CheckMaps(f, rng, Attack());
      if (HasFatalFailure()) return;
    }
  }
}

// Whole fields, with unusable cells and without any (a square wholly inside
// the field and usable is worked out in the planes themselves).
TEST_P(MoveMapFormsTest, MapsEqualTheOraclesOnFullFields) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(7);
  for (const int usable : {85, 100}) {
    SCOPED_TRACE(testing::Message() << "usable " << usable << " in 100");
    for (int i = 0; i < 4; ++i) {
      RandomField(f, rng, 250, usable);
      for (int j = 0; j < 8; ++j) CheckMaps(f, rng, Attack());
      if (HasFatalFailure()) return;
    }
  }
}

// Origins near the edges and corners of a whole usable field: the square of
// a battle's move map cut by the field's edges on one or two sides.
TEST_F(ValueMapsTest, MoveMapsNearTheEdgesOfAnOpenFieldFollowTheRules) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(5150);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int i = 0; i < 6; ++i) {
    RandomField(f, rng, 250, 100);
    f.BattleMode = i % 2 == 0 ? 1 : 19;
    for (int j = 0; j < 24; ++j) {
      // Within 14 cells of the first or last row, column, or both.
      auto near = [&](bool edge) { return !edge ? pick(251) : pick(2) ? pick(15) : 250 - pick(15); };
      const int r0 = near(j % 3 != 1), c0 = near(j % 3 != 0);
      const auto camp = static_cast<uint8_t>(pick(f.CampCount + 1));
      const auto range = static_cast<uint8_t>(pick(14));
      SCOPED_TRACE(testing::Message() << "origin (" << r0 << ", " << c0 << ") range " << int{range} << " mode "
                                      << int{f.BattleMode});
      ExpectLiteralMoveMap(f, r0, c0, camp, range, 0);
      if (HasFatalFailure()) return;
    }
  }
}

// An origin just beyond the field's last row or column (a way planned toward
// a cell off the field): the square is cut by the field's edge on that side,
// and the move map still follows the literal rules.
TEST_P(MoveMapFormsTest, MoveMapsFromOriginsJustOffTheFieldFollowTheRules) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(4811);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int i = 0; i < 600; ++i) {
    const int size = 2 + pick(19);
    RandomField(f, rng, size);
    // Off past the last row, past the last column, or past both.
    const int r0 = i % 3 != 1 ? size + 1 : pick(size + 1);
    const int c0 = i % 3 != 0 ? size + 1 : pick(size + 1);
    const auto camp = static_cast<uint8_t>(pick(f.CampCount + 1));
    const auto range = static_cast<uint8_t>(pick(17));
    const uint8_t flag = pick(5) == 0 ? 1 : 0;
    f.Players[0].LightRange = static_cast<uint8_t>(pick(7));
    SCOPED_TRACE(testing::Message() << "size " << size << " origin (" << r0 << ", " << c0 << ") range " << int{range}
                                    << " flag " << int{flag} << " mode " << int{f.BattleMode});
    ExpectLiteralMoveMap(f, r0, c0, camp, range, flag);
    if (HasFatalFailure()) return;
  }
}

// Battles of more camps than the few kept beside each cell: the influence of
// the high camps (and of the low ones) is read through the general planes,
// and the maps still follow the literal rules.
TEST_F(ValueMapsTest, MoveMapsWithHighCampsFollowTheRules) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(4848);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  static constexpr uint16_t kPress[] = {1, 3, 40, 99, 60000};
  for (int i = 0; i < 300; ++i) {
    const int size = 2 + pick(19);
    RandomField(f, rng, size);
    f.CampCount = static_cast<uint8_t>(8 + pick(5));
    for (int n = pick(40); n > 0; --n)
      f.CampInfluenceRef(pick(size + 1), pick(size + 1), static_cast<uint8_t>(pick(f.CampCount + 1))) =
          kPress[pick(5)];
    const int r0 = pick(size + 1), c0 = pick(size + 1);
    const auto camp = static_cast<uint8_t>(pick(2) ? pick(f.CampCount + 1) : pick(5));
    const auto range = static_cast<uint8_t>(pick(9));
    const uint8_t flag = pick(5) == 0 ? 1 : 0;
    f.Players[0].LightRange = static_cast<uint8_t>(pick(9));
    SCOPED_TRACE(testing::Message() << "size " << size << " origin (" << r0 << ", " << c0 << ") camps "
                                    << int{f.CampCount} << " camp " << int{camp});
    ExpectLiteralMoveMap(f, r0, c0, camp, range, flag);
    if (HasFatalFailure()) return;
  }
}

// Fighters come, go and are hurt away from their cells: the influence rises
// and falls (to nothing on most cells again) through the battle's own score
// routines, and every move map still sees exactly what lies on the cells.
TEST_P(MoveMapFormsTest, MoveMapsFollowInfluenceRaisedAndLoweredByFighters) {
  TQo_Fight& f = *fight;
  std::mt19937 rng(48);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  constexpr int kSize = 40;
  f.GridSize = kSize;
  f.BattleMode = 19;
  for (int r = 0; r <= kSize; ++r)
    for (int c = 0; c <= kSize; ++c) {
      f.Grid(r, c).Usable = pick(100) < 90;
      f.Grid(r, c).CellFlag = static_cast<uint8_t>(pick(3) + 1);
    }
  struct Stand {
    int r, c;
    uint8_t camp, shape;
  };
  std::vector<Stand> standing;
  for (int step = 0; step < 3000; ++step) {
    f.CampCount = static_cast<uint8_t>(pick(3) + 1);
    const int what = pick(10);
    if (what < 4 || standing.empty()) {
      const Stand s{pick(kSize + 1), pick(kSize + 1), static_cast<uint8_t>(pick(4)), static_cast<uint8_t>(pick(2) ? 0 : 4)};
      f.RaiseCellScores2(1, s.r, s.c, s.camp, s.shape);
      standing.push_back(s);
    } else if (what < 8) {
      const size_t i = static_cast<size_t>(pick(static_cast<int>(standing.size())));
      const Stand s = standing[i];
      f.LowerCellScores1(1, s.r, s.c, s.camp, s.shape);
      standing.erase(standing.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      f.LowerCellScore(1, static_cast<uint8_t>(pick(4)), pick(kSize + 1), pick(kSize + 1),
                       static_cast<uint16_t>(pick(120)));
    }
    if (step % 5 != 0) continue;
    const int r0 = pick(kSize + 1), c0 = pick(kSize + 1);
    const auto camp = static_cast<uint8_t>(pick(f.CampCount + 1));
    const auto range = static_cast<uint8_t>(pick(17));
    SCOPED_TRACE(testing::Message() << "step " << step << " origin (" << r0 << ", " << c0 << ") camp " << int{camp});
    ExpectLiteralMoveMap(f, r0, c0, camp, range, 0);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, MoveMapFormsTest,
                         testing::Values(MapForm::CellByCell, MapForm::Diagonals, MapForm::DiagonalsInAvx2),
                         [](const testing::TestParamInfo<MapForm>& p) {
                           return p.param == MapForm::CellByCell  ? "CellByCell"
                                  : p.param == MapForm::Diagonals ? "Diagonals"
                                                                  : "DiagonalsInAvx2";
                         });

}  // namespace value_maps_test
