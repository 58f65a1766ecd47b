// Placement on the map and short-range reachability: keeps characters,
// followers, NPCs, monsters, horses, pets and group members off blocked cells
// and apart from each other, and answers whether two nearby points of a house
// or headquarters are connected.
//
// The free-cell searches work on a 101 x 101 cell window (the placement
// grid) around a point, in the cells of the current scene (16 pixels on the
// map view, 20 in element scenes): 0 free, -1 blocked, -2 the walk target of
// another character, -3 reserved by a group member placed earlier. The
// house tests work on small grids of their own.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Tqm_Placement {
 public:
  static constexpr int32_t kWindow = 101;
  static constexpr int32_t kHalf = 50;
  static constexpr int16_t kFree = 0;
  static constexpr int16_t kBlocked = -1;
  static constexpr int16_t kTarget = -2;
  static constexpr int16_t kReserved = -3;

  // The cell size of a scene kind's grid: 16 (kind 0), 20 (kind 1), else 0.
  static int32_t CellSize(int32_t kind);

  // ---- the placement grid ----
  // Clears the grid and fills it around the window origin (in cells): the
  // walk targets of the characters on the own character's map (all of them,
  // or all but the own one), then the blocked cells of the scene.
  void PrepareFreeCellWindow(int32_t originX, int32_t originY, bool skipOwn = false);
  // The grid around the own character's cell, for a group's placement.
  void PrepareReserveWindow();
  // The first free cell (value >= 0) of the ring at Chebyshev distance r
  // around the absolute cell (cx, cy), in ring order (top row rightwards,
  // left column down, bottom row leftwards, right column up); cells outside
  // the window are skipped. False when the ring has none.
  bool SearchRing(int32_t cx, int32_t cy, int32_t r, int32_t& foundX, int32_t& foundY) const;
  int16_t GridAt(int32_t x, int32_t y) const;  // relative to the origin; outside: kBlocked
  int32_t OriginX = 0, OriginY = 0;

  // Moves (x, y) (16-bit map pixels) to the nearest free cell within n rings
  // of its own cell, keeping its offset inside the cell; the own cell is not
  // looked at. True when moved, and in scene kinds without these grids
  // (position kept); false when nothing is free within n rings. Only the
  // cells on the rings it walks are queried.
  bool MoveToFreeCellNear(int32_t& x, int32_t& y, int32_t n);
  bool MoveToFreeCell(int32_t& x, int32_t& y, int32_t n) { return MoveToFreeCellNear(x, y, n); }
  // After PrepareReserveWindow: keeps a free own cell, else moves to the
  // first free cell within n rings; marks the cell taken. Always true.
  bool ReserveFreeCell(int32_t& x, int32_t& y, int32_t n);

  // ---- nudges ----
  // A point on a blocked map-view cell moves to the centre of the first free
  // cell of 28 offsets around it (scene kind 0).
  static void NudgeOffBlocked(int32_t& x, int32_t& y);
  // A point on a blocked building cell moves to the centre of the nearest
  // free neighbour cell.
  static void NudgeOffBlockedInHouse(int32_t& x, int32_t& y);

  // ---- houses and headquarters ----
  // Confirms a walk of a few cells from (x, y) to (tx, ty), or moves the
  // walker next to the target as near as the target's reachable cells allow.
  static bool ApproachInHouse(int32_t& x, int32_t& y, int32_t tx, int32_t ty);
  // Whether two building cells fewer than 28 apart are connected.
  static bool CanReachInHouse(int32_t a1, int32_t b1, int32_t a2, int32_t b2);

 private:
  int16_t& At(int32_t x, int32_t y) { return Grid[static_cast<size_t>(x) * kWindow + static_cast<size_t>(y)]; }
  // The walk targets (cells) of the characters for the window at origin.
  void CollectTargets(int32_t originX, int32_t originY, bool skipOwn);

  std::array<int16_t, static_cast<size_t>(kWindow) * kWindow> Grid{};
  std::vector<std::array<int32_t, 2>> Targets;
};
