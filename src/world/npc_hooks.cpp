/*
 * Holds the NPC hooks and switches as globals and answers the visibility questions built on them.
 * The clock, scene and map readers test their hook first and give 0 or false when it is unset.
 * NpcRegionNpcsHidden rests on NpcInEventRegion, which compares the switches' region with the map
 * from NpcOwnMap.
 */
#include "world/npc_hooks.h"

#include "world/mapview_hooks.h"
#include "world/qm_manmanager.h"

TNpcHooks NpcHooks;
TNpcSwitches NpcSwitches;

uint8_t NpcDoubleHour() { return NpcHooks.DoubleHour ? static_cast<uint8_t>(NpcHooks.DoubleHour() % 12) : 0; }
bool NpcSpecialScene() { return NpcHooks.SpecialScene && NpcHooks.SpecialScene(); }
uint8_t NpcQuarter() { return NpcHooks.Quarter ? static_cast<uint8_t>(NpcHooks.Quarter() % 8) : 0; }
uint8_t NpcSceneKind() { return MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0; }
uint16_t NpcMapNumber() { return MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0; }
bool NpcDrawRect(int32_t ox, int32_t oy, TNpcViewRect& rect) {
  const uint8_t kind = NpcSceneKind();
  if (kind == 0) rect = {ox - 45, oy, ox + 845, oy + 630};
  else if (kind == 1) rect = {ox - 60, oy, ox + 860, oy + 660};
  else return false;
  return true;
}
uint16_t NpcOwnMap() {
  const Tqm_Man* own = OwnMan();
  // Map number 0 on the own character counts as unknown, so the scene's map is used.
  return own && own->MapNo ? own->MapNo : NpcMapNumber();
}
bool NpcInEventRegion() {
  struct MapRun {
    uint8_t region;
    uint16_t first, last;
  };
  static constexpr MapRun kRegionMaps[] = {
      {1, 3300, 3305}, {1, 3307, 3307}, {1, 3309, 3317}, {1, 3320, 3321}, {2, 1300, 1306}, {2, 1309, 1317},
      {3, 2800, 2805}, {3, 2822, 2829}, {4, 8100, 8107}, {4, 8115, 8117}, {4, 8120, 8124},
  };
  const uint8_t region = NpcSwitches.Region;
  const uint16_t map = NpcOwnMap();
  // Region 0 matches no run, and in region 1 map 3306 falls between two runs, so both give false.
  for (const MapRun& run : kRegionMaps)
    if (run.region == region && map >= run.first && map <= run.last) return true;
  return false;
}
bool NpcRegionNpcsHidden() { return NpcSwitches.RegionDisplay == 2 && NpcInEventRegion(); }
