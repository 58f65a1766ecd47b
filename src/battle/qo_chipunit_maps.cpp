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

// The marker of the move map's working square for a place that is not a
// usable cell of the square (above every value of 16 bits).
constexpr uint32_t kMoveMapOff = 0x10000;

// One run of a row of the move map's working square, from the column `from`
// to `to` (kStep +1 to the right, -1 to the left, 0 the origin's column
// alone), in the row below the origin (kNearRow 1: the row above is
// nearer), above it (2: the row below is nearer) or on the origin's row (0).
// The neighbours go in the order up a row, left, right, down a row: the
// first one there is taken, a later one when it is lower or when the one
// held is 99. A nearer neighbour holds its final value; a farther one there
// holds 99 (it is reached later, or never), which only caps the value held
// at 99. The cell before in the run is nearer and its value is kept from the
// step before. settle(c, best, taken) gives the cell its value and returns
// what the cell then holds. Rows are given from their column colLo on.
template <int kStep, int kNearRow, class Settle>
[[gnu::always_inline]] inline void WalkMoveMapRun(uint32_t* cur, const uint32_t* near, const uint32_t* farUp,
                                                  const uint32_t* farDown, int32_t from, int32_t to, int32_t colLo,
                                                  Settle& settle) {
  constexpr uint32_t kOff = kMoveMapOff;
  uint32_t held = kStep == 0 ? kOff : cur[from - kStep - colLo];
  for (int32_t c = from; kStep >= 0 ? c <= to : c >= to; c += kStep == 0 ? 1 : kStep) {
    const int32_t i = c - colLo;
    if (cur[i] == kOff) {
      held = kOff;
      continue;
    }
    uint32_t best = kUnreached;
    bool taken = false;
    auto nearer = [&](uint32_t v) {
      if (v == kOff) return;
      best = v < best || best == kUnreached ? v : best;
      taken = true;
    };
    auto farther = [&](uint32_t v) {
      if (v == kOff) return;
      best = std::min<uint32_t>(best, kUnreached);
      taken = true;
    };
    if constexpr (kNearRow == 1) nearer(near[i]);
    else farther(farUp[i]);
    if constexpr (kStep == 1) nearer(held);
    else farther(cur[i - 1]);
    if constexpr (kStep == -1) nearer(held);
    else farther(cur[i + 1]);
    if constexpr (kNearRow == 2) nearer(near[i]);
    else farther(farDown[i]);
    held = settle(c, best, taken);
  }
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
  // The map is worked out in a square of its own with a border of one cell.
  // Only the places within n + 1 steps of the origin are ever looked at (the
  // cells of the map and their neighbours): those are filled, a usable cell
  // of the square with 99 (unreached; the origin too), every other place
  // (unusable, border) with kOff, so that a neighbour is one look-up. The
  // usable cells next to the origin then take their own step cost.
  constexpr uint32_t kOff = kMoveMapOff;
  const int32_t width = sq.colHi - sq.colLo + 3, height = sq.rowHi - sq.rowLo + 3;
  std::vector<uint32_t>& square = MoveMapSquare;
  if (square.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    square.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // The square's row r from its column colLo on (the column c is entry
  // c - colLo; the border lies at -1 and colHi - colLo + 1).
  auto rowAt = [&](int32_t r) -> uint32_t* {
    return square.data() + static_cast<size_t>(r - sq.rowLo + 1) * static_cast<size_t>(width) + 1;
  };
  auto at = [&](int32_t r, int32_t c) -> uint32_t& { return rowAt(r)[c - sq.colLo]; };
  const int32_t colLo = sq.colLo, colHi = sq.colHi, r0 = sq.r0, c0 = sq.c0;
  // The columns of the row r within `reach` steps of the origin, clipped to
  // the bordered square; false when there are none.
  auto columnsOf = [r0, c0](int32_t r, int32_t reach, int32_t lo, int32_t hi, int32_t& first, int32_t& last) {
    const int32_t half = reach - std::abs(r - r0);
    first = std::max(lo, c0 - half);
    last = std::min(hi, c0 + half);
    return half >= 0 && first <= last;
  };
  const bool marked = CampCount < NearCampInfluence::kNearCamps && camp < NearCampInfluence::kNearCamps;
  for (int32_t r = sq.rowLo - 1; r <= sq.rowHi + 1; ++r) {
    int32_t first = 0, last = 0;
    if (!columnsOf(r, n + 1, colLo - 1, colHi + 1, first, last)) continue;
    uint32_t* out = rowAt(r);
    if (r < sq.rowLo || r > sq.rowHi) {
      for (int32_t c = first; c <= last; ++c) out[c - colLo] = kOff;
      continue;
    }
    const BattleGridCell* g = &gridAt(r, 0);
    if (first < colLo) {
      out[-1] = kOff;
      first = colLo;
    }
    if (last > colHi) {
      out[colHi + 1 - colLo] = kOff;
      last = colHi;
    }
    for (int32_t c = first; c <= last; ++c) out[c - colLo] = g[c].Usable ? kUnreached : kOff;
    // The influence of the few cells that have some, and the pressure of
    // the row's cells of the map, lie in planes too large for the cache:
    // asked for first, so that their misses overlap.
    if (!columnsOf(r, n, colLo, colHi, first, last)) continue;
    const char* from = reinterpret_cast<const char*>(pressures + PlaneIndex(r, first));
    const char* to = reinterpret_cast<const char*>(pressures + PlaneIndex(r, last) + 1);
    for (const char* p = from; p < to; p += 64) __builtin_prefetch(p, 1);
    if (!marked) continue;
    // The marks of the row's cells first..last, a word of 64 cells at a time.
    const auto lo = static_cast<size_t>(first + 1), hi = static_cast<size_t>(last + 1);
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
  // k - 1 are final, those at k + 1 still hold what the start gave them
  // (99, or kOff). So the cells may go in any order that reaches a cell
  // after its nearer neighbours and before its farther ones: the origin's
  // row, then the rows below it and the rows above it, each row from the
  // origin's column to the right and then to the left. The values are those
  // of going ring by ring (WalkMoveMapRun takes the neighbours).
  const uint32_t campCount = CampCount;
  const bool one = flag == 1;
  // The cell c of the row r gets the value of its neighbours held `best`
  // (taken: one was there) and its pressure; returns what the cell holds.
  auto settle = [this, one, marked, campCount, camp](uint32_t* p, const BattleGridCell* grid, CellPressure* prow,
                                                     const NearCampInfluence* irow, const uint64_t* marks, int32_t r,
                                                     int32_t c, uint32_t best, bool taken)
                      __attribute__((always_inline)) -> uint32_t {
    if (!taken) return *p;
    uint16_t value = one ? uint16_t{1} : CappedSum(grid[c].CellFlag, best);
    // The pressure is added once, to the value of the last neighbour taken.
    CellPressure& pressure = prow[c + 1];
    if (!marked) {
      AddCampPressure(*this, value, pressure, irow[c + 1], r, c, camp);
    } else if ((marks[static_cast<size_t>(c + 1) / 64] >> ((c + 1) % 64) & 1U) == 0) {
      pressure = CellPressure{};  // no influence on the cell
    } else {
      const auto& v = irow[c + 1].Values;
      uint32_t total = 0;
      for (size_t k = 0; k <= campCount; ++k) total += v[k];
      total = std::min<uint32_t>(total, 65535);
      const uint32_t own = v[camp];
      pressure.PressureTotal = static_cast<uint16_t>(total);
      pressure.PressureAgainst = static_cast<uint16_t>(total > own ? total - own : 0);
      value = CappedSum(value, pressure.PressureAgainst);
    }
    *p = value;
    return value;
  };
  // The rows in the walk's order: the origin's row and those below it, then
  // those above it going up.
  const int32_t belowFrom = std::max(r0, sq.rowLo), aboveFrom = std::min(r0 - 1, sq.rowHi);
  const int32_t belowCount = std::max(0, sq.rowHi - belowFrom + 1), aboveCount = std::max(0, aboveFrom - sq.rowLo + 1);
  for (int32_t step = 0; step < belowCount + aboveCount; ++step) {
    const int32_t r = step < belowCount ? belowFrom + step : aboveFrom - (step - belowCount);
    const int32_t dr = std::abs(r - r0), span = n - dr;
    if (span < 0) continue;
    uint32_t* const cur = rowAt(r);
    // The rows next to it: the one nearer the origin (none on the origin's
    // row) and the farther ones.
    const uint32_t* const near = dr == 0 ? nullptr : rowAt(r < r0 ? r + 1 : r - 1);
    const uint32_t* const farUp = r <= r0 ? rowAt(r - 1) : nullptr;
    const uint32_t* const farDown = r >= r0 ? rowAt(r + 1) : nullptr;
    const BattleGridCell* const grid = &gridAt(r, 0);
    CellPressure* const prow = pressures + PlaneIndex(r, -1);
    const NearCampInfluence* const irow = influence + PlaneIndex(r, -1);
    const uint64_t* const marks = &NearInfluenceMarks[static_cast<size_t>(r + 1) * kMarkWordsPerRow];
    auto here = [&](int32_t c, uint32_t best, bool taken) __attribute__((always_inline)) {
      return settle(&cur[c - colLo], grid, prow, irow, marks, r, c, best, taken);
    };
    // The origin's column (distance 2 and beyond), then to the right (the
    // left neighbour nearer) and to the left (the right neighbour nearer).
    const int32_t right = std::max(c0 + std::max(1, 2 - dr), colLo), rightEnd = std::min(colHi, c0 + span);
    const int32_t left = std::min(c0 - std::max(1, 2 - dr), colHi), leftEnd = std::max(colLo, c0 - span);
    const bool centre = dr >= 2 && c0 >= colLo && c0 <= colHi;
    if (r > r0) {
      if (centre) WalkMoveMapRun<0, 1>(cur, near, farUp, farDown, c0, c0, colLo, here);
      if (right <= rightEnd) WalkMoveMapRun<1, 1>(cur, near, farUp, farDown, right, rightEnd, colLo, here);
      if (left >= leftEnd) WalkMoveMapRun<-1, 1>(cur, near, farUp, farDown, left, leftEnd, colLo, here);
    } else if (r < r0) {
      if (centre) WalkMoveMapRun<0, 2>(cur, near, farUp, farDown, c0, c0, colLo, here);
      if (right <= rightEnd) WalkMoveMapRun<1, 2>(cur, near, farUp, farDown, right, rightEnd, colLo, here);
      if (left >= leftEnd) WalkMoveMapRun<-1, 2>(cur, near, farUp, farDown, left, leftEnd, colLo, here);
    } else {
      if (right <= rightEnd) WalkMoveMapRun<1, 0>(cur, near, farUp, farDown, right, rightEnd, colLo, here);
      if (left >= leftEnd) WalkMoveMapRun<-1, 0>(cur, near, farUp, farDown, left, leftEnd, colLo, here);
    }
  }
  // The square's values into the move plane: 99 where the grid is unusable,
  // and beyond n steps, where nothing was reached.
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r) {
    const uint32_t* values = rowAt(r);
    uint16_t* to = moves + PlaneIndex(r, 0);
    int32_t first = 0, last = 0;
    if (!columnsOf(r, n, colLo, colHi, first, last)) first = colHi + 1, last = colHi;
    for (int32_t c = colLo; c < first; ++c) to[c] = kUnreached;
    for (int32_t c = first; c <= last; ++c) {
      const uint32_t v = values[c - colLo];
      to[c] = v == kOff ? kUnreached : static_cast<uint16_t>(v);
    }
    for (int32_t c = last + 1; c <= colHi; ++c) to[c] = kUnreached;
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
