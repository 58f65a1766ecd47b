// The grid path finder: a walking path between two cells of a small window
// of the map's cell grid. Its user writes every cell of the window as free
// (0) or blocked (0xFFFF), then asks for a path between the walker's cell and
// the destination, and reads the path back as a list of cells and a list of
// turning points. The search is a breadth-first wavefront over the eight
// neighbours that starts at the destination; WalkLine draws a straight line
// of cells instead, for users that first try to walk straight.
//
// Every array is sized once (SetSize, SetMaxPath); a search allocates
// nothing. A search writes step numbers into the grid, so the user rewrites
// the grid before the next one. A cell outside the window counts as blocked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class Tqm_FindPath {
 public:
  static constexpr uint16_t kFree = 0;
  static constexpr uint16_t kBlocked = 0xFFFF;

  struct Cell {
    int32_t X = 0, Y = 0;
    bool operator==(const Cell&) const = default;
  };

  Tqm_FindPath() = default;
  Tqm_FindPath(int32_t width, int32_t height, int32_t maxPath) {
    SetSize(width, height);
    SetMaxPath(maxPath);
  }

  // Sizes the grid to height rows of width cells (all free) and each
  // frontier to width x height + 8 entries (every cell enters a wavefront
  // once; the walker's cell may be entered from up to eight neighbours).
  void SetSize(int32_t width, int32_t height);
  // The capacity of the path and of the turn list.
  void SetMaxPath(int32_t n);

  // One cell; writing outside the window does nothing, reading outside it
  // gives kBlocked.
  void SetCell(int32_t x, int32_t y, uint16_t value);
  uint16_t GetCell(int32_t x, int32_t y) const;
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

  // The path from the walker's cell (entry 0) to the destination (the last
  // entry); false with an empty path when the destination is blocked or
  // outside the window, the wavefront dies out, or the walker is farther
  // than MaxPath - 1 steps. The turn list is left as it was on failure.
  bool Find(int32_t walkerX, int32_t walkerY, int32_t destX, int32_t destY);
  // Replaces the path with the straight line of cells from (x1, y1) towards
  // (x2, y2), stopping before the first blocked cell (or one outside the
  // window) and after MaxPath cells.
  void WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Fills the turn list from the path: entry 0 is 0, each further entry the
  // index of the point where the step direction changes.
  void MarkTurns();

  // The direction of a step (dx, dy): 0 up, 1 up-left, 2 left, 3 down-left,
  // 4 down, 5 down-right, 6 right, 7 up-right (y grows downwards); -1 for
  // no step.
  static int32_t StepDirection(int32_t dx, int32_t dy);

  int32_t GetWidth() const { return Width; }
  int32_t GetHeight() const { return Height; }
  int32_t GetMaxPath() const { return MaxPath; }
  int32_t GetPathLength() const { return PathLength; }
  const Cell& PathAt(int32_t i) const { return Path[static_cast<size_t>(i)]; }
  int32_t GetTurnCount() const { return TurnCount; }
  int32_t TurnAt(int32_t i) const { return Turns[static_cast<size_t>(i)]; }

 private:
  uint16_t& At(int32_t x, int32_t y) { return Grid[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)]; }

  std::vector<uint16_t> Grid;
  std::vector<Cell> FrontierA, FrontierB;
  int32_t Width = 0, Height = 0;
  int32_t MaxPath = 0;
  int32_t PathLength = 0;
  std::vector<Cell> Path;
  int32_t TurnCount = 0;
  std::vector<uint16_t> Turns;
};
