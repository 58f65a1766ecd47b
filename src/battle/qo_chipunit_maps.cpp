// The move value map and the attack value maps of the battle grid, and two
// small cell routines of the automatic fighting. Each map is rebuilt ring by
// ring around its origin: a cell at distance k takes its value from its
// neighbours at distance k - 1 (the cells at distance k + 1 still hold the
// unreached 99), so every ring cell looks only at its own neighbours, in the
// scan order of rows and then columns.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"

namespace {

constexpr uint16_t kUnreached = 99;

uint16_t CappedSum(uint32_t a, uint32_t b) { return static_cast<uint16_t>(std::min<uint32_t>(a + b, 65535)); }

// The square of the build, clipped to the field.
struct MapSquare {
  int32_t r0, c0, n, rowLo, rowHi, colLo, colHi;
  MapSquare(const TQo_Fight& f, int32_t row, int32_t col, int32_t range)
      : r0(row), c0(col), n(range),
        rowLo(std::max(0, row - range)), rowHi(std::min<int32_t>(f.GridSize, row + range)),
        colLo(std::max(0, col - range)), colHi(std::min<int32_t>(f.GridSize, col + range)) {}
  bool Holds(int32_t r, int32_t c) const { return r >= rowLo && r <= rowHi && c >= colLo && c <= colHi; }
  int32_t Dist(int32_t r, int32_t c) const { return std::abs(r - r0) + std::abs(c - c0); }
  // Calls visit(r, c) for the cells of the square at distance exactly k,
  // rows ascending, then columns ascending.
  template <class Visit>
  void ForRing(int32_t k, Visit visit) const {
    for (int32_t r = std::max(rowLo, r0 - k); r <= std::min(rowHi, r0 + k); ++r) {
      const int32_t dc = k - std::abs(r - r0);
      if (c0 - dc >= colLo && c0 - dc <= colHi) visit(r, c0 - dc);
      if (dc != 0 && c0 + dc >= colLo && c0 + dc <= colHi) visit(r, c0 + dc);
    }
  }
};

// The four neighbours in scan order: up a row, left, right, down a row.
constexpr int32_t kRingNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

// The pressure of the other camps on the cell (row, col) added to its
// value: its PressureTotal, PressureAgainst and the new MoveValue, given as
// the cell's entries of the planes.
[[gnu::always_inline]] inline uint16_t AddCampPressure(const TQo_Fight& f, uint16_t& move, CellPressure& pressure,
                         const NearCampInfluence& influence, int32_t row, int32_t col, uint8_t camp) {
  constexpr size_t kNear = NearCampInfluence::kNearCamps;
  uint32_t total = 0, own = 0;
  if (f.CampCount < kNear && camp < kNear) {
    // The camps of the battle all lie in the near plane; most cells have no
    // influence at all, known from their mark without reading the plane.
    if (!f.MayHoldNearInfluence(row, col)) {
      pressure = CellPressure{};
      return move;
    }
    const auto& v = influence.Values;
    for (size_t i = 0; i <= f.CampCount; ++i) total += v[i];
    total = std::min<uint32_t>(total, 65535);
    own = v[camp];
  } else {
    total = f.CampsInfluence(row, col);
    own = f.CampInfluence(row, col, camp);
  }
  pressure.PressureTotal = static_cast<uint16_t>(total);
  pressure.PressureAgainst = static_cast<uint16_t>(total > own ? total - own : 0);
  move = CappedSum(move, pressure.PressureAgainst);
  return move;
}

// The index of the cell (row, col), row and col -1..250, in the planes of
// the cell table (rows of 252 records side by side, row -1 first).
size_t PlaneIndex(int32_t row, int32_t col) {
  return static_cast<size_t>(row + 1) * 252 + static_cast<size_t>(col + 1);
}

bool OnTable(int32_t row, int32_t col) {
  return row >= 0 && col >= 0 && row <= TQo_Fight::kGridLast && col <= TQo_Fight::kGridLast;
}

}  // namespace

void TQo_Fight::BuildMoveRangeMap(uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t flag) {
  const int32_t n = flag == 1 ? Players[0].LightRange : BattleMode == 19 ? range : 13;
  if (OnTable(row, col)) MoveValueAt(row, col) = 1;
  const MapSquare sq(*this, row, col, n);
  if (sq.rowLo > sq.rowHi || sq.colLo > sq.colHi) return;
  // The square lies in every plane and the grid (its far corner is looked up
  // checked); their rows lie side by side, so the cells are reached by index.
  (void)MoveValueAt(sq.rowHi, sq.colHi);
  (void)PressureAt(sq.rowHi, sq.colHi);
  (void)std::as_const(*this).InfluenceAt(sq.rowHi, sq.colHi);
  (void)Grid(sq.rowHi, sq.colHi);
  uint16_t* const moves = &MoveValueAt(-1, -1);
  CellPressure* const pressures = &PressureAt(-1, -1);
  const NearCampInfluence* const influence = &std::as_const(*this).InfluenceAt(-1, -1);
  const BattleGridCell* const grid = &Grid(0, 0);
  auto gridAt = [grid](int32_t r, int32_t c) -> const BattleGridCell& {
    return grid[static_cast<size_t>(r) * 251 + static_cast<size_t>(c)];
  };
  // The map is worked out in a square of its own with a border of one cell:
  // a usable cell of the square holds its value, every other place (unusable,
  // border) kOff, so that a neighbour is one look-up. Every usable cell of
  // the square starts unreached (the origin too), then the usable cells next
  // to the origin take their own step cost.
  constexpr uint32_t kOff = 0x10000;  // above every value of 16 bits
  const int32_t width = sq.colHi - sq.colLo + 3, height = sq.rowHi - sq.rowLo + 3;
  std::vector<uint32_t>& square = MoveMapSquare;
  square.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kOff);
  auto at = [&](int32_t r, int32_t c) -> uint32_t& {
    return square[static_cast<size_t>(r - sq.rowLo + 1) * static_cast<size_t>(width) +
                  static_cast<size_t>(c - sq.colLo + 1)];
  };
  // The influence of the few cells that have some, and the pressure of the
  // square's rows, lie in planes too large for the cache: asked for first,
  // so that their misses overlap.
  const bool marked = CampCount < NearCampInfluence::kNearCamps && camp < NearCampInfluence::kNearCamps;
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r) {
    const BattleGridCell* g = &gridAt(r, sq.colLo);
    uint32_t* out = &at(r, sq.colLo);
    for (int32_t i = 0, count = sq.colHi - sq.colLo + 1; i < count; ++i) out[i] = g[i].Usable ? kUnreached : kOff;
    const char* from = reinterpret_cast<const char*>(pressures + PlaneIndex(r, sq.colLo));
    const char* to = reinterpret_cast<const char*>(pressures + PlaneIndex(r, sq.colHi) + 1);
    for (const char* p = from; p < to; p += 64) __builtin_prefetch(p, 1);
    if (!marked) continue;
    // The marks of the row's cells colLo..colHi, a word of 64 cells at a time.
    const auto lo = static_cast<size_t>(sq.colLo + 1), hi = static_cast<size_t>(sq.colHi + 1);
    const uint64_t* marks = &NearInfluenceMarks[static_cast<size_t>(r + 1) * kMarkWordsPerRow];
    for (size_t w = lo / 64; w <= hi / 64; ++w) {
      uint64_t bits = marks[w];
      if (w == lo / 64) bits &= ~uint64_t{0} << (lo % 64);
      if (w == hi / 64 && hi % 64 != 63) bits &= (uint64_t{1} << (hi % 64 + 1)) - 1;
      for (; bits != 0; bits &= bits - 1)
        __builtin_prefetch(influence + static_cast<size_t>(r + 1) * 252 + w * 64 +
                           static_cast<size_t>(__builtin_ctzll(bits)));
    }
  }
  for (const auto& d : kRingNeighbours) {
    const int32_t r = sq.r0 + d[0], c = sq.c0 + d[1];
    if (!sq.Holds(r, c)) continue;
    const BattleGridCell& g = gridAt(r, c);
    if (!g.Usable) continue;
    const size_t i = PlaneIndex(r, c);
    uint16_t value = flag == 1 ? 1 : g.CellFlag;
    AddCampPressure(*this, value, pressures[i], influence[i], r, c, camp);
    at(r, c) = value;
  }
  // A cell at distance k >= 2 takes its value from its neighbours: those at
  // k - 1 are final, those at k + 1 still hold the 99 of the start. So the
  // cells may go in any order that reaches a cell after its nearer
  // neighbours and before its farther ones: the origin's row, then the rows
  // below it and the rows above it, each row from the origin's column to the
  // right and then to the left. The values are those of going ring by ring.
  // The neighbours go in the order up a row, left, right, down a row.
  // The values the walk uses, in locals of its own: the stores of the walk
  // then cannot be taken for changes of them.
  const std::ptrdiff_t up = -width, down = width;
  const int32_t colLo = sq.colLo, colHi = sq.colHi, r0 = sq.r0, c0 = sq.c0;
  const uint32_t campCount = CampCount;
  const bool one = flag == 1;
  // Row pointers of the walk: the square's row (at its first column), the
  // grid's (column 0) and the planes' (column -1).
  struct RowAt {
    uint32_t* square;
    const BattleGridCell* grid;
    CellPressure* pressure;
    const NearCampInfluence* influence;
    const uint64_t* marks;
  };
  auto reach = [&](const RowAt& row, int32_t r, int32_t c) {
    uint32_t* const p = row.square + (c - colLo);
    if (*p == kOff) return;
    uint32_t best = *p;
    bool taken = false;
    for (const std::ptrdiff_t s : {up, std::ptrdiff_t{-1}, std::ptrdiff_t{1}, down}) {
      const uint32_t v = p[s];
      if (v == kOff) continue;
      if (v < best || best == kUnreached) {
        best = v;
        taken = true;
      }
    }
    if (!taken) return;
    uint16_t value = one ? uint16_t{1} : CappedSum(row.grid[c].CellFlag, best);
    // The pressure is added once, to the value of the last neighbour taken.
    CellPressure& pressure = row.pressure[c + 1];
    if (!marked) {
      AddCampPressure(*this, value, pressure, row.influence[c + 1], r, c, camp);
    } else if ((row.marks[static_cast<size_t>(c + 1) / 64] >> ((c + 1) % 64) & 1U) == 0) {
      pressure = CellPressure{};  // no influence on the cell
    } else {
      const auto& v = row.influence[c + 1].Values;
      uint32_t total = 0;
      for (size_t k = 0; k <= campCount; ++k) total += v[k];
      total = std::min<uint32_t>(total, 65535);
      const uint32_t own = v[camp];
      pressure.PressureTotal = static_cast<uint16_t>(total);
      pressure.PressureAgainst = static_cast<uint16_t>(total > own ? total - own : 0);
      value = CappedSum(value, pressure.PressureAgainst);
    }
    *p = value;
  };
  auto reachRow = [&](int32_t r) {
    const int32_t span = n - std::abs(r - r0);
    if (span < 0) return;
    const RowAt row{&at(r, colLo), &gridAt(r, 0), pressures + PlaneIndex(r, -1),
                    influence + PlaneIndex(r, -1), &NearInfluenceMarks[static_cast<size_t>(r + 1) * kMarkWordsPerRow]};
    const int32_t skip = std::max(0, 2 - (n - span));  // distance 2 and beyond
    for (int32_t c = std::max(c0 + skip, colLo), last = std::min(colHi, c0 + span); c <= last; ++c) reach(row, r, c);
    for (int32_t c = std::min(c0 - std::max(skip, 1), colHi), last = std::max(colLo, c0 - span); c >= last; --c)
      reach(row, r, c);
  };
  for (int32_t r = std::max(sq.r0, sq.rowLo); r <= sq.rowHi; ++r) reachRow(r);
  for (int32_t r = std::min(sq.r0 - 1, sq.rowHi); r >= sq.rowLo; --r) reachRow(r);
  // The square's values into the move plane (99 where the grid is unusable).
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r) {
    const uint32_t* from = &at(r, sq.colLo);
    uint16_t* to = moves + PlaneIndex(r, sq.colLo);
    for (int32_t i = 0, count = sq.colHi - sq.colLo + 1; i < count; ++i)
      to[i] = from[i] == kOff ? kUnreached : static_cast<uint16_t>(from[i]);
  }
}

namespace Qo_ChipUnit {

uint16_t AddHostileInfluence(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp) {
  return AddCampPressure(f, f.MoveValueAt(row, col), f.PressureAt(row, col), std::as_const(f).InfluenceAt(row, col),
                         row, col, camp);
}

void FindOpenCellInReach(const TQo_Fight& f, uint8_t slot, uint8_t& row, uint8_t& col) {
  const Human& h = f.Npcs[slot];
  const int32_t reach = h.MoveRange;
  const int32_t rowLo = std::max(h.Row - reach, 0), rowHi = std::min(h.Row + reach, int32_t{f.GridSize});
  const int32_t colLo = std::max(h.Col - reach, 0), colHi = std::min(h.Col + reach, int32_t{f.GridSize});
  static constexpr int32_t kAround[8][2] = {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 0}, {0, 1}, {1, 1}};
  uint16_t best = kUnreached;
  row = 0;
  col = 0;
  for (int32_t r = rowLo; r <= rowHi; ++r)
    for (int32_t c = colLo; c <= colHi; ++c) {
      if (!f.Grid(r, c).Usable || f.MoveValueAt(r, c) > best) continue;
      bool free = true;
      for (const auto& d : kAround) {
        const int32_t nr = r + d[0], nc = c + d[1];
        if (nr < 0 || nc < 0) continue;
        if (nr > f.GridSize || nc > f.GridSize || f.MoveValueAt(nr, nc) >= kUnreached) {
          free = false;
          break;
        }
      }
      if (!free) continue;
      best = f.MoveValueAt(r, c);
      row = static_cast<uint8_t>(r);
      col = static_cast<uint8_t>(c);
    }
}

void StepCellInDirection(const TQo_Fight& f, uint8_t direction, uint8_t& row, uint8_t& col) {
  static constexpr int32_t kStep[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  if (direction > 7) {
    row = 0;
    col = 0;
    return;
  }
  const int32_t dr = kStep[direction][0], dc = kStep[direction][1];
  const int32_t r = std::max(row + dr, 0), c = std::max(col + dc, 0);
  if (f.CellUsable(r, c)) {
    row = static_cast<uint8_t>(std::min(r, 255));
    col = static_cast<uint8_t>(std::min(c, 255));
    return;
  }
  const int32_t br = row - dr, bc = col - dc;
  if (br < 0 || bc < 0 || br > f.GridSize || bc > f.GridSize) return;  // off the field: keep the cell
  row = static_cast<uint8_t>(br);
  col = static_cast<uint8_t>(bc);
}

void BuildAttackValueMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t kind) {
  const int32_t n = kind == 3 ? std::min(2 * range, 255) : range;
  if (OnTable(row, col)) f.AttackValueAt(row, col) = 1;
  const MapSquare sq(f, row, col, n);
  const bool zone = f.BattleMode == 5 || f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15;
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r)
    for (int32_t c = sq.colLo; c <= sq.colHi; ++c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) continue;
      uint16_t& attack = f.AttackValueAt(r, c);
      attack = kUnreached;
      if (sq.Dist(r, c) != 1) continue;
      attack = g.CellFlag;
      if (zone && Qo_ZoneUnit::CampObjectAtCell(f, r, c, camp)) attack = 100;
    }
  for (int32_t k = 2; k <= n; ++k)
    sq.ForRing(k, [&](int32_t r, int32_t c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) return;
      uint16_t& attack = f.AttackValueAt(r, c);
      const bool mainDiagonal = row - r == col - c;
      uint16_t cur = attack;
      for (int32_t nr = r - 1; nr <= r + 1; ++nr)
        for (int32_t nc = c - 1; nc <= c + 1; ++nc) {
          if ((nr == r && nc == c) || !sq.Holds(nr, nc) || !f.Grid(nr, nc).Usable) continue;
          const uint16_t v = f.AttackValueAt(nr, nc);
          if (nr == r || nc == c) {
            if (cur > kUnreached && mainDiagonal) continue;
            if (v < cur || cur == kUnreached) {
              cur = v;
              attack = CappedSum(g.CellFlag, cur);
            }
          } else if (nr - r == nc - c && sq.Dist(nr, nc) < k && nr != row && nc != col) {
            // A nearer cell of the main diagonal overrides what came before.
            cur = v;
            attack = CappedSum(g.CellFlag, cur);
          }
        }
    });
}

void BuildPlainAttackValueMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t kind) {
  (void)camp, (void)kind;
  if (OnTable(row, col)) f.AttackValueAt(row, col) = 1;
  const MapSquare sq(f, row, col, range);
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r)
    for (int32_t c = sq.colLo; c <= sq.colHi; ++c) {
      if (!f.Grid(r, c).Usable) continue;
      f.AttackValueAt(r, c) = sq.Dist(r, c) == 1 ? uint16_t{1} : kUnreached;
    }
  for (int32_t k = 2; k <= range; ++k)
    sq.ForRing(k, [&](int32_t r, int32_t c) {
      if (!f.Grid(r, c).Usable) return;
      uint16_t& attack = f.AttackValueAt(r, c);
      uint16_t best = attack;
      for (const auto& d : kRingNeighbours) {
        const int32_t nr = r + d[0], nc = c + d[1];
        if (!sq.Holds(nr, nc) || !f.Grid(nr, nc).Usable) continue;
        const uint16_t v = f.AttackValueAt(nr, nc);
        if (v < best || best == kUnreached) {
          best = v;
          attack = CappedSum(best, 1);
        }
      }
    });
}

}  // namespace Qo_ChipUnit
