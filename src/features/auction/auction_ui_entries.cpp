/*
 * Registers command 8002, whose handler refuses with a note during a contest, on map 7110 or at
 * sea, and opens the auction otherwise.
 */
#include "features/auction/auction_module.h"

#include <cstdint>

#include "features/auction/wex_sellshandle.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"

namespace {

void RunAuctionCommand(Tqm_CommandForm& form, int32_t) {  // 8002: auction
  // An unset hook counts as no contest running.
  if (form.Hooks.ContestRunning && form.Hooks.ContestRunning()) return cmdrule::Note("比赛中无法使用本指令");
  if (cmdrule::SceneMap() == 7110) return cmdrule::Note("此地无法拍卖");
  if (SceneHooks.ShipAtSea && SceneHooks.ShipAtSea()) return cmdrule::Note("出海无法使用此指令");
  OpenAuction();
}

}  // namespace

void AuctionModule::AddUiEntries() { ui_registry::RegisterCommand(8002, RunAuctionCommand); }
