/*
 * Ties interface command 8014 to the trade module: the handler opens the mall unless either of two
 * command rules holds it back.
 */
#include "features/trade/trade_module.h"

#include <cstdint>
#include <string>

#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"

namespace {

void RunTradeMall(Tqm_CommandForm&, int32_t) {  // 8014: the mall
  if (cmdrule::OnAlternateServer() || cmdrule::AwaitSyncList(2)) return;
  TradeModule::Get().ShowMall();
}

}  // namespace

void TradeModule::AddUiEntries() {
  ui_registry::RegisterCommand(8014, RunTradeMall);
}
