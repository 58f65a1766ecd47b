// The organisations' steps in the game's input: the look-up input window's
// list is a look-up pop-up; its windows and the channel windows are freed
// with the toolkit.
#include "features/org/org_input.h"

#include "features/org/drel_channelsettings.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/drel_textinputform.h"
#include "ui/input/qm_inputregistry.h"
#include "ui/qm_toolkit.h"
#include "features/org/org_module.h"

void RegisterOrgInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  input.PopupKinds.Add(0, [](Tqm_GrBasic* popup) {
    return OrgModule::Get().DrelTextInputForm && popup == OrgModule::Get().DrelTextInputForm->Pop ? TPopupKind::Lookup
                                                                                                  : TPopupKind::Other;
  });
  input.SharedWindowFrees.Add(R::kFreeOrgWindows, [] {
    FreeToolkitWindow(OrgModule::Get().DrelStopListen);
    FreeToolkitWindow(OrgModule::Get().DrelTextInputForm);
    FreeToolkitWindow(OrgModule::Get().DrelSelectColor);
    FreeToolkitWindow(OrgModule::Get().DrelSetNoteColor);
    FreeToolkitWindow(OrgModule::Get().DrelChannelHotKey);
  });
}
