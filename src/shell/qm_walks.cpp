#include "shell/qm_walks.h"

#include <cmath>

#include "features/building/building_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "graphics/wex_kfmanager.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "shell/qm_stagectrl.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/light_body.h"
#include "world/mapview_hooks.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_placement.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"

namespace {

Tqm_ManWalk* MadeManWalk = nullptr;

// The light-body art the own role has chosen (its art of the light-body
// category) and its level; the art's kind is its attribute record's curve
// factor, rounded (1 for the arts 9999 and above).
bool OwnLightBodySkill(int32_t& kind, int32_t& level) {
  if (!qm_Role1) return false;
  const uint16_t art = LightBodyArt(*qm_Role1);
  if (art == 0) return false;
  level = LightBodySkill(*qm_Role1);
  if (art >= 9999) {
    kind = 1;
    return true;
  }
  const int32_t index = KFManager ? KFManager->IndexOfSkill(art) : -1;
  if (index < 0 || static_cast<size_t>(index) >= KFManager->Attributes.size()) return false;
  kind = static_cast<int32_t>(std::nearbyint(KFManager->Attributes[static_cast<size_t>(index)].CurveA()));
  return true;
}

}  // namespace

void StartWalks() {
  if (!ManWalk) ManWalk = MadeManWalk = new Tqm_ManWalk();
  Tqm_WalkGround g;
  g.SceneKind = [] { return qm_SceneCtrl ? static_cast<int32_t>(qm_SceneCtrl->SceneKind) : -1; };
  g.Sailing = [] { return SeaModule::Get().OnDeck(); };
  g.MapCellBlocked = [](int32_t column, int32_t row) { return !MibDraw || MibDraw->IsBlocked(column, row); };
  g.SceneCellBlocked = [](int32_t column, int32_t row) { return !SceneHandle || SceneHandle->IsBlocked(row, column); };
  g.SceneFreePoint = [](int32_t& x, int32_t& y) {
    if (SceneHandle) SceneHandle->FindFreePoint(x, y);
  };
  g.SpotBlocked = [](int32_t column, int32_t row) {
    return SkillsModule::Get().ResourceCellBlocked(column, row);
  };
  g.BuildingMapToCell = [](int32_t x, int32_t y, int32_t& a, int32_t& b) {
    BuildingModule::Get().FloorMapToCell(x, y, a, b);
  };
  g.BuildingCellBlocked = [](int32_t a, int32_t b) {
    return BuildingModule::Get().IsFloorCellBlocked(a, b);
  };
  g.BuildingPointBlocked = [](int32_t x, int32_t y) {
    return BuildingModule::Get().IsFloorPointBlocked(x, y);
  };
  g.BuildingCellToMap = [](int32_t a, int32_t b, int32_t& x, int32_t& y) {
    BuildingModule::Get().FloorCellToMap(a, b, x, y);
  };
  g.BuildingSnapToCell = [](int32_t x, int32_t y, int32_t& cx, int32_t& cy) {
    BuildingModule::Get().FloorSnapToCell(x, y, cx, cy);
  };
  // The throttle takes the row coordinate first (it sends its second value as x).
  g.RequestMove = [](int32_t x, int32_t y) {
    if (qm_StageCtrl) qm_StageCtrl->RequestMove(y, x);
  };
  // On the deck of a sailing ship the own character's legs go to the ship
  // manager, which tells the server where it stands (0x9C 0x2E).
  g.TellDeckWalk = [](int32_t x, int32_t y) { SeaModule::Get().ReportDeckWalk(x, y); };
  WalkGround = g;
  // The map helpers test a point of a house or headquarters by its floor
  // cell, reached from the own child (the own character without one).
  MapViewHooks.GridCellOfPoint = [](uint8_t, int32_t x, int32_t y, int32_t& cx, int32_t& cy) {
    BuildingModule::Get().FloorMapToCell(x, y, cx, cy);
  };
  MapViewHooks.CanReachCell = [](int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    return Tqm_Placement::CanReachInHouse(fromX, fromY, toX, toY);
  };
  MapViewHooks.OwnChildPosition = [](int32_t& x, int32_t& y) {
    const TDrel_ChildMan* child = ChildManager ? ChildManager->OwnChild : nullptr;
    if (!child) return false;
    x = child->GetX();
    y = child->GetY();
    return true;
  };
  if (ManManager) ManManager->LightBodySkill = OwnLightBodySkill;
}

void EndWalks() {
  WalkGround = Tqm_WalkGround{};
  MapViewHooks.GridCellOfPoint = nullptr;
  MapViewHooks.CanReachCell = nullptr;
  MapViewHooks.OwnChildPosition = nullptr;
  if (ManManager) ManManager->LightBodySkill = nullptr;
  if (!MadeManWalk) return;
  if (ManWalk == MadeManWalk) ManWalk = nullptr;
  delete MadeManWalk;
  MadeManWalk = nullptr;
}
