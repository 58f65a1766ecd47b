/*
 * Enters three commands and the dice game's open test in the shared UI registries. Each command
 * handler runs its refusal checks first and opens its window only when none applies.
 */
#include "features/amusement/amusement_ui_entries.h"

#include <cstdint>

#include "features/amusement/drel_casinomenu.h"
#include "features/amusement/pya_store.h"
#include "features/amusement/wex_multidicehandle.h"
#include "features/amusement/zor_inquireqa.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_role.h"

namespace {

void RunAmusementGamesHall(Tqm_CommandForm&, int32_t) {  // 2021: the games hall
  if (cmdrule::IdTestC()) return;
  if (cmdrule::InTeam()) return cmdrule::Note("组队中 无法进入小游戏");
  // Either value being nonzero refuses the command; without a role this check is passed over.
  if (qm_Role1 && (qm_Role1->WorkByte != 0 || qm_Role1->FCarriageId != 0)) return cmdrule::Note("目前状态无法使用");
  OpenCasinoMenu(1);
}

void RunAmusementMall(Tqm_CommandForm&, int32_t) {  // 8014: the mall
  // On the alternate server the first test ends the condition, so AwaitSyncList is not called.
  if (cmdrule::OnAlternateServer() || cmdrule::AwaitSyncList(2)) return;
  EnsurePyaStore().Show();
}

void RunAmusementScoreInquiry(Tqm_CommandForm&, int32_t) {  // 8019: the quiz contest's score inquiry
  if (cmdrule::OnAlternateServer()) return;
  OpenScoreInquiry();
}

}  // namespace

void RegisterAmusementUiEntries() {
  ui_registry::RegisterCommand(2021, RunAmusementGamesHall);
  ui_registry::RegisterCommand(8014, RunAmusementMall);
  ui_registry::RegisterCommand(8019, RunAmusementScoreInquiry);
  // The pointer is read at each call, so the answer follows the game as it opens and closes.
  ui_registry::RegisterWindow(ui_registry::FeatureWindow::MultiDice, [] { return WexMultiDiceHandle != nullptr; });
}
