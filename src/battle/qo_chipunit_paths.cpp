// Path planning on the move value map and path following. A plan starts at
// the walk's destination and descends the map back to the fighter's cell,
// keeping only the cells where the way turns; a straight screen line from
// the fighter, when it is open, replaces the search.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "scene/qo_diamondgrid.h"

namespace {

constexpr uint16_t kPathClosed = 99;

// The fighter of a side, or null for any other side.
Human* PathFighter(TQo_Fight& f, uint8_t side, uint8_t slot) {
  if (side == 1) return &f.Players[slot];
  if (side == 2) return &f.Npcs[slot];
  return nullptr;
}

Human::PathStep& PathEntry(Human& h, int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(h.Path.size())) BattleIndexError();
  return h.Path[static_cast<size_t>(i)];
}

bool CellOnTable(int32_t row, int32_t col) {
  return row >= 0 && col >= 0 && row <= TQo_Fight::kGridLast && col <= TQo_Fight::kGridLast;
}

// A neighbour the walk may step onto: on the field, usable, below 99 and
// below the current cell's value.
bool PathCandidate(const TQo_Fight& f, int32_t row, int32_t col, uint16_t below) {
  if (!f.CellUsable(row, col)) return false;
  const uint16_t v = f.MoveValueAt(row, col);
  return v < below && v < kPathClosed;
}

// The step along an axis is 8 / (q + 1) for q the other axis' distance over
// this one's plus 1 (q = 0 when this one is not the shorter): 8, 4 for
// q = 1, 2 for 2..3, 1 for 4..7, 0 from 8 on.
int32_t PathStepOf(int32_t mine, int32_t other) {
  if (other <= mine) return 8;
  const int32_t unit = mine + 1;
  if (other < 2 * unit) return 4;
  if (other < 4 * unit) return 2;
  return other < 8 * unit ? 1 : 0;
}

// Every value within 2^24 of 0.
bool PathFitsIn32Bits(std::initializer_list<int64_t> values) {
  for (const int64_t v : values)
    if (v < -(int64_t{1} << 24) || v > (int64_t{1} << 24)) return false;
  return true;
}

// The straight-way walk in 64 bits, for positions of any size.
bool StraightWayIsOpenWide(const TQo_Fight& f, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2,
                           uint8_t& cutRow, uint8_t& cutCol) {
  const CellRecord& from = f.CellAt(row2, col2);
  const CellRecord& to = f.CellAt(row1, col1);
  int64_t px = from.CellPixelX, py = from.CellPixelY;
  const int64_t qx = to.CellPixelX, qy = to.CellPixelY;
  bool open = true;
  int32_t prevRow = 0, prevCol = 0;
  cutRow = 0;
  cutCol = 0;
  for (int32_t pass = 0; pass < 801; ++pass) {
    Qo_ChipUnit::StepPointToward(px, py, qx, qy);
    for (const int32_t o : {-8, 0, 8}) {
      cutRow = static_cast<uint8_t>(prevRow);
      cutCol = static_cast<uint8_t>(prevCol);
      int32_t pr = 0, pc = 0;
      DiamondGrid::DiamondCellOfPoint(pr, pc, static_cast<int32_t>(std::clamp<int64_t>(px + 48 + o, INT32_MIN, INT32_MAX)),
                                      static_cast<int32_t>(std::clamp<int64_t>(py + 16 + o, INT32_MIN, INT32_MAX)),
                                      f.ViewOriginX, f.ViewOriginY, f.FieldWidth, f.FieldHeight);
      if ((pr == row1 && pc == col1) || (pr == row2 && pc == col2)) {
        prevRow = pr, prevCol = pc;
        continue;
      }
      if (pr > f.GridSize || pc > f.GridSize || !f.CellUsable(pr, pc) || f.MoveValueAt(pr, pc) > 10) {
        open = false;
        break;
      }
      prevRow = pr, prevCol = pc;
    }
    if (!open || (std::llabs(px - qx) <= 10 && std::llabs(py - qy) <= 10)) break;
  }
  return open;
}

}  // namespace

namespace Qo_ChipUnit {

void StepPointToward(int64_t& x, int64_t& y, int64_t gx, int64_t gy) {
  const int64_t dx = std::llabs(gx - x), dy = std::llabs(gy - y);
  int64_t a = 0, b = 0;
  if (dx < dy) a = dy / (dx + 1);
  else if (dy < dx) b = dx / (dy + 1);
  const int64_t sx = 8 / (a + 1), sy = 8 / (b + 1);
  if (x < gx) x += sx + 1;
  if (x > gx) x -= sx + 1;
  if (y < gy) y += sy + 1;
  if (y > gy) y -= sy + 1;
}

void StepPointToward32(int32_t& x, int32_t& y, int32_t gx, int32_t gy) {
  const int32_t dx = gx > x ? gx - x : x - gx, dy = gy > y ? gy - y : y - gy;
  const int32_t sx = PathStepOf(dx, dy), sy = PathStepOf(dy, dx);
  if (x < gx) x += sx + 1;
  if (x > gx) x -= sx + 1;
  if (y < gy) y += sy + 1;
  if (y > gy) y -= sy + 1;
}

bool StraightWayIsOpen(const TQo_Fight& f, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2, uint8_t side,
                       uint8_t& cutRow, uint8_t& cutCol) {
  (void)side;
  const CellRecord& from = f.CellAt(row2, col2);
  const CellRecord& to = f.CellAt(row1, col1);
  // The walk stays between its two end points (at most 9 pixels beyond
  // them), so with both within 2^24 of 0 it runs in 32 bits.
  if (!PathFitsIn32Bits({from.CellPixelX, from.CellPixelY, to.CellPixelX, to.CellPixelY}))
    return StraightWayIsOpenWide(f, row1, col1, row2, col2, cutRow, cutCol);
  const int32_t originX = f.ViewOriginX, originY = f.ViewOriginY, width = f.FieldWidth, height = f.FieldHeight;
  const int32_t gridSize = f.GridSize;
  int32_t px = from.CellPixelX, py = from.CellPixelY;
  const int32_t qx = to.CellPixelX, qy = to.CellPixelY;
  // The cut is kept in locals (written back however the walk ends).
  struct Cut {
    uint8_t& row;
    uint8_t& col;
    uint8_t r = 0, c = 0;
    ~Cut() {
      row = r;
      col = c;
    }
  } cut{cutRow, cutCol};
  int32_t prevRow = 0, prevCol = 0;
  // The last two cells probed and found open: probing them again gives the
  // same answer (the walk changes nothing), so only their cell is taken.
  int32_t openRow0 = -1, openCol0 = -1, openRow1 = -1, openCol1 = -1;
  // The probe at (px + 48 + o, py + 16 + o): true when it finds the way closed.
  auto closed = [&](int32_t o) {
    cut.r = static_cast<uint8_t>(prevRow);
    cut.c = static_cast<uint8_t>(prevCol);
    int32_t pr = 0, pc = 0;
    DiamondGrid::DiamondCellOfPoint(pr, pc, px + 48 + o, py + 16 + o, originX, originY, width, height);
    prevRow = pr, prevCol = pc;
    if ((pr == row1 && pc == col1) || (pr == row2 && pc == col2)) return false;
    if ((pr == openRow0 && pc == openCol0) || (pr == openRow1 && pc == openCol1)) return false;
    // A probe off the field is closed like an obstacle, and so is an
    // unusable cell: the move map may not reach it (a cell beyond the
    // map's square keeps the value of an older map, or none).
    if (pr > gridSize || pc > gridSize || !f.CellUsable(pr, pc) || f.MoveValueAt(pr, pc) > 10) return true;
    openRow1 = openRow0, openCol1 = openCol0;
    openRow0 = pr, openCol0 = pc;
    return false;
  };
  for (int32_t pass = 0; pass < 801; ++pass) {
    StepPointToward32(px, py, qx, qy);
    if (closed(-8) || closed(0) || closed(8)) return false;
    if ((px - qx <= 10 && qx - px <= 10) && (py - qy <= 10 && qy - py <= 10)) break;
  }
  return true;
}

void AdvanceAlongPath(TQo_Fight& f, uint8_t side, uint8_t slot) {
  Human* h = PathFighter(f, side, slot);
  if (!h) return;
  int32_t k = h->PathEnd;
  if (k >= static_cast<int32_t>(h->Path.size()) || !f.CellUsable(PathEntry(*h, k).Row, PathEntry(*h, k).Col) ||
      (PathEntry(*h, k).Row == 0 && PathEntry(*h, k).Col == 0)) {
    h->PathEnd = 0;
    h->Path[0].Col = h->Col;
    h->Path[0].Row = h->Row;
    k = 0;
  }
  const Human::PathStep& goal = PathEntry(*h, k);
  const CellRecord& cell = f.CellAt(goal.Row, goal.Col);
  h->WaypointX = cell.CellPixelX - 81 - f.ViewOriginX;
  h->WaypointY = cell.CellPixelY - 91 - f.ViewOriginY;
  if (std::llabs(int64_t{h->PixelX} - h->WaypointX) > 10 || std::llabs(int64_t{h->PixelY} - h->WaypointY) > 10) return;
  if (k == 0) return;
  const Human::PathStep& next = PathEntry(*h, k - 1);
  if (CellOnTable(next.Row, next.Col)) {
    const CellRecord& nextCell = f.CellAt(next.Row, next.Col);
    h->Direction = TQo_Fight::DirectionTo(nextCell.CellPixelX, nextCell.CellPixelY, cell.CellPixelX, cell.CellPixelY,
                                          h->Direction);
  }
  h->PathEnd = static_cast<uint8_t>(k - 1);
}

}  // namespace Qo_ChipUnit

void TQo_Fight::PlanFighterMove(uint8_t step, uint8_t row, uint8_t col, uint8_t targetRow, uint8_t targetCol,
                                uint8_t side, uint8_t slot) {
  Human* h = PathFighter(*this, side, slot);
  if (!h) return;
  int32_t r = row, c = col, tr = targetRow, tc = targetCol;
  bool straight = false;
  if (step == 0) {
    // A new plan leaves nothing of the last one behind: an unfinished plan
    // then walks from the fighter's own cell, not toward stale waypoints.
    h->PathCount = 1;
    h->Path.fill(Human::PathStep{});
    h->Path[0].Col = col;
    h->Path[0].Row = row;
    h->PathEnd = 0;
    uint8_t cutRow = 0, cutCol = 0;
    straight = Qo_ChipUnit::StraightWayIsOpen(*this, row, col, targetRow, targetCol, side, cutRow, cutCol);
    if (!straight && cutRow != 0 && cutCol != 0) {
      BuildMoveRangeMap(cutRow, cutCol, h->Camp, h->MoveRange, 0);
      const int32_t around[4][2] = {{r, c + 1}, {r, std::max(c - 1, 0)}, {r + 1, c}, {std::max(r - 1, 0), c}};
      bool reached = false;
      for (const auto& n : around)
        if (CellUsable(n[0], n[1]) && MoveValueAt(n[0], n[1]) < kPathClosed) reached = true;
      if (reached) {
        tr = cutRow;
        tc = cutCol;
      } else {
        BuildMoveRangeMap(targetRow, targetCol, h->Camp, h->MoveRange, 0);
      }
    }
  }
  int32_t prevStep = step;
  bool first = step == 0;
  for (;;) {
    // The step from (r, c): 1..4 to a neighbour, 5..8 onto the target, 0 stuck.
    const int32_t up = std::max(r - 1, 0), left = std::max(c - 1, 0);
    const int32_t cells[9][2] = {{r, c}, {r, c + 1}, {r, left}, {r + 1, c}, {up, c},
                                 {r, c + 1}, {r, left}, {r + 1, c}, {up, c}};
    int32_t code = 0;
    if (first && straight) {
      code = 5;
    } else {
      for (int32_t k = 5; k <= 8 && code == 0; ++k)
        if (cells[k][0] == tr && cells[k][1] == tc) code = k;
      if (code == 0) {
        const uint16_t here = CellOnTable(r, c) ? MoveValueAt(r, c) : uint16_t{65535};
        if (prevStep >= 1 && prevStep <= 4 && PathCandidate(*this, cells[prevStep][0], cells[prevStep][1], here))
          code = prevStep;
        for (int32_t k = 1; k <= 4 && code == 0; ++k)
          if (PathCandidate(*this, cells[k][0], cells[k][1], here)) code = k;
      }
    }
    const int32_t prev = !first ? prevStep : (code >= 1 && code <= 4) ? code : straight ? 5 : 0;
    if (code <= 4) {
      if (code != prev) {
        PathEntry(*h, h->PathCount) = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
        ++h->PathCount;
      }
    } else {
      if (code - 4 != prev) {
        PathEntry(*h, h->PathCount) = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
        ++h->PathCount;
      }
      PathEntry(*h, h->PathCount) = {static_cast<uint8_t>(tc), static_cast<uint8_t>(tr)};
      h->PathEnd = h->PathCount;
      ++h->PathCount;
    }
    if (code < 1 || code > 4 || h->PathCount >= 7) return;
    r = cells[code][0];
    c = cells[code][1];
    prevStep = code;
    first = false;
  }
}
