#include "shell/qm_walks.h"

#include "features/sea/drel_boatmanager.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_manwalk.h"
#include "world/qm_walkground.h"
#include "features/sea/sea_module.h"

namespace {

Tqm_ManWalk* MadeManWalk = nullptr;

}  // namespace

void StartWalks() {
  if (!ManWalk) ManWalk = MadeManWalk = new Tqm_ManWalk();
  Tqm_WalkGround g;
  g.SceneKind = [] { return qm_SceneCtrl ? static_cast<int32_t>(qm_SceneCtrl->SceneKind) : -1; };
  g.Sailing = [] { return SeaModule::Get().qm_BoatManager && SeaModule::Get().qm_BoatManager->OnDeck != 0; };
  g.MapCellBlocked = [](int32_t column, int32_t row) { return !MibDraw || MibDraw->IsBlocked(column, row); };
  g.SceneCellBlocked = [](int32_t column, int32_t row) { return !SceneHandle || SceneHandle->IsBlocked(row, column); };
  // The throttle takes the row coordinate first (it sends its second value as x).
  g.RequestMove = [](int32_t x, int32_t y) {
    if (qm_StageCtrl) qm_StageCtrl->RequestMove(y, x);
  };
  WalkGround = g;
}

void EndWalks() {
  WalkGround = Tqm_WalkGround{};
  if (!MadeManWalk) return;
  if (ManWalk == MadeManWalk) ManWalk = nullptr;
  delete MadeManWalk;
  MadeManWalk = nullptr;
}
