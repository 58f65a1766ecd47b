// The wiring of the game's input: one registration per feature, in a fixed
// order, and the steps that need two features.
#include "shell/input_wiring.h"

#include <memory>
#include <optional>

#include "features/building/building_input.h"
#include "features/competitions/competitions_input.h"
#include "features/crafting/crafting_input.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/map/map_input.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_mapform.h"
#include "features/npctalk/drel_form.h"
#include "features/npctalk/npctalk_input.h"
#include "features/org/org_input.h"
#include "features/pets/pets_input.h"
#include "features/quiz/quiz_input.h"
#include "features/screenshot/screenshot_input.h"
#include "features/sea/sea_input.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_input.h"
#include "graphics/kits/pya_hint.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/home.h"
#include "protocol/requests/stall.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_noteform.h"
#include "features/crafting/crafting_module.h"
#include "features/map/map_module.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/skills_module.h"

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
  // A press on the shown world map (or the region map in its place) hides
  // it and does nothing else; a press on one of its arrows (a child under
  // the mouse) leaves it open.
  input.CloseSteps.Add(R::kCloseMapWindow, [](const TInputMouse& m) {
    Tqm_MenuHandler& h = m.Handler;
    if (!h.MapFormOpen || !(dynamic_cast<TMib_MapForm*>(h.Hover) || dynamic_cast<TPya_MapForm*>(h.Hover)))
      return false;
    h.MapFormOpen = false;
    MapModule::Get().HideWorldMap(h);
    return true;
  });
  // The gold stove's refining: a press interrupts it (and the porter of an
  // advanced skill that carries it) and the cursor goes.
  input.CursorModePresses.Add(R::kCursorModeCompose, [](Tqm_Cursor* c) -> std::optional<bool> {
    if (!SkillsModule::Get().BreakOffComposing(c && c->CurrentCursor == 89, qm_MsgSender)) return std::nullopt;
    if (c) {
      c->ChangeCursor(0);
      c->SetCustomActive(false);
    }
    return true;
  });
  // The craft cursor (48): a press the cursor-mode press does not take ends
  // the recipe choice of the repeat and drops the list window's pending
  // choice.
  input.CustomCursorPresses.Add(R::kCustomCursorCompose,
                                R::CustomCursorPress{[](const Tqm_Cursor& c) {
                                                       return c.CustomActive && c.CurrentCursor == 48 &&
                                                              CraftingModule::Get().IsRecipeChoiceOpen();
                                                     },
                                                     [] {
                                                       CraftingModule::Get().StopRecipeRepeatChoice();
                                                       NpcTalkModule::Get().ClearChoicePendingValue();
                                                     }});
}

}  // namespace

Tqm_InputRouter& WireGameInput() {
  auto router = std::make_unique<Tqm_InputRouter>();
  Tqm_InputRegistry& input = router->Registry;
  RegisterMapInput(input);
  RegisterCompetitionsInput(input);
  RegisterSeaInput(input);
  RegisterBuildingInput(input);
  RegisterSkillsInput(input);
  RegisterCraftingInput(input);
  RegisterNpcTalkInput(input);
  RegisterOrgInput(input);
  RegisterPetsInput(input);
  RegisterQuizInput(input);
  RegisterScreenshotInput(input);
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
