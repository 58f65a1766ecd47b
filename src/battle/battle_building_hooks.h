// What the battle screen takes from the headquarters' buildings without
// knowing the building feature: the layout store's copy of the zone, from
// which the field's buildings are made and into whose slots their states go
// back, and the zone's drawing object, which draws the placed buildings on
// the field. The building feature (features/building/building_module.cpp)
// sets the hooks when the program starts; unset, there is no layout store
// and no drawing object. Function pointers, so that the table holds them
// from before any initialiser runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "world/layout_entry.h"

class Tqm_MemSur;

struct TBattleBuildingHooks {
  // The layout store's copy of the zone shown and the count it holds, after
  // the zone's layer is loaded into it when `loadZone` is not negative;
  // nothing without the layout store.
  std::optional<std::span<const LayoutEntryRd>> (*LayoutOfZone)(int32_t loadZone, int32_t& count);
  // A building of the zone takes a state (2 destroyed); a slot past the
  // layout raises "invalid index".
  void (*SetLayoutSlotState)(int32_t slot, uint8_t state);
  // Whether the headquarters building of a kind (44005 or 44007) is
  // extended: the battles of modes 5 and 15 give it a footprint one row and
  // one column larger.
  bool (*BuildingExtended)(int32_t kind);
  // The zone's drawing object, which draws the placed buildings: whether
  // there is one now, and what the battle field asks of it. Its placed
  // buildings are the records of the depth-sorted list, one per picture;
  // several records may share a layout slot.
  bool (*HasDrawing)();
  size_t (*PlacedCount)();
  // The layout slot of a placed building (-1 past the list).
  int32_t (*PlacedSlot)(size_t building);
  // The first placed building of a layout slot this battle frame (-1 none).
  int32_t (*FirstPlacedOfSlot)(int32_t slot);
  // The layout's point of a cell, and the sort point of a placed building.
  void (*LayoutPoint)(int32_t a, int32_t b, int32_t& x, int32_t& y);
  void (*PlacedPoint)(size_t building, int32_t& x, int32_t& y);
  // A battle frame begins at the view origin.
  void (*BeginFrame)(int32_t originX, int32_t originY);
  // The frame counter (0..99) the pictures are drawn at.
  uint8_t (*DrawingFrame)();
  void (*SetDrawingFrame)(uint8_t frame);
  // Every record of a layout slot; the one record of a slot standing on a
  // battle cell (the offset is added to the layout's points); a placed
  // building with the layer (tint row) and the effect (tint column: 6, 8
  // and 10 the battle's highlights).
  void (*DrawSlot)(Tqm_MemSur& target, int32_t entry, int32_t offsetX, int32_t offsetY);
  void (*DrawSlotCell)(Tqm_MemSur& target, int32_t offsetX, int32_t offsetY, int32_t a, int32_t b, int32_t entry);
  void (*DrawPlaced)(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t layer, int32_t effect,
                     size_t record);
};
extern TBattleBuildingHooks BattleBuildingHooks;

// The hooks' answers: nothing and no change while unset.
std::optional<std::span<const LayoutEntryRd>> BattleZoneLayout(int32_t loadZone, int32_t& count);
void SetBattleZoneSlotState(int32_t slot, uint8_t state);
bool BattleBuildingExtended(int32_t kind);
// There is a drawing object: the drawing hooks are set and answer.
bool BattleBuildingsDrawn();
