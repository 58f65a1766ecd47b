#include "shell/panel_setup.h"

#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"

void SetUpControlForm(Tqm_ControlForm& panel) {
  panel.Hooks.ChatAllowed = [] { return ChatAllowed != 0; };
  panel.Hooks.PublicChatAllowed = [] { return ChannelChatAllowed != 0; };
  panel.Hooks.HasBannedWord = [](std::string_view text) { return qm_StageCtrl && qm_StageCtrl->HasBannedWord(text); };
  if (qm_MsgSender) qm_MsgSender->ChatLine = panel.ChatEdit;
  if (qm_MenuHandler) {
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
}
