#include "shell/talk_setup.h"

#include "features/children/drel_childmenu.h"
#include "features/lists/list_pages.h"
#include "features/lists/list_pages_children.h"
#include "features/map/pya_mapform.h"
#include "features/map/mib_mapform.h"
#include "base/qm_wipe.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/npctalk/qm_specialform.h"
#include "features/npctalk/qm_talkform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "world/npc_hooks.h"
#include "features/children/children_module.h"
#include "features/map/map_module.h"
#include "features/npctalk/npctalk_module.h"

void SetUpTalkWindows() {
  EnsureTalkForm();
  MapModule::Get().MakeWorldMap();
  NpcHooks.OpenTalk = [](TObject* partner, const std::vector<std::string>& pages) { OpenNpcTalk(partner, pages); };
  SpecialFormHooks.FullScreen = [] { return FullScreenMode; };
  SpecialFormHooks.SetFullScreen = [](uint8_t on) { FullScreenMode = on; };
  SpecialFormHooks.SetReconnectPassword = [](std::string&& password) {
    if (!qm_StageCtrl) return WipeText(password);
    WipeText(qm_StageCtrl->ReconnectPassword);
    qm_StageCtrl->ReconnectPassword = std::move(password);
  };
  SpecialFormHooks.ShowReconnectWarning = [] { ShowReceivedList(255, 108, ""); };
  OpenChildCarePage = [](uint8_t mode) { TDrel_ChildMenu::Open(mode); };
  SpecialFormHooks.OpenMaterialList = [] {
    if (ChildrenModule::Get().ChildMenu) return;
    TDrel_ChildMenu* list = TDrel_ChildMenu::Open(9);
    if (!list || !list->CloseButton) return;
    // Its close hands the modal state back to the options window, still open
    // (the list is freed at the next tick, after this press).
    list->CloseButton->OnMouseDown = [list] {
      list->CloseClick();
      if (NpcTalkModule::Get().OptionsWindowVisible()) NpcTalkModule::Get().MakeOptionsWindowModal();
    };
  };
}

void TakeDownTalkWindows() {
  NpcHooks.OpenTalk = nullptr;
  SpecialFormHooks = TSpecialFormHooks{};
  NpcTalkModule::Get().CloseSystemMenuWindows();
  MapModule::Get().FreeMapWindows();
  NpcTalkModule::Get().CloseTalkWindow();
}
