#include "shell/house_wiring.h"

#include <cstdint>

#include "features/building/building_module.h"
#include "features/npcservices/npc_service.h"
#include "scene/house_scene_hooks.h"
#include "scene/mib_objarray.h"

void InstallHouseHooks() {
  THouseSceneHooks& h = HouseSceneHooks;
  // The ground and the floor pieces; the standing pieces go among the
  // characters at their cell's point.
  h.DrawGround = [](int32_t originX, int32_t originY, Tqm_MemSur& dest) {
    BuildingModule::Get().DrawHouseGround(originX, originY, dest);
  };
  h.DrawPiece = [](int32_t record, int32_t, int32_t, Tqm_MemSur& dest) {
    BuildingModule::Get().DrawFurniturePiece(record, dest);
  };
  // The name of the piece under the mouse.
  h.DrawTop = [](int32_t originX, int32_t originY, Tqm_MemSur& dest) {
    BuildingModule::Get().DrawFurnitureLabel(originX, originY, dest);
  };
  // The furnishing view keeps its own origin, which starts where the map
  // view last was.
  h.DrawFurnishing = [](Tqm_MemSur& screen) { BuildingModule::Get().DrawFurnishing(screen); };

  // A house door touched on a home map: the home keeps the door; a built
  // house shows its title while the door is touched and lets one in while
  // its door is open.
  MibHouseDoorTouched = [](int32_t house) { return BuildingModule::Get().TouchHouseDoor(house); };

  // The way out of the house the own character stands in: the point in
  // front of the house on its village or town map, facing away from it.
  NpcServiceHooks.HomeExit = [](uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir) {
    return BuildingModule::Get().HouseExit(map, x, y, dir);
  };
}
