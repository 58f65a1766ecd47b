// The hunting monsters of the current map: a monster strolls around its home
// point; when the own character comes near and its map object's conditions
// hold it asks the server for leave to chase; on the server's command it runs
// after the character along paths of the cell grid; reaching the character
// runs its map object's events, losing it tells the server.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/widgets/qm_object.h"
#include "world/qm_findpath.h"

class Tqm_Man;
class Tqm_MemSur;

// One entry of the map's hunter list (the kind-3 objects): positions in cells.
struct MapHunterEntry {
  uint16_t ObjId = 0;
  uint16_t Number = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  uint8_t Dir = 0;
  uint8_t Flag = 0;
  std::array<uint8_t, 5> ShowFrom{};
  std::array<uint8_t, 5> ShowUntil{};
};

class Tqm_Hunter : public TObject {
 public:
  enum State : uint8_t { Idle, GaveUp, Strolling, Asked, Chasing, Touched, Fighting, Vanished };

  Tqm_Hunter();
  ~Tqm_Hunter() override = default;

  // The chased character's id (0 none), looked up each time it is needed,
  // so that a character the manager frees is never followed.
  uint32_t ChasedId = 0;
  uint16_t Id = 0;
  uint16_t Number = 0;
  uint16_t Portrait = 0, Figure = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 200;
  int32_t ChaseSpeed = 330;
  uint32_t StartTime = 0;
  uint32_t FrameTime = 0;
  uint32_t StateTime = 0;
  int32_t IdleTime = 900;
  uint32_t LastAskTime = 0;
  uint32_t LastTouchTime = 0;
  uint32_t MarkTime = 0;
  int32_t MarkFrame = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t ChasedX = 0, ChasedY = 0;
  uint8_t State = Idle;
  uint8_t Dir = 4;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameDelay = 120;
  uint8_t Visible = 1;
  int32_t HomeX = 0, HomeY = 0;
  std::array<uint8_t, 5> ShowFrom{};
  std::array<uint8_t, 5> ShowUntil{};
  uint8_t SchoolCode = 0;
  int16_t Alignment = 0;
  uint16_t ObjId = 0;
  int32_t AltFigure = 0;

  // The chased character (null when none or when it has left the map).
  Tqm_Man* Chased() const;
  void LoadRecord(int32_t index);
  void Update();
  // A server command 0..4 (others are ignored).
  void SetState(uint8_t command, uint32_t characterId);
  // The command panel's click with the cursor kinds 2 and 10.
  void Click();
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawLabels(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // The crossed-swords mark over a fighting hunter (State 6 only), drawn
  // through the widget canvas in the overlay pass.
  void DrawBattleMark(int32_t originX, int32_t originY);
  void ResetAfterBattle();
  void UpdateVisibility();
  static uint8_t DirectionTo(int32_t x, int32_t y, int32_t targetX, int32_t targetY);

  void Stop();
  void GiveUp();
  void Touch();
  void RequestChase();
  bool WantsToChase();
  void CheckChase();
  void ChaseStep();
  void PickWanderTarget();
  bool IsNearHome() const;
  bool IsOutsideLeash() const;

 private:
  void Chase();
  void Stroll();
  // The steps of Touch after its condition test.
  void TouchNow();
  void WanderStep(int32_t tx, int32_t ty, bool scene);
};

class Tqm_HunterManager {
 public:
  static constexpr int32_t kCapacity = 3200;

  Tqm_HunterManager();
  ~Tqm_HunterManager() { Clear(); }
  Tqm_HunterManager(const Tqm_HunterManager&) = delete;
  Tqm_HunterManager& operator=(const Tqm_HunterManager&) = delete;

  int32_t Count = 0;
  int32_t HighWater = 0;
  uint32_t LastTouchedId = 0;

  // Appends a hunter and loads its record: the slot, -1 when the table is full.
  int32_t AddHunter(uint16_t id, uint16_t objId, uint16_t number);
  void LoadMapHunters(std::span<const MapHunterEntry> list);
  int32_t IndexOfId(uint16_t id) const;
  // The hunter of a slot; null for a negative slot or one at or above HighWater.
  Tqm_Hunter* Items(int32_t slot) const;
  void SetHunterState(uint16_t id, uint8_t command, uint32_t characterId);
  void ResetAll();
  // After the game clock was set: every hunter's visibility follows the
  // double-hour of the new time.
  void ResyncAll();
  void Tick();
  void AddVisibleToDrawList(int32_t originX, int32_t originY);
  void DrawLabels(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void Clear();
  // The next step towards (tx, ty) on the map view's and on a scene's grid;
  // tx = -1 when there is none.
  void ChaseStepOnMap(int32_t x, int32_t y, int32_t& tx, int32_t& ty, uint16_t number);
  void ChaseStepOnScene(int32_t x, int32_t y, int32_t& tx, int32_t& ty);
  // Every other hunter chasing the own character goes home and gives up.
  void OthersGiveUp(uint16_t id);

  // The hunters' grid finders of the map view and of scenes.
  Tqm_FindPath MapFinder;
  Tqm_FindPath SceneFinder;

 private:
  std::array<Tqm_Hunter*, kCapacity> Slots{};
};

// The hunter manager; null outside the game stage.
extern Tqm_HunterManager* HunterManager;
