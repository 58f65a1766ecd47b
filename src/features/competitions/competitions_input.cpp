// The competitions' steps in the game's input: the maze map closes on any
// key or a press on it; the 19th war's window takes Esc's selection and the
// talk target; the contest's party choice keeps the mouse; the ranking
// pop-up closes on any press; the famous fight marks its choice buttons; the
// NPCs of the cross-server maps open the contest windows; Esc ends the NPC
// contest's role choice as its buttons do.
#include "features/competitions/competitions_input.h"

#include "battle/qo_fight.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_state.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/sea.h"
#include "ui/input/qm_inputregistry.h"
#include "ui/qm_controlform.h"
#include "ui/qm_toolkit.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"

namespace {

// After the other windows' own Esc steps.
constexpr int kModalEscapeRoleChoice = 160;

}  // namespace

void CrossServerNpcClick(Tqm_MenuHandler& handler, uint16_t npcId) {
  const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
  const bool alt = Commute && Commute->AlternateServer;
  if (alt && own && own->MapNo == 15049) {
    if (qm_MsgSender) SendContestMapNpcClick(*qm_MsgSender);
    return;
  }
  if (CompetitionsState::Of(CompetitionsModule::Get()).WCGForm || CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty ||
      CompetitionsState::Of(CompetitionsModule::Get()).WCGHistoryForm)
    return;
  if (npcId == 41246) {
    CompetitionsState::Of(CompetitionsModule::Get()).WCGForm.reset(new TZor_WCGForm());
    handler.AddForm(CompetitionsState::Of(CompetitionsModule::Get()).WCGForm.get());
    CompetitionsState::Of(CompetitionsModule::Get()).WCGForm->Show();
  } else if (npcId == 41247) {
    if (!CompetitionsState::Of(CompetitionsModule::Get()).Pop_5) {
      CompetitionsState::Of(CompetitionsModule::Get()).Pop_5.reset(new Tzor_Pop_5());
      handler.AddForm(CompetitionsState::Of(CompetitionsModule::Get()).Pop_5.get());
    }
    CompetitionsState::Of(CompetitionsModule::Get()).Pop_5->Show(5, 255);
  }
}

void CompetitionsModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  // ---- keys
  // The role choice's buttons are plain buttons, not close boxes: Esc
  // reaches the window here.
  input.ModalEscapes.Add(kModalEscapeRoleChoice, [](Tqm_GrBasic* modalRoot) {
    Tzor_SelectNpcRole* choice = CompetitionsState::Of(CompetitionsModule::Get()).SelectNpcRole.get();
    if (!choice || modalRoot != choice) return false;
    choice->Finish();
    return true;
  });
  // Any key closes the maze map and does nothing else.
  input.HotKeys.Add(R::kHotKeyMazeMapOpen, [](Tqm_MenuHandler& h, uint16_t&, platform::TShiftState) {
    if (!h.MazeMapOpen) return false;
    h.MazeMapOpen = false;
    if (CompetitionsState::Of(CompetitionsModule::Get()).ShowMap) h.AddHideForm(CompetitionsState::Of(CompetitionsModule::Get()).ShowMap.get());
    return true;
  });
  input.EscapeSteps.Add(0, [] {
    if (QoFight && QoFight->BattleMode == 19 && CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form)
      CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->CancelAbilityPage();
  });

  // ---- the mouse
  input.PopupKinds.Add(0, [](Tqm_GrBasic* popup) {
    return dynamic_cast<Tzor_RankPop*>(popup) ? TPopupKind::ClosesOnPress : TPopupKind::Other;
  });
  // The contest's party choice keeps the mouse (its own buttons, the chat
  // channel and the shared boxes excepted).
  input.MouseKeepers.Add(R::kKeeperContestParty, [](const TKeeperPress& p) {
    if (!CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty) return false;
    return p.Hover != CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty.get() &&
           !CompetitionsState::Of(CompetitionsModule::Get()).WCGSelParty->IsButton(p.Hover) && !p.OnChannel && !p.MessageShown &&
           !p.OkCancelShown && !p.TextInputShown;
  });
  input.NpcPresses.Add(0, [](Tqm_NPC& npc, const TInputMouse& m) {
    Tqm_Man* own = OwnMan();
    if (!Commute || !Commute->AlternateServer || !own || (own->MapNo != 15044 && own->MapNo != 15049)) return false;
    CrossServerNpcClick(m.Handler, npc.Number);
    return true;
  });
  // In the 19th war the war window takes the talk target while the control
  // panel is hidden.
  input.TalkTargets.Add(R::kTalkTargetWar19, [](int32_t manId) {
    if (!CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form || (qm_ControlForm && qm_ControlForm->Visible)) return false;
    CompetitionsState::Of(CompetitionsModule::Get()).Warkind19Form->SetTalkerById(manId);
    return true;
  });
  // A press on the shown maze map hides it.
  input.CloseSteps.Add(R::kCloseMazeMap, [](const TInputMouse& m) {
    if (!m.Handler.MazeMapOpen) return false;
    for (Tqm_GrBasic* w = AsWidget(m.Handler.Hover); w; w = w->Parent) {
      if (auto* maze = dynamic_cast<Tzor_ShowMap*>(w)) {
        m.Handler.MazeMapOpen = false;
        m.Handler.AddHideForm(maze);
        return true;
      }
    }
    return false;
  });
  // The famous-fight window marks its choice buttons for the hover cursor.
  input.HoverMoves.Add(0, [](Tqm_MenuHandler& h) {
    if (!CompetitionsState::Of(CompetitionsModule::Get()).FamousFight || !dynamic_cast<Tqm_Button*>(AsWidget(h.Hover)) ||
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Selection < 1 || CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Selection > 3)
      return;
    for (Tqm_Button* choice : CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Choices) choice->SetTag(8);
    Tqm_Button* selected =
        CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Choices[CompetitionsState::Of(CompetitionsModule::Get()).FamousFight->Selection - 1];
    if (h.Hover == selected) selected->SetTag(0);
  });

  // ---- the toolkit: the contest windows go at the end.
  input.SharedWindowFrees.Add(R::kFreeContestWindows, [] {
    FreeToolkitWindow(CompetitionsState::Of(CompetitionsModule::Get()).Pop_5);
    FreeToolkitWindow(CompetitionsState::Of(CompetitionsModule::Get()).WCGForm);
  });
}
