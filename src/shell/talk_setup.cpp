/*
 * Builds the talk window and world map, then connects NPC talk and the options window to them, the
 * launcher's full-screen flag, the reconnect password and the material list. Teardown cuts the
 * hooks before it closes the windows they lead to.
 */
#include "shell/talk_setup.h"

#include "base/qm_wipe.h"
#include "features/children/children_module.h"
#include "features/lists/lists_module.h"
#include "features/map/map_module.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "world/npc_hooks.h"

void SetUpTalkWindows() {
  NpcTalkModule::Get().MakeTalkWindow();
  MapModule::Get().MakeWorldMap();
  NpcHooks.OpenTalk = [](TObject* partner, const std::vector<std::string>& pages) {
    NpcTalkModule::Get().OpenTalk(partner, pages);
  };
  NpcTalkModule::Get().WireOptionsWindow(
      [] { return FullScreenMode; }, [](uint8_t on) { FullScreenMode = on; },
      [](std::string&& password) {
        // With no stage controller to keep the password, its text is wiped at once.
        if (!qm_StageCtrl) return WipeText(password);
        // The old password is wiped before the move, which could otherwise release its buffer with
        // the text still in it.
        WipeText(qm_StageCtrl->ReconnectPassword);
        qm_StageCtrl->ReconnectPassword = std::move(password);
      },
      [] {
        // Its close hands the modal state back to the options window, still
        // open (the list is freed at the next tick, after this press).
        ChildrenModule::Get().OpenMaterialList([] {
          // Runs when the list closes, by which time the options window may be hidden; a hidden
          // window must not become modal.
          if (NpcTalkModule::Get().OptionsWindowVisible()) NpcTalkModule::Get().MakeOptionsWindowModal();
        });
      },
      [] { ListsModule::Get().ShowReconnectWarning(); });
  ChildrenModule::Get().WireChildCarePage();
}

void TakeDownTalkWindows() {
  NpcHooks.OpenTalk = nullptr;
  NpcTalkModule::Get().UnwireOptionsWindow();
  NpcTalkModule::Get().CloseSystemMenuWindows();
  MapModule::Get().FreeMapWindows();
  NpcTalkModule::Get().CloseTalkWindow();
}
