// The ships on the current sea map: a player's ship (TDrel_Boat) and a ship
// of the game world (TDrel_NpcBoat). Both step 100 ms at a time along the
// velocity the server gives, stop at blocked sea cells, animate their hull
// frames and night lights, and change their hull when badly damaged or sunk.
// The boat manager owns them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

namespace sea {

constexpr int32_t kSeaWidth = 12800;
constexpr int32_t kSeaHeight = 9600;
// Ids above this are ships of the game world.
constexpr int32_t kNpcIdBase = 100000000;

enum SizeGroup : uint8_t { kSmall = 0, kMiddle = 1, kLarge = 2 };

// The hull figure, frame period and size group of a ship kind (1..8); kinds
// outside give figure 0, period 0, small.
struct KindInfo {
  uint32_t Figure = 0;
  uint16_t FramePeriod = 0;
  SizeGroup Group = kSmall;
};
KindInfo KindOf(uint8_t kind);
// The damaged figure of a kind (0 for kind 7 and unknown kinds) and its wreck.
uint32_t DamagedFigure(uint8_t kind);
uint32_t WreckFigure(uint8_t kind);
bool IsWreckFigure(uint32_t figure);
// The bow probe offset of a size group and direction; false for a direction
// above 7.
bool BowOffset(SizeGroup group, uint8_t direction, int32_t& dx, int32_t& dy);
// The sea cell under a map point is blocked for ships.
bool SeaCellBlocked(int32_t x, int32_t y);
// One 100 ms step: round(position + velocity x 0.1259).
int32_t StepCoordinate(int32_t position, int32_t velocity);

}  // namespace sea

// What both ship classes share: position, course, clocks, animation, look.
class TDrel_ShipBase : public TObject {
 public:
  uint32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint32_t StepTime = 0;
  uint32_t FrameTime = 0;
  uint32_t PhaseTime = 0;
  uint8_t State = 0;  // 0 lying still, 1 sailing, 3 sunk
  uint8_t Direction = 7;
  uint8_t Frame = 0;
  uint8_t Phase = 0;
  uint8_t FrameCount = 4;
  uint16_t FramePeriod = 0;
  uint8_t Placed = 0;
  uint32_t Figure = 0;
  uint8_t Kind = 0;
  uint8_t PhaseMax = 1;
  uint16_t LightOffsetX = 0, LightOffsetY = 0;
  sea::SizeGroup Group = sea::kSmall;
  std::string Name;
  uint16_t Durability = 0;
  uint16_t MaxDurability = 0;
  uint16_t Heading = 45;
  int32_t VelX = 0, VelY = 0;

  void SetState(uint8_t state) {
    if (state == State) return;
    State = state;
    Frame = 0;
  }
  // X, Y plus the bow probe offset; unchanged outputs for a direction above 7.
  void BowPoint(int32_t& x, int32_t& y) const;
  // The figure by damage (a ratio of at most 0.3 is damaged; 65535 sinks).
  void ApplyDamageLook(uint16_t durability, uint16_t max);
  // Hull frames and light phase (not while sunk).
  void Animate();
  // The night lights of the size group, blended into the light map.
  void DrawLights(int32_t originX, int32_t originY) const;
  // The name centred over the ship, into dest.
  void DrawNameText(int32_t originX, int32_t originY, uint16_t colour, Tqm_MemSur& dest) const;

 protected:
  explicit TDrel_ShipBase(uint8_t kind);
  void DrawHull(int32_t originX, int32_t originY, int32_t layer) const;
};

class TDrel_Boat : public TDrel_ShipBase {
 public:
  explicit TDrel_Boat(uint8_t kind = 1);
  int32_t PrevTargetX = 0, PrevTargetY = 0;
  uint8_t Hidden = 0;
  uint8_t Camp = 0;
  // 1 once a kind-8 ship has reported its touch (the fortress it is
  // entering); a refused entry clears it.
  uint8_t ContactDone = 0;
  int32_t StepX = 0, StepY = 0;

  // A click on the ship.
  virtual void Select() { EnterDeck(); }
  // The own ship asks for a course to a map point.
  void RequestCourse(int32_t x, int32_t y);
  void Update();
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawName(int32_t originX, int32_t originY, Tqm_MemSur& dest) const;
  void EnterDeck();
  // The gate pictures of map 9857: a gate opens while a ship lies in its zone.
  void UpdateGates();
  // The contact trigger of a kind 8 ship at the own character's point.
  void CheckContact(int32_t cx, int32_t cy);
};

class TDrel_NpcBoat : public TDrel_ShipBase {
 public:
  explicit TDrel_NpcBoat(uint8_t kind = 1);
  struct Rect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  };
  // Gun targets by row 1..3 and round 1..3 (index 0 unused); 0, 0 is empty.
  std::array<std::array<int32_t, 4>, 4> ShotX{};
  std::array<std::array<int32_t, 4>, 4> ShotY{};
  uint32_t ChaseId = 0;
  Rect PatrolRect;
  Rect SightRect;
  uint32_t VolleyTime = 0;
  uint32_t TargetPickTime = 0;
  uint8_t Following = 0;
  int32_t Icon = -1;
  uint32_t CourseTime = 0;
  std::array<Rect, 13> Zones{};  // 1..12
  uint8_t Zone = 12;
  uint32_t SinkTime = 0;
  uint8_t Gone = 0;
  uint8_t Guns = 0;
  uint8_t Round = 1;
  uint8_t VolleyDone = 0;
  // The probe of this frame found a blocked cell.
  uint8_t Blocked = 0;

  void SetCourse(int32_t x, int32_t y);
  void Update();
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawName(int32_t originX, int32_t originY, Tqm_MemSur& dest) const;

  // ---- decisions of the chasing captain's client ----
  static Rect ClampZone(Rect r);
  void BuildZones();
  bool InPatrolRect(int32_t x, int32_t y) const { return PatrolRect.Holds(x, y); }
  bool ChooseTarget();
  int32_t AimAngle(int32_t x, int32_t y) const;
  void PickGunTargets();
  void FireRound();
  // The next patrol zone for choice 1..5.
  static uint8_t ZoneNext(uint8_t zone, int32_t choice);
  // The distance at which a shot in direction d at angle 15 + k lands.
  static uint16_t RangeOf(uint8_t direction, int32_t k);
};
