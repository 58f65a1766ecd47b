/*
 * Connects numbered commands of the command panel with the windows of this feature.
 * RegisterServicesUiEntries fills the shared registry, and the panel's form is handed to a handler
 * when it runs. Commands that just open a list are short lambdas; those with conditions have a
 * function of their own, which checks the role's standing first and opens a window last.
 */
#include "features/services/services_ui_entries.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "features/services/list_pages.h"
#include "features/services/prompt_answers.h"
#include "features/services/zor_expelgang.h"
#include "features/services/zor_newholy.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_orgmanager.h"

namespace {

void RunServicesExpelMember(Tqm_CommandForm&, int32_t) {  // 5014: expel a member
  const int32_t rank = cmdrule::OwnOrgRank();
  if (rank < 1 || rank > 4) return cmdrule::Note("无权开除帮众");
  ShowExpelGang();
}

void RunServicesHqPrice(Tqm_CommandForm& form, int32_t) {  // 5028: the purchase price
  if (!qm_OrgManager) return;
  const uint16_t own = cmdrule::OwnOrgId();
  // An own id of 0 skips the search, as it would otherwise match a slot that holds 0. The slot
  // found is also the number the level hook is asked with.
  for (size_t slot = 0; own != 0 && slot < qm_OrgManager->HqHolders.size(); ++slot) {
    if (qm_OrgManager->HqHolders[slot] != own) continue;
    if (cmdrule::OwnOrgRank() != 1) return cmdrule::Note("您不是帮主,无法使用此指令");
    // An input window already open is left as it is, so a second command cannot disturb what is
    // being typed there.
    if (InputEditForm) return;
    const uint8_t level = form.Hooks.HqLevel ? form.Hooks.HqLevel(static_cast<int32_t>(slot)) : 0;
    if (level == 0) return;
    EnsureManagedForm(InputEditForm).Show();
    return;
  }
  cmdrule::Note("未拥有总坛,或未升级,不能使用此指令");
}

void RunServicesPrizeExchange(Tqm_CommandForm&, int32_t) {  // 8015: the prize exchange
  if (cmdrule::OnAlternateServer() || cmdrule::AwaitSyncList(1)) return;
  ShowPrizeExchangeList();
}

}  // namespace

void RegisterServicesUiEntries() {
  using ui_registry::RegisterCommand;
  RegisterCommand(1009, [](Tqm_CommandForm&, int32_t) { ShowReceivedList(255, 101, std::string()); });  // friends on line
  RegisterCommand(5014, RunServicesExpelMember);
  RegisterCommand(5028, RunServicesHqPrice);
  RegisterCommand(8010, [](Tqm_CommandForm&, int32_t) { ShowReceivedList(255, 100, std::string()); });
  RegisterCommand(8015, RunServicesPrizeExchange);
  RegisterCommand(8018, [](Tqm_CommandForm&, int32_t) { ShowTipList(); });
  RegisterCommand(8021, [](Tqm_CommandForm&, int32_t) { ShowLightShadowList(); });
  RegisterCommand(8024, [](Tqm_CommandForm&, int32_t) { ShowEffectList(); });
}
