// The diamond path finder: a walking path on the diamond-shaped cell grid of
// houses and headquarters, whose cells are addressed by two diagonal axes. A
// best-first search with a cost of 10 per step, 11 for a changed direction
// when a cell is reached again, and ten times the Chebyshev distance to the
// goal as its estimate. Its users mark each cell free or blocked, run the
// search, and read back the first step, the number of steps and the turning
// points; they keep their own pixel points in the user list.
//
// Everything is sized once (SetSize, SetCapacity); each reached cell keeps
// its place in the order of reaching, and the best open cell is kept on a
// heap ordered by f and that place, so a search allocates nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Tqm_FindDiamondPath {
 public:
  struct Point {
    int32_t X = 0, Y = 0;
    bool operator==(const Point&) const = default;
  };

  Tqm_FindDiamondPath() = default;
  Tqm_FindDiamondPath(int32_t a, int32_t b, int32_t capacity) {
    SetSize(a, b);
    SetCapacity(capacity);
  }

  // b columns (x) of a cells (y) each, all free and unreached.
  void SetSize(int32_t a, int32_t b);
  // The size of the first-step and turn lists; the user list holds two more
  // (a way point before and after the turns).
  void SetCapacity(int32_t n);
  // Makes every cell unreached and open; the blocked marks stay.
  void Reset();
  // Writes a cell's blocked mark (0 free, else blocked); outside the grid
  // nothing.
  void SetBlocked(int32_t x, int32_t y, uint8_t value);
  bool IsBlocked(int32_t x, int32_t y) const;
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < SizeB && y < SizeA; }

  // After Reset and SetBlocked: true with the path's step count, first step
  // and turn list (entry 0 the goal, the last entry the turn nearest the
  // start); start equal to goal is true with 0 steps. False when the goal is
  // blocked, closed off or outside the grid, or when the path has more turns
  // than the capacity; the step and turn counts keep their old values then.
  bool Find(int32_t startX, int32_t startY, int32_t goalX, int32_t goalY);

  int32_t GetCapacity() const { return Capacity; }
  int32_t StepCount = 0;
  Point FirstStep;
  int32_t TurnCount = 0;
  std::vector<Point> Turns;
  // The user's own points (not touched by the finder).
  int32_t UserCount = 0;
  std::vector<Point> User;
  // Appends a user point; false (and nothing) when the list is full.
  bool AddUser(int32_t x, int32_t y);

 private:
  struct Cell {
    uint8_t Blocked = 0;
    uint8_t Open = 1;
    int32_t G = 0, F = 0;
    int32_t ParentX = -1, ParentY = -1;
    int32_t Order = 0;  // its place in the order of reaching
  };
  // An open cell's f and list place when it was reached or improved; the
  // smallest (f, place) whose cell is still open with that f is the best
  // cell, the first of the open cells of least f in the order of reaching.
  struct Candidate {
    int32_t F, Order, X, Y;
    bool operator>(const Candidate& o) const { return F != o.F ? F > o.F : Order > o.Order; }
  };
  void Offer(int32_t x, int32_t y, const Cell& c);
  Cell& At(int32_t x, int32_t y) { return Grid[static_cast<size_t>(x) * static_cast<size_t>(SizeA) + static_cast<size_t>(y)]; }
  const Cell& At(int32_t x, int32_t y) const {
    return Grid[static_cast<size_t>(x) * static_cast<size_t>(SizeA) + static_cast<size_t>(y)];
  }
  int32_t Estimate(int32_t x, int32_t y) const;
  void Expand(int32_t x, int32_t y);
  bool BuildPath();

  std::vector<Cell> Grid;
  int32_t SizeA = 0, SizeB = 0;
  int32_t StartX = 0, StartY = 0, GoalX = 0, GoalY = 0;
  int32_t Capacity = 0;
  int32_t Reached = 0;
  // Sized once: each expansion offers at most eight candidates.
  std::vector<Candidate> Candidates;
};
