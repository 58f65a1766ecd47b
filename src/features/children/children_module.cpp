#include "features/children/children_module.h"

#include <utility>

#include "base/game_events.h"
#include "features/children/children_state.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_kidsmenu.h"
#include "features/children/drel_viewchild.h"
#include "features/lists/list_pages_children.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"

ChildrenState& ChildrenState::Get() {
  static ChildrenState state;
  return state;
}

ChildrenModule& ChildrenModule::Get() {
  static ChildrenModule module;
  return module;
}

ChildrenModule::ChildrenModule() {
  ChildrenState::Get();
  // The children's windows go with the game: the next game makes its own.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingChildren, [](const GameLeaving&) {
    FreeManagedForm(ChildrenState::Get().KidsMenu);
    FreeManagedForm(ChildrenState::Get().ChildMenu);
    FreeManagedForm(ChildrenState::Get().ViewChild);
  });
}

void ChildrenModule::OpenMaterialList(std::function<void()> afterClose) {
  if (ChildrenState::Get().ChildMenu) return;
  TDrel_ChildMenu* list = TDrel_ChildMenu::Open(9);
  if (!list || !list->CloseButton) return;
  list->CloseButton->OnMouseDown = [list, afterClose = std::move(afterClose)] {
    const std::function<void()> then = afterClose;
    list->CloseClick();
    if (then) then();
  };
}

void ChildrenModule::ChildEquipmentDone(bool on, uint16_t item, uint16_t count, uint8_t kind, uint8_t slot) {
  TDrel_ChildMenu* menu = ChildrenState::Get().ChildMenu;
  if (!menu || menu->Mode != 3 || slot < 1) return;
  if (on)
    menu->EquipDone(item, count, kind, slot - 1);
  else
    menu->UnequipDone(item, count, kind, slot - 1);
}

bool ChildrenModule::VisitWindowOpen() const { return ChildrenState::Get().ViewChild != nullptr; }

void ChildrenModule::ShowVisitTimes(std::vector<VisitTimeRec> times) {
  if (ChildrenState::Get().ViewChild) ChildrenState::Get().ViewChild->SetVisitTimes(std::move(times));
}

uint16_t ChildrenModule::NamedChildId() const { return ChildrenState::Get().ChildNameId; }

void ChildrenModule::WireChildCarePage() {
  OpenChildCarePage = [](uint8_t mode) { TDrel_ChildMenu::Open(mode); };
}
