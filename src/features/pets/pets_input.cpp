// The pets' steps in the game's input: a right press on a horse selects it
// (and on the own horse opens its name window); the pet text input box is
// one of the toolkit's shared dialogs; Esc closes the life-skill choice as
// its button does.
#include "features/pets/pets_module.h"

#include "features/pets/pelk_petskillform.h"
#include "features/pets/pets_state.h"
#include "features/pets/qm_horsenameform.h"
#include "features/pets/rf_textinputform.h"
#include "graphics/qm_menuhandler.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "ui/input/qm_inputregistry.h"
#include "ui/qm_toolkit.h"
#include "world/qm_horse.h"
#include "world/qm_manmanager.h"

namespace {

// After the other windows' own Esc steps.
constexpr int kModalEscapeSkillChoice = 150;

}  // namespace

void PetsModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  input.MapObjectRightPresses.Add(R::kRightObjectHorse, [](TObject* hover, const TInputMouse& m) {
    auto* horse = dynamic_cast<Tqm_Horse*>(hover);
    if (!horse) return false;
    const bool sceneQuiet = !qm_SceneCtrl || (!qm_SceneCtrl->SceneWait && !(Mib_Event && Mib_Event->FWait));
    if (sceneQuiet && !m.Handler.Modal) {
      horse->RightSelect();
      if (horse->Owner && horse->Owner == OwnMan()) OpenHorseNameForm();
    }
    return true;
  });
  // Not a dialog that a new modal window replaces: the name question only
  // loses its modal state then and stays shown with its question.
  input.SharedWindowMakes.Add(R::kMakePetTextInput,
                              [](Tqm_MenuHandler& h) { MakeToolkitWindow(PetsState::Of(PetsModule::Get()).RfTextInputForm, h); });
  input.SharedWindowFrees.Add(R::kFreePetTextInput, [] { FreeToolkitWindow(PetsState::Of(PetsModule::Get()).RfTextInputForm); });
  // The choice's one button is a plain button, not a close box: Esc reaches
  // the window here.
  input.ModalEscapes.Add(kModalEscapeSkillChoice, [](Tqm_GrBasic* modalRoot) {
    TPelk_SelSkillForm* choice = PetsState::Of(PetsModule::Get()).SelSkillForm.get();
    if (!choice || modalRoot != choice) return false;
    choice->CloseForm();
    return true;
  });
}
