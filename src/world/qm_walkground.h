// What the walk planning of the world needs of the scene and the buildings:
// the scene kind, the walkability of the three ground grids and the cell
// geometry of houses and headquarters, and where the own character's move
// requests go. The upper layers fill it in when the game stage begins (the
// scene, the building layouts and the stage controller are above the world);
// a query that is not filled in answers "blocked" or does nothing.
#pragma once
#include <cstdint>
#include <functional>

struct Tqm_WalkGround {
  // The scene kind: 0 the map view, 1 an element scene, 6 a headquarters, 8
  // a house; other kinds have no walking.
  std::function<int32_t()> SceneKind;
  // The ship manager sails (scene kind 0 aboard a ship).
  std::function<bool()> Sailing;
  // A 16-pixel cell of the map view (outside the map: blocked).
  std::function<bool(int32_t column, int32_t row)> MapCellBlocked;
  // A 16-pixel cell covered by a shown resource spot (clicks only).
  std::function<bool(int32_t column, int32_t row)> SpotBlocked;
  // A 20-pixel cell of an element scene or a ship deck.
  std::function<bool(int32_t column, int32_t row)> SceneCellBlocked;
  // A point of an element scene moved off a blocked cell to a free one.
  std::function<void(int32_t& x, int32_t& y)> SceneFreePoint;
  // The building grid of the current house or headquarters.
  std::function<void(int32_t x, int32_t y, int32_t& a, int32_t& b)> BuildingMapToCell;
  std::function<bool(int32_t a, int32_t b)> BuildingCellBlocked;
  std::function<bool(int32_t x, int32_t y)> BuildingPointBlocked;
  std::function<void(int32_t a, int32_t b, int32_t& x, int32_t& y)> BuildingCellToMap;
  std::function<void(int32_t x, int32_t y, int32_t& cx, int32_t& cy)> BuildingSnapToCell;
  // The own character's move request (the stage controller's throttle).
  std::function<void(int32_t x, int32_t y)> RequestMove;
  // A deck walk reported to the ship manager.
  std::function<void(int32_t x, int32_t y)> TellDeckWalk;

  int32_t Kind() const { return SceneKind ? SceneKind() : -1; }
  bool IsSailing() const { return Sailing && Sailing(); }
  bool MapBlocked(int32_t column, int32_t row) const { return !MapCellBlocked || MapCellBlocked(column, row); }
  bool SpotAt(int32_t column, int32_t row) const { return SpotBlocked && SpotBlocked(column, row); }
  bool SceneBlocked(int32_t column, int32_t row) const { return !SceneCellBlocked || SceneCellBlocked(column, row); }
  // The walkability of a cell of the grid of scene kind 0 (16 pixels) or 1
  // (20 pixels); other kinds: blocked.
  bool GridBlocked(int32_t kind, int32_t column, int32_t row) const {
    if (kind == 0) return MapBlocked(column, row);
    if (kind == 1) return SceneBlocked(column, row);
    return true;
  }
  bool HasBuilding() const {
    return BuildingMapToCell && BuildingCellBlocked && BuildingPointBlocked && BuildingCellToMap && BuildingSnapToCell;
  }
  bool CellBlocked(int32_t a, int32_t b) const { return !BuildingCellBlocked || BuildingCellBlocked(a, b); }
  bool PointBlocked(int32_t x, int32_t y) const { return !BuildingPointBlocked || BuildingPointBlocked(x, y); }
};

// The ground of the walks; every query empty outside the game stage.
extern Tqm_WalkGround WalkGround;
