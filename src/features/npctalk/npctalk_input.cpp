// The NPC talk's steps in the game's input: the shared list window is one of
// the toolkit's shared windows, and its choice waiting for a timed action is
// dropped when the work cursor's work is cancelled; Esc leaves a
// conversation without an answer: the window closes as at its last
// "continue" arrow, and what the talk's script would do after it (a shop, a
// question) is dropped.
#include "features/npctalk/npctalk_module.h"

#include "features/npctalk/npctalk_state.h"
#include "features/npctalk/qm_talkform.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/input/qm_inputregistry.h"
#include "ui/qm_toolkit.h"

void NpcTalkModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  input.WorkCancelSteps.Add(R::kWorkCancelPendingChoice, [] {
    if (NpcTalkState::Of(NpcTalkModule::Get()).DrelForm) NpcTalkState::Of(NpcTalkModule::Get()).DrelForm->ClearPendingValue();
  });
  input.PendingChoices.Add(0, [] {
    return NpcTalkState::Of(NpcTalkModule::Get()).DrelForm && NpcTalkState::Of(NpcTalkModule::Get()).DrelForm->PendingValue() != 0;
  });
  // (The list window registers its note pop-up as it is made.)
  input.SharedWindowMakes.Add(R::kMakeListWindow,
                              [](Tqm_MenuHandler& h) { MakeToolkitWindow(NpcTalkState::Of(NpcTalkModule::Get()).DrelForm, h); });
  input.SharedWindowFrees.Add(R::kFreeListWindow, [] { FreeToolkitWindow(NpcTalkState::Of(NpcTalkModule::Get()).DrelForm); });
  input.ModalEscapes.Add(R::kModalEscapeTalk, [](Tqm_GrBasic* modalRoot) {
    Tqm_TalkForm* talk = NpcTalkState::Of(NpcTalkModule::Get()).TalkForm.get();
    if (!talk || modalRoot != talk) return false;
    talk->EndConversation();
    if (qm_SceneCtrl) qm_SceneCtrl->ClearActions();
    return true;
  });
}
