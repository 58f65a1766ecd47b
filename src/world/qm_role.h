// The own role: the player's character record.
#pragma once
#include <array>
#include <cstdint>

class Tqm_Role {
 public:
  // Checkpoint race: chosen route (1..4), next point (1..75), on the route.
  uint8_t RouteNo = 0;
  uint8_t RoutePoint = 0;
  uint8_t OnRoute = 0;
  // 1 while the money is locked (bank queries are held back).
  uint8_t MoneyLock = 0;
  // The selected teleport memory point, 0 when none.
  uint8_t MemoryPoint = 0;
  // The work tool in use (0 none).
  uint16_t WorkToolId = 0;
  // The work kind of the tool in use; cleared when a pick ends.
  uint8_t WorkKind = 0;
  // The own character's id (per-account files are named after it).
  uint32_t Id = 0;
  // Item ids in the seven belt-bag slots (0 empty).
  std::array<uint16_t, 7> BeltItems{};

  // The special state (0 none; 1..499 also block the arrow keys).
  uint16_t SpecialState = 0;
  int32_t InnerForce = 0;
  // Item ids of the equipment slots 1..12 (index 0 = slot 1; 0 empty).
  std::array<uint16_t, 12> Equipment{};
  // Not 0 while the role is on a ship.
  uint32_t Ship = 0;

  // True when any belt-bag slot holds an item.
  bool HasBeltItems() const;

  // Records a work-tool item (45001..45040, 45401..45428); other ids leave
  // the role unchanged.
  void SetWorkTool(uint16_t toolItemId);
};

// The one own role (nil outside the game).
extern Tqm_Role* qm_Role;
// The game-master flag of the own role's record: enables the GM keys.
extern uint8_t GmFlag;
