// The items' steps in the game's input: the end of a timed action under the
// timed cursor (15) hands the bag window to the hide list; Esc closes the
// shown bag window as its close box does.
#include "features/items/items_module.h"

#include "features/items/items_state.h"
#include "features/items/qm_itemform.h"
#include "graphics/qm_menuhandler.h"
#include "platform/input.h"
#include "ui/input/qm_inputregistry.h"

void ItemsModule::WireInput(Tqm_InputRegistry& input) {
  // The common end follows (the custom cursor off, the scene's queue on).
  input.CursorActions.Add(15, TCursorAction{nullptr, nullptr, [](Tqm_Cursor&) {
                                              Tqm_ItemForm* bag = ItemsState::Of(ItemsModule::Get()).ItemForm;
                                              if (bag && qm_MenuHandler) qm_MenuHandler->AddHideForm(bag);
                                              return false;
                                            }});
  // The bag window is no modal window (it leaves the map to the mouse
  // outside it); Esc closes it as the modal windows' Esc presses their
  // close box, before the control panel folds. A modal window over it
  // answers Esc first.
  input.HotKeys.Add(Tqm_InputRegistry::kHotKeyInventoryEscape,
                    [](Tqm_MenuHandler& h, uint16_t& key, platform::TShiftState) {
                      Tqm_ItemForm* bag = ItemsState::Get().ItemForm;
                      if (key != platform::VK_ESCAPE || h.Modal || !bag || !bag->Visible || !bag->CloseButton ||
                          !bag->CloseButton->Visible)
                        return false;
                      bag->CloseButton->MouseDown(platform::TShiftState{}, 0, 0);
                      bag->CloseButton->MouseUp(platform::TShiftState{}, 0, 0);
                      return true;
                    });
}
