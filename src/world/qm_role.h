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

  // ---- states the map clicks read ---------------------------------------------
  // The special state (0 none; 1..499 also block the arrow keys; any other
  // value blocks ground clicks).
  uint16_t SpecialState = 0;
  int32_t InnerForce = 0;
  // Item ids of the equipment slots 1..12 (index 0 = slot 1; 0 empty).
  std::array<uint16_t, 12> Equipment{};
  // Faint, paralysis and sealed-acupoint counters (not 0: in that state).
  int16_t FaintCount = 0;
  int16_t ParalysisCount = 0;
  int16_t SealedCount = 0;
  // A request to another player waits for the answer.
  uint8_t WaitingAnswer = 0;
  // Clicking the own riding character dismounts.
  uint8_t RideDismount = 0;
  // 5: a work state that blocks walking.
  uint8_t WorkByte = 0;
  // Not 0 while the role is on a ship.
  uint32_t Ship = 0;
  // The scene the role is in.
  uint16_t CurrentScene = 0;
  // Scene 6457: the role's flag there and its blocking flag.
  uint8_t Scene6457Flag = 0;
  uint8_t Scene6457Block = 0;
  // The last work step asked for (1 start, 2 continue, 3 stop).
  uint8_t LastWorkStep = 0;
  // Automatic work goes on.
  uint8_t AutoWork = 0;

  // A work step; step 3 also clears the cursor's work kind and level.
  void SendWorkCommand(uint8_t step);
  // Reloads a quick-use bar entry from its bag slot (nothing for -1).
  void RefreshShortcut(int32_t index);
  // Continues or ends automatic work.
  void ContinueAutoWork(bool flag) { AutoWork = flag ? 1 : 0; }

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
