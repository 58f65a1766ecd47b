/*
 * Turns clicks on home furniture into requests, prompts or forms. A module knows just its slot;
 * the kind found there on the current floor picks the action, and whether the own character holds
 * the house decides between acting directly and asking. A right click goes to the home handle and
 * is open to holders alone.
 */
#include "features/building/zor_npcmodule.h"

#include "features/building/building_state.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/trade/trade_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/home.h"
#include "ui/qm_dialogform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// The kind in the module's slot of the current floor; 0 without a layout.
uint16_t HomeModuleKind(const TZOR_NPCModule& module) {
  const TZOR_KBuildingNPC* store = BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC.get();
  // Floor and slot are checked before indexing. The 0 returned otherwise matches no range in
  // ClickHomeFurniture, so such a click sends nothing.
  if (!store || store->CurrentFloor >= TZOR_KBuildingNPC::kFloors || module.Slot >= TZOR_KBuildingNPC::kSlots) return 0;
  return store->Floors[store->CurrentFloor][module.Slot].Kind;
}

// The own character holds the house it stands in: its owner while the
// house is not rented out, or its renter.
bool HoldsHouse(const Tqm_Man& own) {
  TPelk_homeHandle* home = BuildingState::Of(BuildingModule::Get()).HomeHandle.get();
  if (!home) return false;
  // Must come before CurrentHouse is read, as it selects the house for this map. The selection
  // stays in the shared home handle afterwards.
  home->SelectCurrentHouse(own.MapNo);
  const RPelk_EmptySpace& house = home->CurrentHouse;
  const uint32_t id = static_cast<uint32_t>(own.Id);
  // With owner 500 and renter 0, 500 holds the house. Once 700 rents it, 700 holds it and 500
  // doesn't.
  return (id == house.Owner && house.Renter == 0) || (house.Renter != 0 && id == house.Renter);
}

}  // namespace

void TZOR_NPCModule::Select() { ClickHomeFurniture(*this); }
void TZOR_NPCModule::RightSelect() { OpenFurnitureCommand(*this); }

void ClickHomeFurniture(const TZOR_NPCModule& module) {
  const Tqm_Man* own = OwnMan();
  if (!own || (own->Id >= 71 && own->Id <= 400)) return;
  if (TradeModule::Get().IsTrading() && own->Id > 1900) return;
  Tqm_MsgSender* s = qm_MsgSender;
  const uint16_t kind = HomeModuleKind(module);
  const bool holder = HoldsHouse(*own);
  if (kind >= 1 && kind <= 16) {
    // Slots count from 0 here but from 1 in the request: slot 0 is sent as 1.
    if (s) SendHomeRequest(*s, 5, static_cast<uint8_t>(module.Slot + 1));
  } else if (kind >= 17 && kind <= 20) {
    if (s) SendOpenPurchaseStall(*s);
  } else if (kind >= 21 && kind <= 24) {
    if (s) SendOpenSellingStall(*s);
    // Set for a holder even when no sender exists and nothing was sent.
    if (holder && BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->InputMode = 5;
  } else if (kind >= 25 && kind <= 32) {
    if (!holder) {
      if (s) SendHomeRestAsk(*s);
      return;
    }
    AskOkCancel(0, "是否要休息？", [](uint8_t answer, int32_t) {
      // The sender is read again because the answer arrives after this call has returned.
      if (answer == 1 && qm_MsgSender) SendHomeRestAccept(*qm_MsgSender);
    });
  } else if (kind == 77) {
    if (!holder) {
      if (s) SendHomeGameAsk(*s);
      return;
    }
    EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).GameBoardForm).ShowGames();
    if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->GameBoardOpen = 1;
  }
}

void OpenFurnitureCommand(const TZOR_NPCModule& module) {
  const Tqm_Man* own = OwnMan();
  // For anyone but the holder the click is dropped without a message.
  if (!own || !HoldsHouse(*own) || !BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  BuildingState::Of(BuildingModule::Get()).HomeHandle->ClickFurniture(static_cast<uint8_t>(module.Slot));
}
