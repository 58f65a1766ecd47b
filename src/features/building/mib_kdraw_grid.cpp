// The headquarters drawing object's zone set-up and blocked grids.
#include "features/building/building_state.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "scene/wex_scenehandle.h"

namespace {

// The walkable rows of a yard zone: the cells first a .. last a of each row
// b from the first row on.
struct MibYardRuns {
  // LastA is inclusive while Rows is a count: map 9606 opens a 74..148 on the rows b 87..122.
  int32_t FirstA, LastA, FirstB, Rows;
};

MibYardRuns MibRunsOfYard(int32_t map) {
  switch (map) {
    case 9606: return {74, 148, 87, 36};
    case 9607: return {74, 152, 96, 28};
    case 9608: case 9612: return {74, 150, 92, 38};
    case 9609: case 9613: return {74, 151, 93, 28};
    case 9610: case 9611: return {74, 146, 96, 28};
    default: return {0, -1, 0, 0};
  }
}

}  // namespace

bool TMib_KDraw::ZoneTemplate(int32_t map, bool battle, std::string& name, CellRect& placement, CellRect& room) {
  // The battle flag is tested before the map number, so during a battle even a yard or 97xx map
  // gets template 1234.
  if (battle || (map >= 9601 && map <= 9605)) {
    name = "1234";
    placement = {21, 45, 86, 84};
    room = {20, 45, 93, 84};
    return true;
  }
  if (map >= 9606 && map <= 9613) {
    // The two rectangles keep the caller's values here; BuildGrid takes a yard's cells from
    // MibRunsOfYard instead of Room.
    name = std::to_string(map);
    return true;
  }
  if (map / 100 == 97) {
    name = "1235";
    placement = {62, 60, 77, 81};
    room = {62, 60, 79, 81};
    return true;
  }
  return false;
}

std::string TMib_KDraw::SetupZone(int32_t map) {
  std::string name;
  // ZoneTemplate stands first so that Placement and Room are filled even when there is no scene
  // handle to load with.
  if (ZoneTemplate(map, HqBattleZoneActive(), name, Placement, Room) && SceneHandle) {
    SceneHandle->LoadScene(name);
    W = SceneHandle->PixelWidth + 100;
    H = SceneHandle->PixelHeight + 100;
  }
  RebuildFromZone();
  return name;
}

void TMib_KDraw::BuildGrid(const std::vector<LayoutEntryRd>& layer, bool editing) {
  // Everything starts blocked and only the zone's floor is opened, so cells outside it stay
  // closed.
  BlockAll();
  const int32_t map = HqCurrentMap();
  if (map >= 9606 && map <= 9613) {
    const MibYardRuns runs = MibRunsOfYard(map);
    for (int32_t row = 0; row < runs.Rows; ++row)
      for (int32_t a = runs.FirstA; a <= runs.LastA; ++a) SetCellBlocked(a, runs.FirstB + row, 0);
  } else {
    for (int32_t a = Room.Left; a <= Room.Right; ++a)
      for (int32_t b = Room.Top; b <= Room.Bottom; ++b) SetCellBlocked(a, b, 0);
    // The square before the shrine stays closed while arranging there.
    if (editing && (map == 9603 || map == 9604))
      for (int32_t a = 30; a <= 33; ++a)
        for (int32_t b = 62; b <= 65; ++b) SetCellBlocked(a, b, 1);
  }
  for (const LayoutEntryRd& e : layer) {
    if (e.Kind == 0 || e.Blocks != 1) continue;
    // A and B name the footprint's highest cell: Width 3 at A 50 covers 48..50. The casts keep the
    // subtraction signed, and a Width or Height of 0 covers nothing.
    for (int32_t a = e.A - static_cast<int32_t>(e.Width) + 1; a <= e.A; ++a)
      for (int32_t b = e.B - static_cast<int32_t>(e.Height) + 1; b <= e.B; ++b) SetCellBlocked(a, b, 1);
  }
  // The gates' passages stay walkable.
  for (const LayoutEntryRd& e : layer) {
    // Done in a second pass, since a building later in the layer could close the passage again.
    // Kind 76 opens one cell, kind 78 four: at A 50, B 70 the cells a 47..50 on row 68.
    if (e.Kind == 76) SetCellBlocked(e.A, e.B - 2, 0);
    if (e.Kind == 78)
      for (int32_t d = 0; d <= 3; ++d) SetCellBlocked(e.A - d, e.B - 2, 0);
  }
}

void TMib_KDraw::RebuildBlockGrid() {
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return BuildGrid({}, false);
  BuildGrid(BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Zones[static_cast<size_t>(HqCurrentZone())], false);
}

void TMib_KDraw::RebuildEditGrid() {
  if (!BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) return BuildGrid({}, true);
  BuildGrid(BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working, true);
}
