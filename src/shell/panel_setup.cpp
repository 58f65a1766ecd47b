#include "shell/panel_setup.h"

#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/org/mib_editmailform.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_ctrlboat.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_controlform.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/qm_talkerpop.h"
#include "features/competitions/competitions_module.h"
#include "features/sea/sea_module.h"

void SetUpControlForm(Tqm_ControlForm& panel) {
  panel.Hooks.ChatAllowed = [] { return ChatAllowed != 0; };
  panel.Hooks.PublicChatAllowed = [] { return ChannelChatAllowed != 0; };
  panel.Hooks.HasBannedWord = [](std::string_view text) { return qm_StageCtrl && qm_StageCtrl->HasBannedWord(text); };
  // The ship control window, while it shows, keeps its own talk target.
  panel.Hooks.ShipTakesWhisperTarget = [](int32_t playerId) {
    if (!SeaModule::Get().qm_CtrlBoat || !SeaModule::Get().qm_CtrlBoat->Visible) return false;
    SeaModule::Get().qm_CtrlBoat->SetTalkTarget(playerId);
    return true;
  };
  panel.Hooks.ShipTakesWhisperName = [](const std::string& name) {
    if (!SeaModule::Get().qm_CtrlBoat || !SeaModule::Get().qm_CtrlBoat->Visible) return false;
    SeaModule::Get().qm_CtrlBoat->SetTalkTargetByName(name);
    return true;
  };
  panel.Hooks.ImeName = [] { return Form1 ? Form1->ImeName : std::string(); };
  panel.Hooks.ServerModeFlag = [](int flag) {
    return Form1 && flag >= 0 && flag < static_cast<int>(Form1->ServerMode.size()) &&
           Form1->ServerMode[static_cast<size_t>(flag)] != 0;
  };
  panel.Hooks.OpenMailEditor = [] { return OpenMailFromBird(); };
  if (qm_MsgSender) qm_MsgSender->ChatLine = panel.ChatEdit;
  // The channel choice and the whisper-target window wait hidden; the
  // battle mode 19 window takes their answers while the panel is hidden.
  const auto war19Chats = [] {
    return CompetitionsModule::Get().Warkind19Form && qm_ControlForm && !qm_ControlForm->Visible;
  };
  if (qm_ChannelPop)
    qm_ChannelPop->OtherChatWindowTakes = [war19Chats](int32_t row) {
      if (!war19Chats()) return false;
      CompetitionsModule::Get().Warkind19Form->ChooseChannel(row);
      return true;
    };
  if (qm_SelectTalkerForm)
    qm_SelectTalkerForm->OtherChatWindowTakes = [war19Chats](const std::string& name) {
      if (war19Chats()) {
        CompetitionsModule::Get().Warkind19Form->SetTalkerByName(true, name);
        return true;
      }
      // The shipyard's panel keeps the talk target while it exists.
      if (!SeaModule::Get().BuildStock) return false;
      SeaModule::Get().BuildStock->SetTalkTarget(name);
      return true;
    };
  if (qm_MenuHandler) {
    for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(qm_ChannelPop), static_cast<Tqm_GrBasic*>(qm_TalkerPop),
                           static_cast<Tqm_GrBasic*>(qm_SelectTalkerForm)}) {
      if (!w) continue;
      w->SetVisible(false);
      qm_MenuHandler->AddForm(w);
    }
    qm_MenuHandler->AddForm(&panel);
    qm_MenuHandler->ShowForm(&panel, true);
    qm_MenuHandler->ChatLine = panel.ChatEdit;
  }
  panel.SelectChannel(2);
}

void TakeDownControlForm(Tqm_ControlForm& panel) {
  if (qm_MsgSender && qm_MsgSender->ChatLine == panel.ChatEdit) qm_MsgSender->ChatLine = nullptr;
  if (!qm_MenuHandler) return;
  if (qm_MenuHandler->ChatLine == panel.ChatEdit) qm_MenuHandler->ChatLine = nullptr;
  qm_MenuHandler->RemoveForm(&panel);
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(qm_ChannelPop), static_cast<Tqm_GrBasic*>(qm_TalkerPop),
                         static_cast<Tqm_GrBasic*>(qm_SelectTalkerForm)}) {
    if (w) qm_MenuHandler->Forget(w);
  }
}
