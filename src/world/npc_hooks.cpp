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
  return own && own->MapNo ? own->MapNo : NpcMapNumber();
}
bool NpcInEventRegion() {
  static constexpr uint16_t kRegionTowns[4] = {3300, 1300, 2800, 8100};
  const uint8_t region = NpcSwitches.Region;
  if (region < 1 || region > 4) return false;
  return NpcOwnMap() / 100 == kRegionTowns[region - 1] / 100;
}
bool NpcRegionNpcsHidden() { return NpcSwitches.RegionDisplay == 2 && NpcInEventRegion(); }
