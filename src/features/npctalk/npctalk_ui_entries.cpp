/*
 * Puts two commands and one window into the shared registries, whose callers run them later.
 * Command 8000 turns away a player with no sect or one who leads the sect with a note, and
 * otherwise opens the confirmation window in mode 2; command 8003 opens it in mode 1. The request
 * itself goes out from that window's Confirm.
 */
#include "features/npctalk/npctalk_module.h"

#include <cstdint>

#include "features/npctalk/npctalk_state.h"
#include "features/npctalk/qm_chgpasswdform.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

void RunNpcTalkLeaveSchool(Tqm_CommandForm&, int32_t) {  // 8000: leave the school
  if (cmdrule::IdTestC()) return;
  const int32_t sect = cmdrule::OwnSect();
  if (sect == 0) return cmdrule::Note("你不属于任何门派");
  const Tqm_Man* own = OwnMan();
  // Without a faction manager or an own man the leader check is skipped and the question still
  // opens.
  if (FactionManager && own && FactionManager->IsLeader(static_cast<uint16_t>(sect), own->Id))
    return cmdrule::Note("掌门人不能叛派");
  EnsureDeleteRoleForm().ShowMode(2);
}

}  // namespace

void NpcTalkModule::AddUiEntries() {
  ui_registry::RegisterCommand(8000, RunNpcTalkLeaveSchool);
  ui_registry::RegisterCommand(8003, [](Tqm_CommandForm&, int32_t) { EnsureDeleteRoleForm().ShowMode(1); });  // delete the role
  ui_registry::RegisterWindow(
      ui_registry::FeatureWindow::PasswordChange, [] { return NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm != nullptr; },
      [] { OpenChgPasswdForm(); });
}
