/*
 * Searches a cell grid best-first and turns the chain of parent cells into a step count, a first
 * step and a list of turns. Find expands the start, then keeps taking the cheapest open cell off a
 * heap until that is the goal or the heap is empty. Expand prices the neighbours and Offer queues
 * them; BuildPath then follows the parents back from the goal. The cells keep their state between
 * searches, so Reset has to come before each Find.
 */
#include "world/qm_finddiamondpath.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "world/qm_findpath.h"

namespace {

constexpr int32_t kOffsetX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kOffsetY[8] = {0, 1, 1, 1, 0, -1, -1, -1};

}  // namespace

void Tqm_FindDiamondPath::SetSize(int32_t a, int32_t b) {
  SizeA = std::max(a, 0);
  SizeB = std::max(b, 0);
  Grid.assign(static_cast<size_t>(SizeA) * static_cast<size_t>(SizeB), Cell{});
  Candidates.clear();
  // A cell is expanded at most once, since Expand closes it, and offers up to eight neighbours.
  // Clearing the list keeps this reserve.
  Candidates.reserve(Grid.size() * 8 + 8);
}

void Tqm_FindDiamondPath::Offer(int32_t x, int32_t y, const Cell& c) {
  if (Candidates.size() == Candidates.capacity()) return;  // cannot happen: eight per expanded cell
  Candidates.push_back(Candidate{c.F, c.Order, x, y});
  // The greater-than order puts the smallest f on top, and the lower place wins a tie.
  std::push_heap(Candidates.begin(), Candidates.end(), std::greater<>());
}

void Tqm_FindDiamondPath::SetCapacity(int32_t n) {
  Capacity = std::max(n, 0);
  Turns.assign(static_cast<size_t>(Capacity), Point{});
  User.assign(static_cast<size_t>(Capacity) + 2, Point{});
  TurnCount = 0;
  UserCount = 0;
}

// G, F and Order may stay stale: a parent of -1 makes Expand write them before they are read.
void Tqm_FindDiamondPath::Reset() {
  for (Cell& c : Grid) {
    c.ParentX = c.ParentY = -1;
    c.Open = 1;
  }
}

void Tqm_FindDiamondPath::SetBlocked(int32_t x, int32_t y, uint8_t value) {
  if (Inside(x, y)) At(x, y).Blocked = value;
}

bool Tqm_FindDiamondPath::IsBlocked(int32_t x, int32_t y) const { return !Inside(x, y) || At(x, y).Blocked != 0; }

bool Tqm_FindDiamondPath::AddUser(int32_t x, int32_t y) {
  if (UserCount >= static_cast<int32_t>(User.size())) return false;
  User[static_cast<size_t>(UserCount++)] = Point{x, y};
  return true;
}

// A diagonal step costs as much as a straight one, so the longer axis alone counts: 3 across and 5
// down give 50. No step costs under 10, so this never exceeds the real remaining cost.
int32_t Tqm_FindDiamondPath::Estimate(int32_t x, int32_t y) const {
  return 10 * std::max(std::abs(GoalX - x), std::abs(GoalY - y));
}

void Tqm_FindDiamondPath::Expand(int32_t x, int32_t y) {
  Cell& cur = At(x, y);
  for (int i = 0; i < 8; ++i) {
    const int32_t nx = x + kOffsetX[i], ny = y + kOffsetY[i];
    if (!Inside(nx, ny)) continue;
    Cell& n = At(nx, ny);
    if (n.Blocked != 0 || n.Open == 0) continue;
    if (n.ParentX == -1) {
      n.G = cur.G + 10;
      n.F = n.G + Estimate(nx, ny);
      n.ParentX = x;
      n.ParentY = y;
      n.Order = Reached++;
      Offer(nx, ny, n);
      continue;
    }
    const bool straight = cur.ParentX != -1 && x - cur.ParentX == kOffsetX[i] && y - cur.ParentY == kOffsetY[i];
    // Only a cell reached again pays for a turn. From a cell at 20, a neighbour standing at 31 is
    // taken over straight ahead (30) but not round a corner (31).
    const int32_t g = cur.G + (straight ? 10 : 11);
    if (n.G > g) {
      n.G = g;
      n.F = g + Estimate(nx, ny);
      n.ParentX = x;
      n.ParentY = y;
      // The earlier candidate stays in the heap; its old f no longer matches the cell, so Find
      // skips it. The cell keeps its Order.
      Offer(nx, ny, n);
    }
  }
  cur.Open = 0;
}

bool Tqm_FindDiamondPath::Find(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY) {
  if (!Inside(startX, startY) || !Inside(goalX, goalY)) return false;
  if (startX == goalX && startY == goalY) {
    StepCount = 0;
    return true;
  }
  StartX = startX, StartY = startY, GoalX = goalX, GoalY = goalY;
  Cell& start = At(startX, startY);
  start.G = 0;
  start.F = Estimate(startX, startY);
  Reached = 0;
  Candidates.clear();
  Expand(startX, startY);
  for (;;) {
    // The best open cell: the smallest f, the earliest in the list among
    // equals; a candidate whose cell closed or improved since is stale.
    int32_t bestX = -1, bestY = -1;
    while (!Candidates.empty()) {
      std::pop_heap(Candidates.begin(), Candidates.end(), std::greater<>());
      const Candidate c = Candidates.back();
      Candidates.pop_back();
      const Cell& cell = At(c.X, c.Y);
      if (cell.Open == 1 && cell.F == c.F) {
        bestX = c.X, bestY = c.Y;
        break;
      }
    }
    if (bestX == -1) return false;
    // The goal is tested when taken off the heap, not when first reached, so a cheaper way in
    // found meanwhile still counts.
    if (bestX == goalX && bestY == goalY) return BuildPath();
    Expand(bestX, bestY);
  }
}

// Walks from the goal to the start, so the last cell noted is the first step. The chain (0,0),
// (1,1), (2,2), (3,2) gives 3 steps, first step (1,1) and turns (3,2), (2,2). The starting
// direction -2 matches no real one, which makes the goal entry 0. Counts are stored only on
// success, though Turns may already be partly overwritten on failure.
bool Tqm_FindDiamondPath::BuildPath() {
  int32_t steps = 0, turns = 0, previous = -2;
  Point first;
  int32_t x = GoalX, y = GoalY;
  const int32_t limit = SizeA * SizeB;
  while (!(x == StartX && y == StartY)) {
    const Cell& c = At(x, y);
    if (c.ParentX == -1 || steps >= limit) return false;  // a broken chain: no path
    first = Point{x, y};
    ++steps;
    const int32_t direction = Tqm_FindPath::StepDirection(x - c.ParentX, y - c.ParentY);
    if (direction != previous) {
      // More turns than the list holds: no path rather than an overrun.
      if (turns >= Capacity) return false;
      Turns[static_cast<size_t>(turns++)] = Point{x, y};
    }
    previous = direction;
    x = c.ParentX;
    y = c.ParentY;
  }
  StepCount = steps;
  FirstStep = first;
  TurnCount = turns;
  return true;
}
