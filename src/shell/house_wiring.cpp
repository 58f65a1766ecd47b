#include "shell/house_wiring.h"

#include <array>
#include <cstdint>

#include "features/building/pelk_homehandle.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_npcmodule.h"
#include "features/npcservices/npc_service.h"
#include "graphics/qm_menuhandler.h"
#include "scene/house_scene_hooks.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_mapctrl.h"
#include "features/building/building_module.h"

void InstallHouseHooks() {
  THouseSceneHooks& h = HouseSceneHooks;
  // The ground and the floor pieces; the standing pieces go among the
  // characters at their cell's point.
  h.DrawGround = [](int32_t originX, int32_t originY, Tqm_MemSur& dest) {
    TZOR_KDraw* draw = BuildingModule::Get().ZorKDraw;
    if (!draw) return;
    std::array<int32_t, 2500> records{};
    const size_t n = draw->DrawInMapView(dest, originX, originY, records);
    for (size_t i = 0; i < n && qm_MapCtrl; ++i) {
      const DrawPieceRd& r = draw->Lists[1][static_cast<size_t>(records[i])];
      int32_t x = 0, y = 0;
      draw->CellToPoint(r.A, r.B, x, y);
      qm_MapCtrl->AddDrawItem(nullptr, records[i], x, y);
    }
  };
  h.DrawPiece = [](int32_t record, int32_t, int32_t, Tqm_MemSur& dest) {
    if (BuildingModule::Get().ZorKDraw && record >= 0)
      BuildingModule::Get().ZorKDraw->DrawFurniturePiece(dest, static_cast<size_t>(record));
  };
  // The name of the piece under the mouse.
  h.DrawTop = [](int32_t originX, int32_t originY, Tqm_MemSur& dest) {
    if (!BuildingModule::Get().ZorKDraw || !qm_MenuHandler) return;
    if (const auto* module = dynamic_cast<const TZOR_NPCModule*>(qm_MenuHandler->Hover))
      BuildingModule::Get().ZorKDraw->DrawFurnitureLabel(*module, dest, originX, originY);
  };
  // The furnishing view keeps its own origin, which starts where the map
  // view last was.
  h.DrawFurnishing = [](Tqm_MemSur& screen) {
    TZOR_KDraw* draw = BuildingModule::Get().ZorKDraw;
    if (draw) draw->DrawEditView(screen, draw->ViewX, draw->ViewY);
  };

  // A house door touched on a home map: the home keeps the door; a built
  // house shows its title while the door is touched and lets one in while
  // its door is open.
  MibHouseDoorTouched = [](int32_t house) {
    TPelk_homeHandle* home = BuildingModule::Get().HomeHandle;
    if (!home) return false;
    home->DoorTouched = 1;
    home->DoorHouse = static_cast<uint16_t>(house);
    const uint16_t ground = static_cast<uint16_t>(house % 2 != 0 ? house : house - 1);
    if (!home->IsHouseBuilt(ground)) return false;
    home->HouseTitleFlag = 1;
    home->HouseTitleScene = ground;
    return home->IsHouseOpen(house);
  };

  // The way out of the house the own character stands in: the point in
  // front of the house on its village or town map, facing away from it.
  NpcServiceHooks.HomeExit = [](uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir) {
    TPelk_homeHandle* home = BuildingModule::Get().HomeHandle;
    const uint16_t scene = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
    if (!home || (scene / 1000 != 23 && scene / 1000 != 24)) return false;
    // Both floors leave by the ground floor's door.
    const uint16_t ground = static_cast<uint16_t>(scene % 2 != 0 ? scene : scene - 1);
    home->SetPlotFromScene(ground);
    home->SetHouseExit(ground);
    map = home->PlaceMap;
    x = static_cast<uint16_t>(home->HouseX);
    y = static_cast<uint16_t>(home->HouseY);
    dir = home->HouseDirection;
    return true;
  };
}

void HouseFrameTick() {
  if (BuildingModule::Get().HomeHandle) BuildingModule::Get().HomeHandle->HouseTitleFlag = 0;
}
