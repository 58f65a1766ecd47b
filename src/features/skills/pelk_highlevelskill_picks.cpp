// The character picks of the advanced skills: a target tool's invitation and
// the permit to work in an own resource zone.
#include <algorithm>

#include "base/qm_bytes.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/stall.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// The character under the mouse, as the window manager's hover pass found it.
const Tqm_Man* PickedMan() { return dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr); }

}  // namespace

void TPelk_HighLevelSkill::ToolTargetPicked() {
  const Tqm_Man* man = PickedMan();
  if (!man) return;
  const bool self = man == OwnMan();
  if (!self && man->Group != 0) return AddNote("对方在组队状态下,无法邀请", 0);
  if (self) InvitedSelf = 1;
  InviteSent = 1;
  if (!qm_MsgSender || !qm_CommandForm) return;
  const Tqm_CommandForm& panel = *qm_CommandForm;
  SendAdvancedWorkInvite(*qm_MsgSender, PackLong(static_cast<uint32_t>(man->Id)) + PackWord(panel.UseItemId) +
                                 PackWord(panel.UseItemWord) + std::string(1, static_cast<char>(panel.UseItemByte)));
}

void TPelk_HighLevelSkill::AuthoriseWorker() {
  const Tqm_Man* man = PickedMan();
  if (!man || man == OwnMan()) return;
  TDrel_ItemNpcManager* zones = SkillsState::Of(SkillsModule::Get()).ItemNpcManager.get();
  const TDrel_ItemNpc* zone =
      zones ? zones->Items(zones->FindItemNpc(ClickedTargetId, TDrel_ItemNpcManager::kResourceSpot)) : nullptr;
  if (!zone) return;
  // The authorised workers are the zone's workers 2..5.
  const auto first = zone->Workers.begin() + 1;
  if (std::find(first, zone->Workers.end(), man->Id) != zone->Workers.end())
    return AddNote("此人已被授权在此资源区工作", 0);
  if (std::none_of(first, zone->Workers.end(), [](int32_t id) { return id == 0; })) return AddNote("授权人数已满", 0);
  if (qm_MsgSender)
    SendAuthoriseWorker(*qm_MsgSender, PackWord(static_cast<uint16_t>(zone->Id)) + PackLong(static_cast<uint32_t>(man->Id)));
}
