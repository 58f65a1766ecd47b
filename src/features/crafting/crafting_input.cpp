// Crafting's steps in the game's input: the end of a craft's timed action
// under the craft cursor (48).
#include "features/crafting/crafting_module.h"

#include "features/crafting/crafting_state.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/input/qm_inputregistry.h"
#include "world/qm_role.h"

namespace {

// The item the shared list window holds as pending (its slot in the third
// container; 0 none) is used before the next repetition.
void UseListPendingItem() {
  const int32_t pending = NpcTalkModule::Get().ChoicePendingValue();
  if (pending != 0 && qm_Role1) qm_Role1->UseItem(3, pending, 0);
}

}  // namespace

void CraftingModule::WireInput(Tqm_InputRegistry& input) {
  // The recipe window in automatic mode crafts again (and arms the cursor
  // anew); without it the scene's queue moves on here, and only here (the
  // cursor is 0 afterwards, so the common end would move it on a second
  // time).
  input.CursorActions.Add(48, TCursorAction{nullptr, nullptr, [](Tqm_Cursor& c) {
                                              if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
                                              c.SetCustomActive(false);
                                              if (CraftingState::Of(CraftingModule::Get()).ComChooseForm2 &&
                                                  CraftingState::Of(CraftingModule::Get()).ComChooseForm2->AutoMode) {
                                                UseListPendingItem();
                                                RunAutoCraftRepeat();
                                                return true;
                                              }
                                              if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
                                              return true;
                                            }});
}
