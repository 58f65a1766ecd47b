#include "shell/talk_setup.h"

#include "features/map/mib_mapform.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/npctalk/qm_talkform.h"
#include "graphics/qm_menuhandler.h"
#include "world/npc_hooks.h"

void SetUpTalkWindows() {
  EnsureTalkForm();
  if (!MapForm) {
    MapForm = new TMib_MapForm();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(MapForm);
  }
  NpcHooks.OpenTalk = [](TObject* partner, const std::vector<std::string>& pages) { OpenNpcTalk(partner, pages); };
}

void TakeDownTalkWindows() {
  NpcHooks.OpenTalk = nullptr;
  FreeManagedForm(DeleteRoleForm);
  FreeManagedForm(MapForm);
  FreeManagedForm(TalkForm);
}
