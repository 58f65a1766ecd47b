// The wiring of the game's input: each feature adds its steps, in a fixed
// order, and the steps that need two features.
#include "shell/input_wiring.h"

#include <memory>
#include <optional>

#include "features/crafting/crafting_module.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/kits/pya_hint.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/home.h"
#include "protocol/requests/stall.h"
#include "shell/game_modules.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_channelform.h"
#include "ui/qm_noteform.h"

namespace {

std::unique_ptr<Tqm_InputRouter> g_router;

// The steps that need two features.
void RegisterSharedInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  // The shared choice list has no button of its own: Esc hides it without
  // a choice.
  input.ModalEscapes.Add(R::kModalEscapeChoiceList, [](Tqm_GrBasic* modalRoot) {
    if (!PyaSelectForm || modalRoot != PyaSelectForm || !PyaSelectForm->Shown) return false;
    PyaSelectForm->Dismiss();
    return true;
  });
  // The chat channel switches answer Esc as a press on their Cancel button,
  // which closes them without a change.
  input.ModalEscapes.Add(R::kModalEscapeChannels, [](Tqm_GrBasic* modalRoot) {
    if (!qm_ChannelForm || modalRoot != qm_ChannelForm || !qm_ChannelForm->CancelButton) return false;
    Tqm_ModalButton* cancel = qm_ChannelForm->CancelButton;
    cancel->MouseDown(platform::TShiftState{}, 0, 0);
    cancel->MouseUp(platform::TShiftState{}, 0, 0);
    return true;
  });
  // The craft cursor (48) while the recipe window is open: a press the
  // cursor-mode press does not take ends the crafting's repetitions and
  // drops the list window's pending choice.
  input.CustomCursorPresses.Add(R::kCustomCursorCompose,
                                R::CustomCursorPress{[](const Tqm_Cursor& c) {
                                                       return c.CustomActive && c.CurrentCursor == 48 &&
                                                              CraftingModule::Get().IsRecipeChoiceOpen();
                                                     },
                                                     [] {
                                                       CraftingModule::Get().EndAutomaticCrafting();
                                                       NpcTalkModule::Get().ClearChoicePendingValue();
                                                     }});
}

}  // namespace

Tqm_InputRouter& WireGameInput() {
  auto router = std::make_unique<Tqm_InputRouter>();
  Tqm_InputRegistry& input = router->Registry;
  WireModulesInput(input);
  RegisterSharedInput(input);
  qm_InputRouter = router.get();
  qm_InputRouting = router.get();
  g_router = std::move(router);
  return *g_router;
}

void UnwireGameInput() {
  qm_InputRouting = nullptr;
  qm_InputRouter = nullptr;
  g_router.reset();
}
