/*
 * Owns the children's state and turns requests from other features into calls on the window that
 * is open, or opens one. An update for a window that does not exist is dropped without a word.
 */
#include "features/children/children_module.h"

#include <utility>

#include "base/game_events.h"
#include "features/children/children_state.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_kidsmenu.h"
#include "features/children/drel_viewchild.h"
#include "features/lists/lists_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"

// Defined here, where ChildrenState is complete, because unique_ptr needs the full type to delete
// it.
ChildrenModule::~ChildrenModule() = default;

ChildrenModule::ChildrenModule() {
  state_ = std::make_unique<ChildrenState>();
  // The children's windows go with the game: the next game makes its own.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingChildren, [](const GameLeaving&) {
    FreeManagedForm(ChildrenState::Of(ChildrenModule::Get()).KidsMenu);
    FreeManagedForm(ChildrenState::Of(ChildrenModule::Get()).ChildMenu);
    FreeManagedForm(ChildrenState::Of(ChildrenModule::Get()).ViewChild);
  });
}

void ChildrenModule::OpenMaterialList(std::function<void()> afterClose) {
  if (state_->ChildMenu) return;
  TDrel_ChildMenu* list = TDrel_ChildMenu::Open(9);
  if (!list || !list->CloseButton) return;
  list->CloseButton->OnMouseDown = [list, afterClose = std::move(afterClose)] {
    // Copied to the stack first: CloseClick may free the button and, with it, this closure and its
    // captures.
    const std::function<void()> then = afterClose;
    list->CloseClick();
    if (then) then();
  };
}

void ChildrenModule::ChildEquipmentDone(bool on, uint16_t item, uint16_t count, uint8_t kind, uint8_t slot) {
  TDrel_ChildMenu* menu = state_->ChildMenu.get();
  // Slot 0 is refused because the page counts from 0: slot 1 becomes index 0, slot 9 index 8.
  if (!menu || menu->Mode != 3 || slot < 1) return;
  if (on)
    menu->EquipDone(item, count, kind, slot - 1);
  else
    menu->UnequipDone(item, count, kind, slot - 1);
}

void ChildrenModule::OpenKidsMenu() { TDrel_KidsMenu::Open(); }

bool ChildrenModule::VisitWindowOpen() const { return state_->ViewChild != nullptr; }

void ChildrenModule::ShowVisitTimes(std::vector<VisitTimeRec> times) {
  if (state_->ViewChild) state_->ViewChild->SetVisitTimes(std::move(times));
}

void ChildrenModule::WireChildCarePage() {
  ListsModule::Get().WireChildCarePage([](uint8_t mode) { TDrel_ChildMenu::Open(mode); });
}
