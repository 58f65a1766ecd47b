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

// The zone's drawing object as the battle field draws it. Its placed
// buildings are the records of the depth-sorted list, one per picture;
// several records may share a layout slot.
class TBattleBuildingDraw {
 public:
  virtual ~TBattleBuildingDraw() = default;

  virtual size_t BattleBuildingCount() const = 0;
  // The layout slot of a placed building (-1 past the list).
  virtual int32_t BattleBuildingSlot(size_t building) const = 0;
  // The first placed building of a layout slot this battle frame (-1 none).
  virtual int32_t FirstBuildingOfSlot(int32_t slot) const = 0;
  // The layout's point of a cell, and the sort point of a placed building.
  virtual void LayoutCellPoint(int32_t a, int32_t b, int32_t& x, int32_t& y) const = 0;
  virtual void BattleBuildingPoint(size_t building, int32_t& x, int32_t& y) const = 0;
  // A battle frame begins at the view origin.
  virtual void BeginBattleFrame(int32_t originX, int32_t originY) = 0;
  // The frame counter (0..99) the pictures are drawn at.
  virtual uint8_t DrawFrame() const = 0;
  virtual void SetDrawFrame(uint8_t frame) = 0;
  // Every record of a layout slot; the one record of a slot standing on a
  // battle cell (the offset is added to the layout's points); a placed
  // building with the layer (tint row) and the effect (tint column: 6, 8
  // and 10 the battle's highlights).
  virtual void DrawBuildingInBattle(Tqm_MemSur& target, int32_t entry, int32_t offsetX, int32_t offsetY) = 0;
  virtual void DrawBuildingCell(Tqm_MemSur& target, int32_t offsetX, int32_t offsetY, int32_t a, int32_t b,
                                int32_t entry) = 0;
  virtual void DrawBattleRecord(Tqm_MemSur& target, int32_t originX, int32_t originY, int32_t layer, int32_t effect,
                                size_t record) = 0;
};

struct TBattleBuildingHooks {
  // The layout store's copy of the zone shown and the count it holds, after
  // the zone's layer is loaded into it when `loadZone` is not negative;
  // nothing without the layout store.
  std::optional<std::span<const LayoutEntryRd>> (*ZoneLayout)(int32_t loadZone, int32_t& count);
  // A building of the zone takes a state (2 destroyed); a slot past the
  // layout raises "invalid index".
  void (*SetZoneSlotState)(int32_t slot, uint8_t state);
  // A trap was sprung or its life reported: the building drawing's battle
  // flag is cleared.
  void (*ClearBuildingBattleFlag)();
  // The zone's drawing object; null while there is none.
  TBattleBuildingDraw* (*Drawing)();
};
extern TBattleBuildingHooks BattleBuildingHooks;

// The hooks' answers: nothing, no change and null while unset.
std::optional<std::span<const LayoutEntryRd>> BattleZoneLayout(int32_t loadZone, int32_t& count);
void SetBattleZoneSlotState(int32_t slot, uint8_t state);
void ClearZoneBattleFlag();
TBattleBuildingDraw* BattleBuildingDraw();
