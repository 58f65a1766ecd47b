#include "shell/sidebuttons_setup.h"

#include <initializer_list>

#include "base/qm_filelog.h"
#include "battle/qo_fight.h"
#include "features/items/items_module.h"
#include "features/minigames/minigames_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_comm.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_channelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_inpowerform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_sysform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// Hides the column's windows of the shell other than `keep`, and the skill
// panel unless it is the one kept.
void HideSideWindowsBut(Tqm_GrBasic* keep, bool keepSkillPanel = false) {
  for (Tqm_GrBasic* other : {static_cast<Tqm_GrBasic*>(qm_CommandForm), static_cast<Tqm_GrBasic*>(qm_SysForm)})
    if (other && other != keep) other->SetVisible(false);
  if (!keepSkillPanel) SkillsModule::Get().HideSkillPanel();
}

// Opens one of the windows the column serves (the skill panel: skillPanel)
// and hides the others.
void ShowSideWindow(Tqm_GrBasic* window, bool skillPanel = false) {
  ItemsModule::Get().HideInventoryAndSheets();
  HideSideWindowsBut(window, skillPanel);
  if (skillPanel) return SkillsModule::Get().ShowSkillPanel();
  if (!window) return;
  if (qm_MenuHandler) qm_MenuHandler->SetActive(window);
  window->SetVisible(true);
}

// The own character wears a merchant's face.
bool SideMerchantFace() {
  const Tqm_Man* own = OwnMan();
  const int32_t face = own ? own->GetFace() : 0;
  return (face >= 11 && face <= 18) || (face >= 138 && face <= 145);
}

// The online units the server last counted (the system menu and the
// command window show them).
uint32_t OnlineUnits() { return qm_StageCtrl ? qm_StageCtrl->Records.ServerValue : 0u; }

}  // namespace

void SetUpSideButtons(Tqm_ControlForm* panel) {
  if (!qm_SysForm) qm_SysForm = new Tqm_SysForm();
  qm_SysForm->Hooks.OnlineUnits = OnlineUnits;
  qm_SysForm->Hooks.LeaveGame = [] {
    // The player asked to leave: the link is closed as the client's own
    // close (the logout goes out first), so its end is no lost link.
    if (qm_StageCtrl) {
      qm_StageCtrl->ExitRequested = 1;
      qm_StageCtrl->SendLogout();
      qm_StageCtrl->CloseLink();
    } else if (Commute) {
      Commute->Disconnect();
    }
    if (Form1) Form1->Close();
  };
  qm_SysForm->Hooks.OpenOptions = [] { NpcTalkModule::Get().OpenOptionsWindow(); };
  // A command of the menu (or its close) ends the battle's command choice.
  qm_SysForm->Hooks.ClearBattleMarks = [] {
    if (QoFight) QoFight->ResetCommandMarks();
  };
  if (qm_CommandForm) {
    Tqm_CommandHooks& hooks = qm_CommandForm->Hooks;
    hooks.CloseProgram = [] {
      if (Form1) Form1->Close();
    };
    hooks.ContestRunning = [] { return qm_StageCtrl && qm_StageCtrl->Records.InContest != 0; };
    hooks.TradePending = [] { return qm_StageCtrl && qm_StageCtrl->Records.TradePending != 0; };
    hooks.OnlineUnits = OnlineUnits;
    hooks.OwnGroupHasMembers = [] {
      const Tqm_Group* group = qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr;
      return group && group->MemberCount > 0;
    };
    hooks.BattleObjectExists = [] { return QoFight != nullptr; };
    hooks.PetHoldsItems = [] { return PetsModule::Get().PetBagHoldsItems(); };
    hooks.CasinoOpen = [] { return MiniGamesModule::Get().IsCasinoOpen(); };
    // The sea windows with a chat line of their own take the chat commands'
    // channels.
    hooks.ShipTakesChannel = [](int32_t channel, bool yard) { return SeaModule::Get().TakeChatChannel(channel, yard); };
    hooks.ShipChannel = [] { return SeaModule::Get().ShipPanelChannel(); };
    hooks.ShipPanelCycleTo = [](int32_t channel) { SeaModule::Get().CycleShipPanelChannel(channel); };
  }
  SkillsModule::Get().MakeSkillPanel();
  if (qm_MenuHandler) SkillsModule::Get().AddSkillPanel(*qm_MenuHandler);
  ItemsModule::Get().OpenAttributeSheets();
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(qm_SysForm);
    if (qm_CommandForm) qm_MenuHandler->AddForm(qm_CommandForm);
  }
  if (!panel) return;
  panel->Hooks.RunCommand = [](int32_t id) {
    if (qm_CommandForm) qm_CommandForm->RunCommand(id);
  };
  auto& buttons = panel->SysButtons;
  buttons[0].OnPress = [] {
    if (SideMerchantFace()) {
      AddNote("商人,不能使用此指令", 0);
      return;
    }
    ShowSideWindow(nullptr, true);
  };
  buttons[1].OnPress = [] {
    HideSideWindowsBut(nullptr);
    ItemsModule::Get().ShowAttributeSheet(SideMerchantFace());
  };
  // The inventory opens only while the own character is idle (state byte
  // 0), the panel's commands are ready, no home is being furnished and no
  // practice runs; its opening sums the equipment's bonuses again.
  buttons[Tqm_ControlForm::kInventorySysButton].OnPress = [] {
    if (!ItemsModule::Get().HasInventory()) return;
    const Tqm_Man* own = OwnMan();
    if (own && own->State != 0) return;
    if (qm_CommandForm && qm_CommandForm->CommandsReady != 1) return;
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 9) return;
    if (SkillsModule::Get().IsPracticing()) return;
    ShowSideWindow(nullptr);
    ItemsModule::Get().OpenInventory();
    SkillsModule::Get().SumEquipmentValues(0);
  };
  buttons[3].OnPress = [] { ShowSideWindow(qm_CommandForm); };
  buttons[4].OnPress = [] { ShowSideWindow(qm_SysForm); };
  // Not on the alternate server.
  if (Commute && Commute->AlternateServer) return;
  if (!qm_MenuHandler) return;
  for (Tqm_SysButton& b : buttons) {
    qm_MenuHandler->AddForm(&b);
    qm_MenuHandler->ShowForm(&b, true);
  }
}

void TakeDownSideButtons(Tqm_ControlForm* panel) {
  if (panel && qm_MenuHandler)
    for (Tqm_SysButton& b : panel->SysButtons) {
      qm_MenuHandler->RemoveForm(&b);
      qm_MenuHandler->Forget(&b);
    }
  FreeManagedForm(qm_ChannelForm);
  FreeManagedForm(qm_SysForm);
  SkillsModule::Get().FreeSkillPanel();
  ItemsModule::Get().CloseAttributeSheets();
  FreeManagedForm(InpowerForm);
}
