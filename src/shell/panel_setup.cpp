#include "shell/panel_setup.h"

#include "battle/qm_qo.h"
#include "features/competitions/competitions_module.h"
#include "features/items/items_module.h"
#include "features/lists/lists_module.h"
#include "features/minigames/minigames_module.h"
#include "features/org/org_module.h"
#include "features/sea/sea_module.h"
#include "gamedata/jail_scenes.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "ui/drel_notepop.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_chatpassengers.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/qm_tagbutton.h"
#include "ui/qm_talkerpop.h"
#include "world/qm_role.h"

void SetUpControlForm(Tqm_ControlForm& panel) {
  panel.Hooks.ChatAllowed = [] { return ServerAllowsChat != 0; };
  panel.Hooks.PublicChatAllowed = [] { return ServerAllowsChannelChat != 0; };
  panel.Hooks.HasBannedWord = [](std::string_view text) { return qm_StageCtrl && qm_StageCtrl->HasBannedWord(text); };
  // The ship control window, while it shows, keeps its own talk target.
  panel.Hooks.ShipTakesWhisperTarget = [](int32_t playerId) { return SeaModule::Get().TakeShipTalkTarget(playerId); };
  panel.Hooks.ShipTakesWhisperName = [](const std::string& name) {
    return SeaModule::Get().TakeShipTalkTargetName(name);
  };
  panel.Hooks.ImeName = [] { return Form1 ? Form1->ImeName : std::string(); };
  panel.Hooks.ServerModeFlag = [](int flag) {
    return Form1 && flag >= 0 && flag < static_cast<int>(Form1->ServerMode.size()) &&
           Form1->ServerMode[static_cast<size_t>(flag)] != 0;
  };
  panel.Hooks.OpenMailEditor = [] { return OrgModule::Get().OpenMailFromBird(); };
  // The jail scenes close the public channels and the jail's commands.
  panel.Hooks.IsJailScene = [](uint16_t map) { return gamedata::IsJailScene(map); };
  // The shark race entry window, or the room it holds, shown.
  panel.Hooks.SharkRaceShown = [] { return MiniGamesModule::Get().IsSharkRaceEntryShown(); };
  // The status hint: the own combat points with their overflow, and the two
  // poison guards the attribute sheet keeps.
  panel.Hooks.CombatPoints = [] { return static_cast<int64_t>(GetOwnCombatExp()); };
  panel.Hooks.ItemStatusTexts = [] { return ItemsModule::Get().SheetStatusTexts(); };
  // The team battle's ranking (battle mode 28): the other members in places
  // 1 to 3 and the own value, as the battle's team messages keep them.
  panel.Hooks.RankingPlace = [](int place, std::string& name, int64_t& value) {
    if (!qm_Qo || place < 1 || place > 3) return false;
    const auto& entry = qm_Qo->TeamEntries[static_cast<size_t>(place)];
    if (entry.PlayerId == 0) return false;
    name = entry.Name;
    value = entry.Value;
    return true;
  };
  panel.Hooks.OwnRankingValue = [] {
    return qm_Qo ? static_cast<int64_t>(qm_Qo->TeamEntries[4].Value) : int64_t{0};
  };
  // While the own role rides a cart seen from inside, the quiet channel
  // goes to its fellow passengers.
  ChatCartPassengers = [](std::string& block) {
    if (!qm_Role1 || qm_Role1->FCarriageId == 0 || !SeaModule::Get().RideInsideView()) return false;
    block = SeaModule::Get().RidePassengerNames();
    return true;
  };
  // The message log's line menu: no spar invitation while the game-table
  // window exists or the shark race entry shows; a party's invitation goes
  // by the speaker's name with the sparring command's own checks.
  if (qm_NoteForm && qm_NoteForm->LineMenu) {
    qm_NoteForm->LineMenu->SparBlockedByWindow = [] {
      return MiniGamesModule::Get().IsCasinoOpen() || MiniGamesModule::Get().IsSharkRaceEntryShown();
    };
    qm_NoteForm->LineMenu->SparInviteParty = [](const std::string& name) { ListsModule::Get().InviteToSpar(name); };
  }
  // The tag buttons show the command panel's pictures and names.
  TagButtonHooks.CommandPicture = [](int32_t page, int32_t index) {
    return qm_CommandForm ? qm_CommandForm->GetCommandPicture(page, index) : -1;
  };
  TagButtonHooks.CommandName = [](int32_t group, int32_t index) {
    return qm_CommandForm ? qm_CommandForm->GetCommandHint(group == 8 ? 6 : group, index) : std::string();
  };
  if (qm_MsgSender) qm_MsgSender->ChatLine = panel.ChatEdit;
  // The channel choice and the whisper-target window wait hidden; the
  // battle mode 19 window takes their answers while the panel is hidden.
  const auto war19Chats = [] {
    return CompetitionsModule::Get().HasWarPanel() && qm_ControlForm && !qm_ControlForm->Visible;
  };
  if (qm_ChannelPop)
    qm_ChannelPop->OtherChatWindowTakes = [war19Chats](int32_t row) {
      if (!war19Chats()) return false;
      CompetitionsModule::Get().ChooseWarPanelChannel(row);
      return true;
    };
  if (qm_SelectTalkerForm)
    qm_SelectTalkerForm->OtherChatWindowTakes = [war19Chats](const std::string& name) {
      // The first window that owns a chat line takes the name: the
      // shipyard's panel while it exists, the ship control window while it
      // shows, the battle mode 19 window while it shows in the panel's place.
      if (SeaModule::Get().TakeTalkTargetName(name)) return true;
      if (war19Chats() && CompetitionsModule::Get().IsWarPanelShown()) {
        CompetitionsModule::Get().SetWarPanelTalker(name);
        return true;
      }
      return false;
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
  ChatCartPassengers = nullptr;
  TagButtonHooks = Tqm_TagButtonHooks{};
  if (qm_MsgSender && qm_MsgSender->ChatLine == panel.ChatEdit) qm_MsgSender->ChatLine = nullptr;
  if (!qm_MenuHandler) return;
  if (qm_MenuHandler->ChatLine == panel.ChatEdit) qm_MenuHandler->ChatLine = nullptr;
  qm_MenuHandler->RemoveForm(&panel);
  for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(qm_ChannelPop), static_cast<Tqm_GrBasic*>(qm_TalkerPop),
                         static_cast<Tqm_GrBasic*>(qm_SelectTalkerForm)}) {
    if (w) qm_MenuHandler->Forget(w);
  }
}
