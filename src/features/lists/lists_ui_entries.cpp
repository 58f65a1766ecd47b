#include "features/lists/lists_module.h"

#include <cstdint>
#include <string>

#include "features/lists/list_pages.h"
#include "features/lists/prompt_answers.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"

namespace {

void RunListsPrizeExchange(Tqm_CommandForm&, int32_t) {  // 8015: the prize exchange
  if (cmdrule::OnAlternateServer() || cmdrule::AwaitSyncList(1)) return;
  ShowPrizeExchangeList();
}

}  // namespace

void ListsModule::AddUiEntries() {
  using ui_registry::RegisterCommand;
  RegisterCommand(1009, [](Tqm_CommandForm&, int32_t) { ShowReceivedList(255, 101, std::string()); });  // friends on line
  RegisterCommand(8010, [](Tqm_CommandForm&, int32_t) { ShowReceivedList(255, 100, std::string()); });
  RegisterCommand(8015, RunListsPrizeExchange);
  RegisterCommand(8018, [](Tqm_CommandForm&, int32_t) { ShowTipList(); });
  RegisterCommand(8021, [](Tqm_CommandForm&, int32_t) { ShowLightShadowList(); });
  RegisterCommand(8024, [](Tqm_CommandForm&, int32_t) { ShowEffectList(); });
}
