/*
 * Finds walkable places for characters, working in cells of the scene's grid and converting to map
 * points at the end. For placing several characters, PrepareReserveWindow builds a window of cell
 * states around the own man, and each ReserveFreeCell call then takes one cell from it, so the
 * first must run before the second. MoveToFreeCellNear needs no such preparation and tests cells
 * as it goes. Both rely on CollectTargets, which refills the shared Targets list on each call. The
 * house methods use the building's own cells and small local search boxes instead.
 */
#include "world/qm_placement.h"

#include <algorithm>
#include <cstdlib>

#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_walkground.h"

namespace {

// A cell of the scene's grid is blocked: off the map (negative) or by the
// scene's walk test.
bool Blocked(int32_t kind, int32_t cx, int32_t cy) { return cx < 0 || cy < 0 || WalkGround.GridBlocked(kind, cx, cy); }

// The neighbour order of the house searches, clockwise from north.
constexpr int32_t kPlaceClockX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t kPlaceClockY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Walks the ring at distance r around (cx, cy) in ring order and returns the
// first cell for which free(x, y) holds.
template <class Free>
bool WalkRing(int32_t cx, int32_t cy, int32_t r, Free free, int32_t& fx, int32_t& fy) {
  auto take = [&](int32_t x, int32_t y) {
    if (!free(x, y)) return false;
    fx = x, fy = y;
    return true;
  };
  // The four runs are the top row rightwards, the left column downwards, the bottom row leftwards
  // and the right column upwards. Each leaves out the corner that another run takes, so a ring of
  // distance r visits 8 * r cells once each; a distance of 0 visits none.
  for (int32_t x = cx - r; x <= cx + r - 1; ++x)
    if (take(x, cy - r)) return true;
  for (int32_t y = cy - r + 1; y <= cy + r; ++y)
    if (take(cx - r, y)) return true;
  for (int32_t x = cx + r; x >= cx - r + 1; --x)
    if (take(x, cy + r)) return true;
  for (int32_t y = cy + r - 1; y >= cy - r; --y)
    if (take(cx + r, y)) return true;
  return false;
}

}  // namespace

// A size of 0 means the scene kind has no such grid. Callers must test for it before they divide
// by it.
int32_t Tqm_Placement::CellSize(int32_t kind) {
  if (kind == 0) return 16;
  if (kind == 1) return 20;
  return 0;
}

// Characters count by the cell they are heading for, not the one they stand in, and only on the
// own man's map. Entries are relative to the window: with 16-point cells, a TargetX of 808 and an
// origin of 30 give 808 / 16 - 30 = 20.
void Tqm_Placement::CollectTargets(int32_t originX, int32_t originY, bool skipOwn) {
  Targets.clear();
  const int32_t cell = CellSize(WalkGround.Kind());
  Tqm_ManManager* men = ManManager;
  if (cell == 0 || !men || !men->OwnMan) return;
  const uint16_t map = men->OwnMan->MapNo;
  for (int32_t i = 0; i < men->GetHighWater(); ++i) {
    const Tqm_Man* m = men->Items(i);
    if (!m || m->MapNo != map || (skipOwn && m == men->OwnMan)) continue;
    const int32_t tx = m->TargetX / cell - originX, ty = m->TargetY / cell - originY;
    if (tx >= 0 && ty >= 0 && tx < kWindow && ty < kWindow) Targets.push_back({tx, ty});
  }
  // MoveToFreeCellNear looks cells up with a binary search, which needs this order.
  std::sort(Targets.begin(), Targets.end());
}

void Tqm_Placement::PrepareFreeCellWindow(int32_t originX, int32_t originY, bool skipOwn) {
  Grid.fill(kFree);
  OriginX = originX;
  OriginY = originY;
  CollectTargets(originX, originY, skipOwn);
  for (const auto& t : Targets) At(t[0], t[1]) = kTarget;
  // The blocked cells are written after the targets, so a target on a blocked cell ends up as
  // kBlocked.
  const int32_t kind = WalkGround.Kind();
  for (int32_t x = 0; x < kWindow; ++x)
    for (int32_t y = 0; y < kWindow; ++y)
      if (Blocked(kind, originX + x, originY + y)) At(x, y) = kBlocked;
}

void Tqm_Placement::PrepareReserveWindow() {
  const int32_t cell = CellSize(WalkGround.Kind());
  const Tqm_Man* own = OwnMan();
  if (cell == 0 || !own) {
    Grid.fill(kBlocked);
    return;
  }
  // The own man's target is skipped, so the cell he is heading for stays available. His current
  // cell lands at (kHalf, kHalf) of the window.
  PrepareFreeCellWindow(own->X / cell - kHalf, own->Y / cell - kHalf, true);
}

int16_t Tqm_Placement::GridAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= kWindow || y >= kWindow) return kBlocked;
  return Grid[static_cast<size_t>(x) * kWindow + static_cast<size_t>(y)];
}

bool Tqm_Placement::SearchRing(int32_t cx, int32_t cy, int32_t r, int32_t& foundX, int32_t& foundY) const {
  const auto free = [&](int32_t x, int32_t y) {
    const int32_t rx = x - OriginX, ry = y - OriginY;
    return rx >= 0 && ry >= 0 && rx < kWindow && ry < kWindow && GridAt(rx, ry) >= 0;
  };
  return WalkRing(cx, cy, r, free, foundX, foundY);
}

// The rings start at distance 1, so the starting cell is never offered. The own man's target
// counts as taken here, because CollectTargets is asked not to skip him. When no ring has a free
// cell, the result is false and x and y stay.
bool Tqm_Placement::MoveToFreeCellNear(int32_t& x, int32_t& y, int32_t n) {
  const int32_t kind = WalkGround.Kind();
  const int32_t cell = CellSize(kind);
  if (cell == 0) return true;
  const int32_t cx = x / cell, cy = y / cell;
  const int32_t ox = cx - kHalf, oy = cy - kHalf;
  // The grid's answer for one cell, worked out only for the cells the rings
  // pass: inside the window, not blocked and no other character's target.
  CollectTargets(ox, oy, false);
  const auto free = [&](int32_t ax, int32_t ay) {
    const int32_t rx = ax - ox, ry = ay - oy;
    if (rx < 0 || ry < 0 || rx >= kWindow || ry >= kWindow) return false;
    if (std::binary_search(Targets.begin(), Targets.end(), std::array<int32_t, 2>{rx, ry})) return false;
    return !Blocked(kind, ax, ay);
  };
  const int32_t rings = std::min(n, kHalf);
  for (int32_t r = 1; r <= rings; ++r) {
    int32_t fx = 0, fy = 0;
    if (WalkRing(cx, cy, r, free, fx, fy)) {
      // The offset inside the cell is kept: with 16-point cells, x = 85 lies 5 points into cell 5,
      // and a free cell 6 gives 5 + 96 = 101.
      x = x % cell + fx * cell;
      y = y % cell + fy * cell;
      return true;
    }
  }
  return false;
}

// The result is true on every path, so it does not tell whether a cell was reserved. A start
// outside the window, or a search without a free cell, leaves x and y as they were.
bool Tqm_Placement::ReserveFreeCell(int32_t& x, int32_t& y, int32_t n) {
  const int32_t cell = CellSize(WalkGround.Kind());
  if (cell == 0) return true;
  const int32_t cx = x / cell, cy = y / cell;
  const int32_t rx = cx - OriginX, ry = cy - OriginY;
  if (rx < 0 || ry < 0 || rx >= kWindow || ry >= kWindow) return true;
  if (At(rx, ry) >= 0) {
    At(rx, ry) = kReserved;
    return true;
  }
  // The start can lie near an edge of the window, so rings wider than kHalf may still reach free
  // cells on its far side.
  const int32_t rings = std::min(n, kHalf + kHalf);
  for (int32_t r = 1; r <= rings; ++r) {
    int32_t fx = 0, fy = 0;
    if (SearchRing(cx, cy, r, fx, fy)) {
      x = x % cell + fx * cell;
      y = y % cell + fy * cell;
      // The mark keeps the next call from handing out the same cell.
      At(fx - OriginX, fy - OriginY) = kReserved;
      return true;
    }
  }
  return true;
}

void Tqm_Placement::NudgeOffBlocked(int32_t& x, int32_t& y) {
  // The offsets are sorted by growing straight-line distance, from 1 up to 3 cells, so the first
  // free one is also a nearest one among them.
  static constexpr int32_t kOffsets[28][2] = {
      {1, 0},  {0, -1}, {-1, 0}, {0, 1},   {1, 1},   {1, -1},  {-1, 1},  {-1, -1}, {2, 0},  {0, -2},
      {-2, 0}, {0, 2},  {2, 1},  {2, -1},  {1, -2},  {-1, -2}, {-2, -1}, {-2, 1},  {-1, 2}, {1, 2},
      {2, 2},  {2, -2}, {-2, 2}, {-2, -2}, {3, 0},   {0, -3},  {-3, 0},  {0, 3}};
  const int32_t cx = x / 16, cy = y / 16;
  if (!Blocked(0, cx, cy)) return;
  for (const auto& o : kOffsets) {
    const int32_t nx = cx + o[0], ny = cy + o[1];
    if (!Blocked(0, nx, ny)) {
      // The point moves to the middle of the new cell, losing its old offset: cell 10 gives 168.
      // If all 28 cells are blocked, it stays where it was.
      x = nx * 16 + 8;
      y = ny * 16 + 8;
      return;
    }
  }
}

void Tqm_Placement::NudgeOffBlockedInHouse(int32_t& x, int32_t& y) {
  const Tqm_WalkGround& g = WalkGround;
  if (!g.HasBuilding()) return;
  int32_t a = 0, b = 0;
  g.BuildingMapToCell(x, y, a, b);
  if (!g.CellBlocked(a, b)) return;
  static constexpr int32_t kNeighbours[8][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  int32_t best = 1000, bx = x, by = y;
  for (const auto& o : kNeighbours) {
    if (g.CellBlocked(a + o[0], b + o[1])) continue;
    int32_t px = 0, py = 0;
    g.BuildingCellToMap(a + o[0], b + o[1], px, py);
    const int32_t d = std::abs(px - x) + std::abs(py - y);
    // Distance is measured in map points from the original position, and a tie keeps the earlier
    // neighbour. With every neighbour blocked, bx and by still hold the original point.
    if (d < best) {
      best = d;
      bx = px, by = py;
    }
  }
  x = bx;
  y = by;
}

// Spreads outwards from the target, not from the walker, so that the cells reached are those
// connected to the target. If the walker's cell is not met, the walker is moved to the nearest of
// them.
bool Tqm_Placement::ApproachInHouse(int32_t& x, int32_t& y, int32_t tx, int32_t ty) {
  const Tqm_WalkGround& g = WalkGround;
  if (!g.HasBuilding()) return false;
  int32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  g.BuildingMapToCell(x, y, a1, b1);
  g.BuildingMapToCell(tx, ty, a2, b2);
  if (a1 == a2 && b1 == b2) return true;
  if (std::abs(a1 - a2) > 5 || std::abs(b1 - b2) > 5) return false;
  // The two cells differ by at most 5 in each direction, so a box of 6 starting at the smaller
  // coordinates holds both. Detours outside it are not considered.
  constexpr int32_t kBox = 6;
  const int32_t oa = std::min(a1, a2), ob = std::min(b1, b2);
  std::array<std::array<uint8_t, kBox>, kBox> box{};
  box[static_cast<size_t>(a1 - oa)][static_cast<size_t>(b1 - ob)] = 254;
  box[static_cast<size_t>(a2 - oa)][static_cast<size_t>(b2 - ob)] = 1;
  // In the box 0 is open, 1 the target, 254 the walker and 255 blocked; reached cells get step
  // numbers from 2 up. Blocked cells are written last and can replace the walker's or target's
  // mark, but the spread still starts from the target's cell.
  for (int32_t i = 0; i < kBox; ++i)
    for (int32_t j = 0; j < kBox; ++j)
      if (g.CellBlocked(oa + i, ob + j)) box[static_cast<size_t>(i)][static_cast<size_t>(j)] = 255;
  // Each box cell joins a list at most once, so a list never outgrows the box.
  std::array<std::array<int32_t, 2>, kBox * kBox> lists[2];
  int32_t counts[2] = {1, 0};
  lists[0][0] = {a2 - oa, b2 - ob};
  int current = 0;
  int32_t step = 2;
  bool found = false;
  for (int expansion = 0; expansion < 6; ++expansion) {
    const int next = 1 - current;
    counts[next] = 0;
    for (int32_t k = 0; k < counts[current]; ++k) {
      const auto [ci, cj] = lists[current][static_cast<size_t>(k)];
      for (int n = 0; n < 8; ++n) {
        const int32_t ni = ci + kPlaceClockX[n], nj = cj + kPlaceClockY[n];
        if (ni < 0 || nj < 0 || ni >= kBox || nj >= kBox) continue;
        uint8_t& v = box[static_cast<size_t>(ni)][static_cast<size_t>(nj)];
        if (v == 254) {
          found = true;
        } else if (v == 0) {
          v = static_cast<uint8_t>(step);
          lists[next][static_cast<size_t>(counts[next]++)] = {ni, nj};
        }
      }
    }
    if (counts[next] == 0) break;
    ++step;
    if (found) return true;
    current = next;
  }
  // The reached cell nearest to the walker.
  int32_t best = 100, bi = -1, bj = -1;
  const int32_t wi = a1 - oa, wj = b1 - ob;
  for (int32_t i = 0; i < kBox; ++i)
    for (int32_t j = 0; j < kBox; ++j) {
      const uint8_t v = box[static_cast<size_t>(i)][static_cast<size_t>(j)];
      // Only the target and the reached cells carry values from 1 to 127; open, blocked and walker
      // cells drop out.
      if (v < 1 || v > 127) continue;
      const int32_t d = std::abs(i - wi) + std::abs(j - wj);
      if (d < best) best = d, bi = i, bj = j;
    }
  if (bi < 0) return false;
  const int32_t da = oa + bi - a1, db = ob + bj - b1;
  // One cell along the first axis is (+48, -48) map points and one along the second (+16, +16).
  // For da = 2 and db = -1, x changes by 96 - 16 = 80 and y by -96 - 16 = -112.
  x = x + 48 * da + 16 * db;
  y = y - 48 * da + 16 * db;
  return true;
}

bool Tqm_Placement::CanReachInHouse(int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
  if (a1 == a2 && b1 == b2) return true;
  const Tqm_WalkGround& g = WalkGround;
  // This test must come before the box is filled, because the marks for start and target overwrite
  // the 255 of a blocked cell.
  if (g.CellBlocked(a1, b1) || g.CellBlocked(a2, b2)) return false;
  const int32_t da = std::abs(a1 - a2), db = std::abs(b1 - b2);
  constexpr int32_t kBox = 28;
  if (da >= kBox || db >= kBox) return false;
  // Centres the pair in the box by sharing the spare cells between both sides: for da = 8 the box
  // starts 10 cells before the smaller coordinate and ends 9 after the larger. A path that leaves
  // the box is not found.
  const int32_t oa = std::min(a1, a2) - (kBox - da) / 2, ob = std::min(b1, b2) - (kBox - db) / 2;
  std::array<std::array<uint8_t, kBox>, kBox> box{};
  for (int32_t i = 0; i < kBox; ++i)
    for (int32_t j = 0; j < kBox; ++j)
      box[static_cast<size_t>(i)][static_cast<size_t>(j)] = g.CellBlocked(oa + i, ob + j) ? 255 : 0;
  box[static_cast<size_t>(a1 - oa)][static_cast<size_t>(b1 - ob)] = 1;
  box[static_cast<size_t>(a2 - oa)][static_cast<size_t>(b2 - ob)] = 2;
  std::array<std::array<int32_t, 2>, kBox * kBox> lists[2];
  int32_t counts[2] = {1, 0};
  lists[0][0] = {a1 - oa, b1 - ob};
  // The two lists swap roles each round. A cell turns from 0 to 1 once and is never listed again,
  // so the loop ends when a round adds nothing.
  for (int current = 0; counts[current] > 0; current = 1 - current) {
    const int next = 1 - current;
    counts[next] = 0;
    for (int32_t k = 0; k < counts[current]; ++k) {
      const auto [ci, cj] = lists[current][static_cast<size_t>(k)];
      for (int n = 0; n < 8; ++n) {
        const int32_t ni = ci + kPlaceClockX[n], nj = cj + kPlaceClockY[n];
        if (ni < 0 || nj < 0 || ni >= kBox || nj >= kBox) continue;
        uint8_t& v = box[static_cast<size_t>(ni)][static_cast<size_t>(nj)];
        if (v == 2) return true;
        if (v == 0) {
          v = 1;
          lists[next][static_cast<size_t>(counts[next]++)] = {ni, nj};
        }
      }
    }
  }
  return false;
}
