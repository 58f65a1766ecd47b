// The items' steps in the game's input: the end of a timed action under the
// timed cursor (15) hands the bag window to the hide list.
#include "features/items/items_module.h"

#include "features/items/items_state.h"
#include "features/items/qm_itemform.h"
#include "graphics/qm_menuhandler.h"
#include "ui/input/qm_inputregistry.h"

void ItemsModule::WireInput(Tqm_InputRegistry& input) {
  // The common end follows (the custom cursor off, the scene's queue on).
  input.CursorActions.Add(15, TCursorAction{nullptr, nullptr, [](Tqm_Cursor&) {
                                              Tqm_ItemForm* bag = ItemsState::Of(ItemsModule::Get()).ItemForm.get();
                                              if (bag && qm_MenuHandler) qm_MenuHandler->AddHideForm(bag);
                                              return false;
                                            }});
}
