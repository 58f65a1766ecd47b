// The furniture layouts of the houses: one layer of 120 pieces per floor
// (floor index 0..119 of a house scene), the working layer of the
// furnishing mode and the saved layer it can go back to. (The headquarters
// layouts are TMib_KBuildingNPC's.)
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "features/building/zor_npcmodule.h"
#include "world/layout_entry.h"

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
  // same slot of floor 0; answers the slot, -1 for a cell outside 0..299 or
  // a full floor (nothing stored).
  int32_t AddFloorEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height, uint8_t blocks);
  // The same without a shape: a 1 x 1 footprint, blocking unless a rug.
  void PlaceFurniture(uint16_t kind, uint16_t a, uint16_t b);
  // The first empty working slot takes the piece; -1 when all 120 are used.
  int32_t AddWorkEntry(uint16_t kind, int32_t a, int32_t b, uint32_t width, uint32_t height);
  // Empties a working slot.
  void RemoveWorkEntry(int32_t slot);
  // The current floor's count takes floor 0's (the pieces placed since the
  // last clear).
  void StoreFloorValue();
  // The working layer's pieces become the current floor's.
  void ApplyWorkLayout();
  // The scene copy takes the current floor (entering a house scene).
  void SnapshotFloor();
  // The modules of the current floor's slots take their clickable flag.
  void UpdateModuleFlags();
  // Working and saved layers change places (undo).
  void SwapWithSaved();
  // The floor index of a map, -1 for a house scene past the 120 layers.
  static int32_t CheckedFloorOfMap(int32_t map);
  // The furniture kind of a slot 1..120 of the current floor; raises
  // "invalid index" outside.
  uint16_t KindOfSlot(int32_t slot) const;

  uint32_t CurrentFloor = 0;  // 0..119
  std::array<int32_t, kFloors> Counts{};
  std::array<Layer, kFloors> Floors{};
  Layer Working{};
  int32_t WorkingCount = 0;
  Layer Saved{};
  int32_t SavedCount = 0;
  Layer SceneCopy{};
  int32_t SceneCopyCount = 0;
  std::array<TZOR_NPCModule, kSlots> Modules;

  TZOR_KBuildingNPC();
};

// Places a piece of the kind at the cell on the current floor.
void PlaceHomeFurniture(uint16_t kind, uint16_t a, uint16_t b);
