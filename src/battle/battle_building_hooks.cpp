#include "battle/battle_building_hooks.h"

TBattleBuildingHooks BattleBuildingHooks{};

std::optional<std::span<const LayoutEntryRd>> BattleZoneLayout(int32_t loadZone, int32_t& count) {
  if (!BattleBuildingHooks.ZoneLayout) return std::nullopt;
  return BattleBuildingHooks.ZoneLayout(loadZone, count);
}

void SetBattleZoneSlotState(int32_t slot, uint8_t state) {
  if (BattleBuildingHooks.SetZoneSlotState) BattleBuildingHooks.SetZoneSlotState(slot, state);
}

void ClearZoneBattleFlag() {
  if (BattleBuildingHooks.ClearBuildingBattleFlag) BattleBuildingHooks.ClearBuildingBattleFlag();
}

TBattleBuildingDraw* BattleBuildingDraw() {
  return BattleBuildingHooks.Drawing ? BattleBuildingHooks.Drawing() : nullptr;
}
