/*
 * Prepares the house drawing for a map and hands its size back through the two references.
 * Entering picks the style, puts the floor's furniture back and then sets the house up; reloading
 * does only the setup.
 */
#include "features/building/home_scene.h"

#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"

void EnterHouseScene(int32_t map, int32_t& width, int32_t& height) {
  width = height = 0;
  BuildingState& home = BuildingState::Of(BuildingModule::Get());
  TZOR_KDraw* draw = home.ZorKDraw.get();
  if (!draw) return;
  // The house's style comes with the plot the house stands on.
  if (home.HomeHandle) {
    home.HomeHandle->SelectCurrentHouse(map);
    const uint8_t style = home.HomeHandle->CurrentHouse.HouseKind;
    // A style outside 1..20 leaves the drawing's earlier style in place.
    if (style >= 1 && style <= 20) draw->HouseStyle = style;
  }
  if (TZOR_KBuildingNPC* store = home.ZorKBuildingNPC.get()) {
    // A map without a valid floor answers a negative number and falls back to floor 0.
    const int32_t floor = TZOR_KBuildingNPC::CheckedFloorOfMap(map);
    store->CurrentFloor = floor < 0 ? 0u : static_cast<uint32_t>(floor);
    // The snapshot comes before ClearFloor because the loop below places the furniture again from
    // SceneCopy. The loop is bounded by both the copy's count and kSlots, and entries of kind 0
    // are empty.
    store->SnapshotFloor();
    draw->ClearLists();
    draw->BlockAll();
    store->ClearFloor();
    for (int32_t slot = 0; slot < store->SceneCopyCount && slot < static_cast<int32_t>(TZOR_KBuildingNPC::kSlots);
         ++slot) {
      const LayoutEntryRd& e = store->SceneCopy[static_cast<size_t>(slot)];
      if (e.Kind != 0) PlaceHomeFurniture(e.Kind, static_cast<uint16_t>(e.A), static_cast<uint16_t>(e.B));
    }
    store->UpdateModuleFlags();
  }
  draw->SetupHouse(map);
  if (home.ZorKBuildingNPC) home.ZorKBuildingNPC->StoreFloorValue();
  // Size class 0 means the style has none, and the present class stays. The grid is rebuilt only
  // after this choice.
  if (const uint8_t size = TZOR_KDraw::SizeClassOfStyle(draw->HouseStyle)) draw->SizeClass = size;
  draw->RebuildBlockGrid();
  width = draw->W;
  height = draw->H;
}

void ReloadHouseScene(int32_t map, int32_t& width, int32_t& height) {
  width = height = 0;
  TZOR_KDraw* draw = BuildingState::Of(BuildingModule::Get()).ZorKDraw.get();
  if (!draw) return;
  draw->SetupHouse(map);
  width = draw->W;
  height = draw->H;
}
