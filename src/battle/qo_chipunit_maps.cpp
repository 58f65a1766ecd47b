// The move value map and the attack value maps of the battle grid, and two
// small cell routines of the automatic fighting. Each map is rebuilt ring by
// ring around its origin: a cell at distance k takes its value from its
// neighbours at distance k - 1 (the cells at distance k + 1 still hold the
// unreached 99), so every ring cell looks only at its own neighbours, in the
// scan order of rows and then columns.
#include <algorithm>
#include <cstdlib>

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

// The pressure of the other camps on the cell (the record of (row, col))
// added to its value: PressureTotal, PressureAgainst and the new MoveValue.
uint16_t AddCampPressure(TQo_Fight& f, CellRecord& cell, int32_t row, int32_t col, uint8_t camp) {
  constexpr size_t kNear = NearCampInfluence::kNearCamps;
  uint32_t total = 0, own = 0;
  if (f.CampCount < kNear && camp < kNear) {
    // The camps of the battle all lie in the cell record.
    const auto& v = cell.Influence.Values;
    for (size_t i = 0; i <= f.CampCount; ++i) total += v[i];
    total = std::min<uint32_t>(total, 65535);
    own = v[camp];
  } else {
    total = f.CampsInfluence(row, col);
    own = f.CampInfluence(row, col, camp);
  }
  cell.PressureTotal = static_cast<uint16_t>(total);
  cell.PressureAgainst = static_cast<uint16_t>(total > own ? total - own : 0);
  cell.MoveValue = CappedSum(cell.MoveValue, cell.PressureAgainst);
  return cell.MoveValue;
}

bool OnTable(int32_t row, int32_t col) {
  return row >= 0 && col >= 0 && row <= TQo_Fight::kGridLast && col <= TQo_Fight::kGridLast;
}

}  // namespace

void TQo_Fight::BuildMoveRangeMap(uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t flag) {
  const int32_t n = flag == 1 ? Players[0].LightRange : BattleMode == 19 ? range : 13;
  if (OnTable(row, col)) CellAt(row, col).MoveValue = 1;
  const MapSquare sq(*this, row, col, n);
  if (sq.rowLo > sq.rowHi || sq.colLo > sq.colHi) return;
  // The square lies in both tables (its far corner is looked up checked);
  // their rows lie side by side, so the cells are reached by index.
  (void)CellAt(sq.rowHi, sq.colHi);
  (void)Grid(sq.rowHi, sq.colHi);
  CellRecord* const cells = &CellAt(-1, -1);
  const BattleGridCell* const grid = &Grid(0, 0);
  auto cellAt = [cells](int32_t r, int32_t c) -> CellRecord& {
    return cells[static_cast<size_t>(r + 1) * 252 + static_cast<size_t>(c + 1)];
  };
  auto gridAt = [grid](int32_t r, int32_t c) -> const BattleGridCell& {
    return grid[static_cast<size_t>(r) * 251 + static_cast<size_t>(c)];
  };
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r)
    for (int32_t c = sq.colLo; c <= sq.colHi; ++c) {
      CellRecord& cell = cellAt(r, c);
      cell.MoveValue = kUnreached;
      const BattleGridCell& g = gridAt(r, c);
      if (!g.Usable || sq.Dist(r, c) != 1) continue;
      cell.MoveValue = flag == 1 ? 1 : g.CellFlag;
      AddCampPressure(*this, cell, r, c, camp);
    }
  for (int32_t k = 2; k <= n; ++k)
    sq.ForRing(k, [&](int32_t r, int32_t c) {
      const BattleGridCell& g = gridAt(r, c);
      if (!g.Usable) return;
      CellRecord& cell = cellAt(r, c);
      uint16_t best = cell.MoveValue;
      bool taken = false;
      for (const auto& d : kRingNeighbours) {
        const int32_t nr = r + d[0], nc = c + d[1];
        if (!sq.Holds(nr, nc) || !gridAt(nr, nc).Usable) continue;
        const uint16_t v = cellAt(nr, nc).MoveValue;
        if (v < best || best == kUnreached) {
          best = v;
          cell.MoveValue = flag == 1 ? uint16_t{1} : CappedSum(g.CellFlag, best);
          taken = true;
        }
      }
      // The pressure is added once, to the value of the last neighbour taken.
      if (taken) AddCampPressure(*this, cell, r, c, camp);
    });
}

namespace Qo_ChipUnit {

uint16_t AddHostileInfluence(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp) {
  return AddCampPressure(f, f.CellAt(row, col), row, col, camp);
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
      if (!f.Grid(r, c).Usable || f.CellAt(r, c).MoveValue > best) continue;
      bool free = true;
      for (const auto& d : kAround) {
        const int32_t nr = r + d[0], nc = c + d[1];
        if (nr < 0 || nc < 0) continue;
        if (nr > f.GridSize || nc > f.GridSize || f.CellAt(nr, nc).MoveValue >= kUnreached) {
          free = false;
          break;
        }
      }
      if (!free) continue;
      best = f.CellAt(r, c).MoveValue;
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
  if (OnTable(row, col)) f.CellAt(row, col).AttackValue = 1;
  const MapSquare sq(f, row, col, n);
  const bool zone = f.BattleMode == 5 || f.BattleMode == 11 || f.BattleMode == 13 || f.BattleMode == 15;
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r)
    for (int32_t c = sq.colLo; c <= sq.colHi; ++c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) continue;
      CellRecord& cell = f.CellAt(r, c);
      cell.AttackValue = kUnreached;
      if (sq.Dist(r, c) != 1) continue;
      cell.AttackValue = g.CellFlag;
      if (zone && Qo_ZoneUnit::CampObjectAtCell(f, r, c, camp)) cell.AttackValue = 100;
    }
  for (int32_t k = 2; k <= n; ++k)
    sq.ForRing(k, [&](int32_t r, int32_t c) {
      const BattleGridCell& g = f.Grid(r, c);
      if (!g.Usable) return;
      CellRecord& cell = f.CellAt(r, c);
      const bool mainDiagonal = row - r == col - c;
      uint16_t cur = cell.AttackValue;
      for (int32_t nr = r - 1; nr <= r + 1; ++nr)
        for (int32_t nc = c - 1; nc <= c + 1; ++nc) {
          if ((nr == r && nc == c) || !sq.Holds(nr, nc) || !f.Grid(nr, nc).Usable) continue;
          const uint16_t v = f.CellAt(nr, nc).AttackValue;
          if (nr == r || nc == c) {
            if (cur > kUnreached && mainDiagonal) continue;
            if (v < cur || cur == kUnreached) {
              cur = v;
              cell.AttackValue = CappedSum(g.CellFlag, cur);
            }
          } else if (nr - r == nc - c && sq.Dist(nr, nc) < k && nr != row && nc != col) {
            // A nearer cell of the main diagonal overrides what came before.
            cur = v;
            cell.AttackValue = CappedSum(g.CellFlag, cur);
          }
        }
    });
}

void BuildPlainAttackValueMap(TQo_Fight& f, uint8_t row, uint8_t col, uint8_t camp, uint8_t range, uint8_t kind) {
  (void)camp, (void)kind;
  if (OnTable(row, col)) f.CellAt(row, col).AttackValue = 1;
  const MapSquare sq(f, row, col, range);
  for (int32_t r = sq.rowLo; r <= sq.rowHi; ++r)
    for (int32_t c = sq.colLo; c <= sq.colHi; ++c) {
      if (!f.Grid(r, c).Usable) continue;
      f.CellAt(r, c).AttackValue = sq.Dist(r, c) == 1 ? uint16_t{1} : kUnreached;
    }
  for (int32_t k = 2; k <= range; ++k)
    sq.ForRing(k, [&](int32_t r, int32_t c) {
      if (!f.Grid(r, c).Usable) return;
      CellRecord& cell = f.CellAt(r, c);
      uint16_t best = cell.AttackValue;
      for (const auto& d : kRingNeighbours) {
        const int32_t nr = r + d[0], nc = c + d[1];
        if (!sq.Holds(nr, nc) || !f.Grid(nr, nc).Usable) continue;
        const uint16_t v = f.CellAt(nr, nc).AttackValue;
        if (v < best || best == kUnreached) {
          best = v;
          cell.AttackValue = CappedSum(best, 1);
        }
      }
    });
}

}  // namespace Qo_ChipUnit
