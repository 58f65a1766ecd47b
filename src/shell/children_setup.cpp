/*
 * Fills the three globals of the children where they are still null, and ties the child manager to
 * the building, children and sea modules through its hooks. The hooks capture nothing and fetch
 * their module at each call, so they store no pointer that could go stale. The end of the stage
 * frees only what was made here.
 */
#include "shell/children_setup.h"

#include "features/building/building_module.h"
#include "features/children/children_module.h"
#include "features/sea/sea_module.h"
#include "scene/mib_draw.h"
#include "world/child_route.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"

namespace {

TChild_Route* MadeChildRoute = nullptr;
TDrel_KidManager* MadeKidManager = nullptr;
TDrel_ChildManager* MadeChildManager = nullptr;

// Takes both pointers by reference so that neither is left dangling: the global is cleared only
// while it still points at the made object, and a second call finds made null and returns.
template <typename T>
void FreeMadeChildren(T*& made, T*& global) {
  if (!made) return;
  if (global == made) global = nullptr;
  delete made;
  made = nullptr;
}

}  // namespace

void SetUpChildren() {
  if (!KidManager) KidManager = MadeKidManager = new TDrel_KidManager();
  if (!ChildManager) ChildManager = MadeChildManager = new TDrel_ChildManager();
  if (!ChildRoute) ChildRoute = MadeChildRoute = new TChild_Route(true);
  // The hooks are set on whichever manager the global holds, even one that was there before.
  TDrel_ChildManager::Hooks& h = ChildManager->WorkHooks;
  h.ChildTakesZone = [](uint32_t childId, uint8_t zone, uint16_t item) {
    BuildingModule::Get().OccupyWorkZone(static_cast<int32_t>(childId), zone, item);
  };
  h.MarkWorkZoneState = [](uint8_t zone, uint8_t state) {
    BuildingModule::Get().SetWorkZoneState(zone, state);
  };
  h.OpenKidsMenu = [] { ChildrenModule::Get().OpenKidsMenu(); };
  h.CartView = [] { return SeaModule::Get().RideInsideView(); };
  h.SkillZoneAt = [](int32_t x, int32_t y, int32_t skill) {
    // An empty answer, no zone found, becomes -1 because the hook returns a plain number.
    return BuildingModule::Get().WorkZoneAt(x, y, skill).value_or(-1);
  };
  h.ClearPickFlags = [] {
    if (!MibDraw) return;
    MibDraw->WorkPickFlag = 0;
    MibDraw->ChildPickFlag = 0;
  };
  h.EnterChildPick = [] {
    if (!MibDraw) return;
    MibDraw->ChildPickFlag = 1;
    MibDraw->PickedValue = -1;
  };
  h.StartZoneGrowth = [](uint8_t zone) {
    BuildingModule::Get().StartWorkZoneGrowth(zone);
  };
  h.CartOf = [](uint32_t playerId) -> int32_t { return SeaModule::Get().RidingCart(playerId); };
}

void TakeDownChildren() {
  FreeMadeChildren(MadeChildRoute, ChildRoute);
  FreeMadeChildren(MadeChildManager, ChildManager);
  FreeMadeChildren(MadeKidManager, KidManager);
}
