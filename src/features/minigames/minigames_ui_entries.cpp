// What the mini games add to the shared windows.
#include <cstdint>

#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/particles.h"
#include "features/minigames/wex_multidicehandle.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_role.h"

namespace {

void RunMinigamesGamesHall(Tqm_CommandForm&, int32_t) {  // 2021: the games hall
  if (cmdrule::IdTestC()) return;
  if (cmdrule::InTeam()) return cmdrule::Note("组队中 无法进入小游戏");
  if (qm_Role1 && (qm_Role1->FWorkSelect != 0 || qm_Role1->FCarriageId != 0)) return cmdrule::Note("目前状态无法使用");
  // A cursor mode in force ends first; what it was is kept for the cursor's
  // return.
  SaveGameCursor();
  if (qm_Cursor) qm_Cursor->SetCustomActive(false);
  OpenCasinoMenu(1);
}

}  // namespace

void MiniGamesModule::AddUiEntries() {
  ui_registry::RegisterParticleSpark([](int32_t x, int32_t y, int32_t count) {
    if (MiniGamesState::Of(MiniGamesModule::Get()).ParticleSystem) MiniGamesState::Of(MiniGamesModule::Get()).ParticleSystem->Emit(x, y, count, 0);
  });
  ui_registry::RegisterCommand(2021, RunMinigamesGamesHall);
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::MultiDice,
                              [] { return MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle != nullptr; });
}
