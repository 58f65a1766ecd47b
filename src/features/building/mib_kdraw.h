// The organisation headquarters drawing: building placement on the
// headquarters map.
#pragma once
#include <cstdint>

class TMib_KDraw {
 public:
  virtual ~TMib_KDraw() = default;
  uint8_t StateFlag = 0;
  uint8_t Placing = 0;      // a building is being placed
  uint8_t DropFlag = 0;     // the left button is down on the placement
  uint8_t ReleaseFlag = 0;  // it was released
  // The cell of the building being placed; the arrow keys move it by one
  // (MoveSelection: 1 up, 2 down, 3 left, 4 right).
  int32_t SelectionX = 0;
  int32_t SelectionY = 0;
  void MoveSelection(int32_t direction);
  // 1 or 0 as the last rest request said; the chest menu's take request
  // carries it.
  uint8_t ChestFlag = 0;
  // The building kind being placed; 0 none.
  int32_t PlaceKind = 0;
  // Puts the building being placed at the mouse.
  virtual void PlaceBuilding() {}
  // The placement preview follows the mouse.
  virtual void FollowMouse(int32_t x, int32_t y) { (void)x, (void)y; }
  // Makes the building kind the one being placed.
  void SelectKind(int32_t kind) { PlaceKind = kind; }
};

extern TMib_KDraw* KDraw;

// Asks the server to arrange the headquarters the own man stands in (maps
// 96xx and 97xx); elsewhere a note says it cannot be done.
void RequestZoneArrange();
