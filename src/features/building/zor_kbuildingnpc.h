// The furniture layouts of the houses: one layer of 120 pieces per floor
// (floor index 0..119 of a house scene), the working layer of the
// furnishing mode and the saved layer it can go back to; and the building
// layouts of the headquarters zones with their working layer.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One piece of furniture of a floor.
struct LayoutEntryRd {
  uint16_t Kind = 0;  // 0: an empty slot
  uint16_t A = 0, B = 0;  // its anchor cell
  uint8_t Blocks = 0;     // the piece blocks walking (every kind but the rugs)
  uint8_t State = 0;
};

class TZOR_KBuildingNPC {
 public:
  static constexpr size_t kFloors = 120;
  static constexpr size_t kSlots = 120;
  using Layer = std::array<LayoutEntryRd, kSlots>;

  // The floor index of a house scene: (map mod 100) x 2 for a 23xxx scene,
  // plus 1 for a 24xxx scene; 0 for any other map.
  static int32_t FloorOfMap(int32_t map);
  // The kinds of the current floor and of floor 0 cleared, both counts 0.
  void ClearFloor();
  // Puts a piece into the first empty slot of the current floor and the
  // same slot of floor 0 (a cell outside 0..299 or a full floor: nothing).
  void PlaceFurniture(uint16_t kind, uint16_t a, uint16_t b);
  // The current floor's count takes floor 0's (the pieces placed since the
  // last clear).
  void StoreFloorValue();
  // Copies the current floor into the working layer.
  void BeginEdit();
  // The working layer's pieces become the current floor's.
  void CommitEdit();
  // The furniture kind of a slot 1..120 of the current floor; raises
  // "invalid index" outside.
  uint16_t KindOfSlot(int32_t slot) const;

  uint32_t CurrentFloor = 0;  // 0..119
  std::array<int32_t, kFloors> Counts{};
  std::array<Layer, kFloors> Floors{};
  Layer Working{};
  int32_t WorkingCount = 0;

  // ---- the headquarters buildings ----------------------------------------------
  // A building of a headquarters zone: its kind, serial and state (2
  // destroyed).
  struct HqBuilding {
    uint16_t Kind = 0, Serial = 0;
    uint8_t State = 0;
  };
  static constexpr size_t kHqZones = 28;
  static constexpr size_t kHqBuildings = 1500;
  using HqLayer = std::vector<HqBuilding>;
  // The zones 0..27 of 1500 buildings each, and the working layer of the
  // zone loaded last (HqZone) with its count of buildings.
  std::vector<HqLayer> HqZoneLayers = std::vector<HqLayer>(kHqZones, HqLayer(kHqBuildings));
  HqLayer HqWorking = HqLayer(kHqBuildings);
  int32_t HqWorkingCount = 0;
  int32_t HqZone = 0;
  // Copies the zone's buildings into the working layer (HqWorkingCount
  // takes the zone's count); a zone outside 0..27 raises "invalid index".
  void LoadZoneLayer(int32_t zone);
  // The zones' counts of buildings.
  std::array<int32_t, kHqZones> HqZoneCounts{};
  // The building slot's state byte takes the state in the working layer and
  // in the current zone's layer; a slot outside 0..1499 raises "invalid index".
  void ClearSlotFlag(int32_t slot, uint8_t state);
};

// The one layout store of the game stage; null outside it.
extern TZOR_KBuildingNPC* ZorKBuildingNPC;

// Places a piece of the kind at the cell on the current floor.
void PlaceHomeFurniture(uint16_t kind, uint16_t a, uint16_t b);
