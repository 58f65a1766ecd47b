/*
 * Wraps four of the hook pointers in null tests, so that callers get a neutral answer while a hook
 * is unset.
 */
#include "battle/battle_building_hooks.h"

TBattleBuildingHooks BattleBuildingHooks{};

std::optional<std::span<const LayoutEntryRd>> BattleZoneLayout(int32_t loadZone, int32_t& count) {
  // count keeps the caller's value here, so the optional has to be tested before count is used.
  if (!BattleBuildingHooks.LayoutOfZone) return std::nullopt;
  return BattleBuildingHooks.LayoutOfZone(loadZone, count);
}

void SetBattleZoneSlotState(int32_t slot, uint8_t state) {
  if (BattleBuildingHooks.SetLayoutSlotState) BattleBuildingHooks.SetLayoutSlotState(slot, state);
}

bool BattleBuildingExtended(int32_t kind) {
  return BattleBuildingHooks.BuildingExtended && BattleBuildingHooks.BuildingExtended(kind);
}

bool BattleBuildingsDrawn() { return BattleBuildingHooks.HasDrawing && BattleBuildingHooks.HasDrawing(); }
