/*
 * Finds a path by numbering cells outwards from the destination, wave by wave, and then stepping
 * down those numbers from the walker. Find and WalkLine both replace Path and PathLength, one with
 * a way round obstacles and the other with a straight line that ends at the first obstacle.
 * MarkTurns reads whichever path was made last and must be called again after it changes. Find
 * leaves its numbers in the grid, so the cells have to be rewritten before another search.
 */
#include "world/qm_findpath.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The neighbours in the order of the wavefront and of the walk back: up,
// left, down, right, then the diagonals up-left, down-left, down-right,
// up-right.
constexpr int32_t kNeighbourX[8] = {0, -1, 0, 1, -1, -1, 1, 1};
// The straight neighbours come first, so the walk back takes a straight step whenever a straight
// and a diagonal one lead equally near.
constexpr int32_t kNeighbourY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

}  // namespace

void Tqm_FindPath::SetSize(int32_t width, int32_t height) {
  Width = std::max(width, 0);
  Height = std::max(height, 0);
  const size_t cells = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  Grid.assign(cells, kFree);
  FrontierA.assign(cells + 8, Cell{});
  FrontierB.assign(cells + 8, Cell{});
}

void Tqm_FindPath::SetMaxPath(int32_t n) {
  // Step numbers share the 16-bit cells with the blocked mark.
  MaxPath = std::clamp(n, 0, static_cast<int32_t>(kBlocked) - 1);
  Path.assign(static_cast<size_t>(MaxPath), Cell{});
  Turns.assign(static_cast<size_t>(MaxPath), 0);
  PathLength = 0;
  TurnCount = 0;
}

void Tqm_FindPath::SetCell(int32_t x, int32_t y, uint16_t value) {
  if (Inside(x, y)) At(x, y) = value;
}

uint16_t Tqm_FindPath::GetCell(int32_t x, int32_t y) const {
  if (!Inside(x, y)) return kBlocked;
  return Grid[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
}

// Only the signs count, so (5, -1) gives 7 just as (1, -1) does.
int32_t Tqm_FindPath::StepDirection(int32_t dx, int32_t dy) {
  const int32_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  static constexpr int32_t kCode[3][3] = {
      // sy = -1, 0, +1 for sx = -1
      {1, 2, 3},
      // sx = 0
      {0, -1, 4},
      // sx = +1
      {7, 6, 5},
  };
  return kCode[sx + 1][sy + 1];
}

bool Tqm_FindPath::Find(int32_t walkerX, int32_t walkerY, int32_t destX, int32_t destY) {
  PathLength = 0;
  if (!Inside(destX, destY) || !Inside(walkerX, walkerY) || At(destX, destY) == kBlocked || MaxPath < 1) return false;
  std::vector<Cell>* current = &FrontierA;
  std::vector<Cell>* next = &FrontierB;
  size_t currentCount = 1;
  (*current)[0] = Cell{destX, destY};
  // The destination is step 1, so the number that reaches the walker equals the count of cells on
  // the path, both ends included.
  At(destX, destY) = 1;
  int32_t arrival = 0;
  if (destX == walkerX && destY == walkerY) arrival = 1;
  // The last wave writes the number MaxPath, which is as many cells as Path can hold. A MaxPath of
  // 10 reaches a walker 9 steps away.
  for (int32_t k = 1; arrival == 0 && k <= MaxPath - 1; ++k) {
    const auto s = static_cast<uint16_t>(k + 1);
    size_t nextCount = 0;
    for (size_t i = currentCount; i-- > 0;) {
      const Cell c = (*current)[i];
      for (int n = 0; n < 8; ++n) {
        const int32_t nx = c.X + kNeighbourX[n], ny = c.Y + kNeighbourY[n];
        if (!Inside(nx, ny)) continue;
        const bool walker = nx == walkerX && ny == walkerY;
        uint16_t& cell = At(nx, ny);
        // Numbered cells are no longer free, so this also stops a wave from running back. The
        // walker's own cell is let through even when marked blocked.
        if (cell != kFree && !walker) continue;
        cell = s;
        // Each free cell enters once; the walker's cell at most once per
        // neighbour in the one expansion that reaches it.
        if (nextCount < next->size()) (*next)[nextCount++] = Cell{nx, ny};
        if (walker) arrival = s;
      }
    }
    // An empty wave means the destination's surroundings are closed off from the walker.
    if (nextCount == 0) return false;
    std::swap(current, next);
    currentCount = nextCount;
  }
  if (arrival == 0) return false;
  // Walking back down the step numbers from the walker to the destination.
  Cell at{walkerX, walkerY};
  Path[0] = at;
  // With an arrival of 4, Path[0] is the walker and Path[1] to Path[3] are cells numbered 3, 2 and
  // 1, the last being the destination.
  for (int32_t t = arrival - 1; t >= 1; --t) {
    bool stepped = false;
    for (int n = 0; n < 8 && !stepped; ++n) {
      const int32_t nx = at.X + kNeighbourX[n], ny = at.Y + kNeighbourY[n];
      if (Inside(nx, ny) && At(nx, ny) == t) {
        at = Cell{nx, ny};
        stepped = true;
      }
    }
    if (!stepped) return false;  // cannot happen with a grid written before the search
    Path[static_cast<size_t>(arrival - t)] = at;
  }
  PathLength = arrival;
  return true;
}

// Steps along the longer axis each time and adds the shorter distance to e; when e reaches the
// longer distance, the other axis moves too. From (0,0) to (5,2) this gives (0,0), (1,0), (2,0),
// (3,1), (4,1), (5,2). Equal distances move both axes at every step, and equal end points give one
// cell.
void Tqm_FindPath::WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PathLength = 0;
  auto append = [&](int32_t x, int32_t y) {
    // Only kBlocked stops the line; step numbers left by Find count as passable. The cells
    // appended before the stop remain as the path.
    if (PathLength >= MaxPath || GetCell(x, y) == kBlocked) return false;
    Path[static_cast<size_t>(PathLength++)] = Cell{x, y};
    return true;
  };
  const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int32_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  if (x1 != x2 && y1 != y2) {
    int32_t ox = 0, oy = 0, e = 0;
    if (dx < dy) {
      for (int32_t i = 0; i <= dy; ++i) {
        if (!append(x1 + ox, y1 + oy)) return;
        oy += sy;
        e += dx;
        if (e >= dy) {
          e -= dy;
          ox += sx;
        }
      }
    } else {
      for (int32_t i = 0; i <= dx; ++i) {
        if (!append(x1 + ox, y1 + oy)) return;
        ox += sx;
        e += dy;
        if (e >= dx) {
          e -= dx;
          oy += sy;
        }
      }
    }
  } else if (x1 != x2) {
    for (int32_t i = 0; i <= dx; ++i)
      if (!append(x1 + i * sx, y1)) return;
  } else {
    for (int32_t i = 0; i <= dy; ++i)
      if (!append(x1, y1 + i * sy)) return;
  }
}

// The path (0,0), (1,0), (2,0), (3,1) gives the turns 0 and 2. The last cell is not listed, so a
// user who needs the end takes it from the path. A path of fewer than two cells has no turns.
void Tqm_FindPath::MarkTurns() {
  TurnCount = 0;
  if (PathLength < 2) return;
  int32_t previous = -2;
  for (int32_t i = 1; i < PathLength; ++i) {
    const Cell& a = Path[static_cast<size_t>(i - 1)];
    const Cell& b = Path[static_cast<size_t>(i)];
    const int32_t direction = StepDirection(b.X - a.X, b.Y - a.Y);
    if (direction != previous && TurnCount < MaxPath) Turns[static_cast<size_t>(TurnCount++)] = static_cast<uint16_t>(i - 1);
    previous = direction;
  }
}
