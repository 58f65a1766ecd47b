// The organisations' steps in the game's input: the look-up input window's
// list is a look-up pop-up; Esc and Enter answer the channel colour
// windows, Esc cancels the channel switch window; its windows and the channel windows are freed with the toolkit.
// The modal windows without a button to leave by take Esc in their own way:
// the invitation card closes as a click closes it,
// the headquarters, encounter and story talk ends as its answers or
// its time limit end it, and the sect guide closes without going on with
// the command that waited for it.
#include "features/org/org_module.h"

#include "features/org/drel_channelsettings.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_readinvit.h"
#include "features/org/drel_simulate.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/org_state.h"
#include "platform/input.h"
#include "ui/drel_textinputform.h"
#include "ui/input/qm_inputregistry.h"
#include "ui/qm_commandform.h"
#include "ui/qm_toolkit.h"

namespace {

// After the talk's own Esc step.
constexpr int kModalEscapeOrgWindows = 110;

}  // namespace

void OrgModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  input.ModalEscapes.Add(kModalEscapeOrgWindows, [](Tqm_GrBasic* modalRoot) {
    OrgState& org = OrgState::Of(OrgModule::Get());
    if (org.DrelReadInvit && modalRoot == org.DrelReadInvit.get()) {
      org.DrelReadInvit->CloseForm();
      return true;
    }
    if (org.DrelNpcTalk && modalRoot == org.DrelNpcTalk.get()) {
      org.DrelNpcTalk->EscapeClick();
      return true;
    }
    // The guide has no close button: a page whose choices all lead to
    // other pages would hold the player.
    if (org.DrelSimulate && modalRoot == org.DrelSimulate.get()) {
      org.DrelSimulate->CloseGuide();
      if (qm_CommandForm) qm_CommandForm->DropGuideCommand();
      return true;
    }
    return false;
  });
  input.PopupKinds.Add(0, [](Tqm_GrBasic* popup) {
    return DrelTextInputForm && popup == DrelTextInputForm->Pop ? TPopupKind::Lookup
                                                                                                  : TPopupKind::Other;
  });
  // The channel colour windows are modal: Esc cancels the colour chooser
  // (or, without it, closes the channel colour window) and Enter is the
  // chooser's OK, before Esc folds the control panel.
  input.HotKeys.Add(R::kHotKeyColourChooser, [](Tqm_MenuHandler& h, uint16_t& key, platform::TShiftState) {
    OrgState& org = OrgState::Of(OrgModule::Get());
    if (key == platform::VK_ESCAPE) {
      if (org.DrelSelectColor)
        org.DrelSelectColor->CloseForm();
      else if (org.DrelSetNoteColor)
        org.DrelSetNoteColor->CloseForm();
      else if (TDrel_ChannelHotKey* hotKeys = org.DrelChannelHotKey.get(); hotKeys && h.ModalRoot == hotKeys) {
        // The channel switch window: Esc is its cancel button.
        hotKeys->CancelButton->MouseDown(platform::TShiftState{}, 0, 0);
        hotKeys->CancelButton->MouseUp(platform::TShiftState{}, 0, 0);
      } else
        return false;
      return true;
    }
    if (key == platform::VK_RETURN && org.DrelSelectColor) {
      org.DrelSelectColor->Apply();
      return true;
    }
    return false;
  });
  input.SharedWindowFrees.Add(R::kFreeOrgWindows, [] {
    FreeToolkitWindow(OrgState::Of(OrgModule::Get()).DrelStopListen);
    FreeToolkitWindow(DrelTextInputForm);
    FreeToolkitWindow(OrgState::Of(OrgModule::Get()).DrelSelectColor);
    FreeToolkitWindow(OrgState::Of(OrgModule::Get()).DrelSetNoteColor);
    FreeToolkitWindow(OrgState::Of(OrgModule::Get()).DrelChannelHotKey);
  });
}
