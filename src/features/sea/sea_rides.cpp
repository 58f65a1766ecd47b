// The game stage's rides: its cart manager and the two ride buttons.
#include "features/sea/sea_module.h"

#include "features/map/map_module.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "world/qm_role.h"

namespace {

// A ride button: 36 x 36 at the top of the screen, its caption also its hint.
Tqm_Button* MakeRideButton(const char* picture, const char* caption, int32_t left) {
  auto* b = new TDrel_CartButton(nullptr);
  b->SetBounds(left, 20, 36, 36);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->SetCaption(caption);
  b->SetHint(caption);
  b->SetShowHint(true);
  b->SetVisible(false);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(b);
  return b;
}

}  // namespace

void SeaModule::SetUpRides() {
  if (!SeaState::Of(SeaModule::Get()).CartManager) SeaState::Of(SeaModule::Get()).CartManager.reset(new TDrel_CartManager(true));
  if (!SeaState::Of(SeaModule::Get()).RideViewButton) {
    SeaState::Of(SeaModule::Get()).RideViewButton.reset(MakeRideButton("ctg006", "切换内外", 345));
    SeaState::Of(SeaModule::Get()).RideViewButton->OnMouseDown = [] { SeaModule::Get().LeaveSpecialView(); };
  }
  if (!SeaState::Of(SeaModule::Get()).GetOffButton) {
    SeaState::Of(SeaModule::Get()).GetOffButton.reset(MakeRideButton("ctg007", "下车", 390));
    SeaState::Of(SeaModule::Get()).GetOffButton->OnMouseDown = [] {
      if (SeaState::Of(SeaModule::Get()).CartManager && qm_Role1 &&
          SeaState::Of(SeaModule::Get()).CartManager->FindCart(qm_Role1->FCarriageId) >= 0 &&
          SeaState::Of(SeaModule::Get()).CartManager->InsideView == 1)
        SeaState::Of(SeaModule::Get()).CartManager->AskLeave();
    };
  }
}

// The view switch: the inside view of a ride ends, or else the deck of the
// own ship; the ride buttons go and the map's own weather comes back.
void SeaModule::LeaveSpecialView() {
  SeaState& sea = *state_;
  TDrel_CartManager* carts = sea.CartManager.get();
  if (carts && carts->InsideView) {
    carts->InsideView = 0;
    carts->FollowRide();
    if (qm_Role1 && qm_Role1->FCarriageId >= 501) carts->SetInsideCamera(2);
  } else if (sea.qm_BoatManager) {
    sea.qm_BoatManager->LeaveDeck();
  }
  if (carts) {
    carts->HideRideButtons();
    MapModule::Get().WeatherRideLeft();
  }
}

void SeaModule::EndSpecialViews() {
  LeaveSpecialView();
  if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->GunBusy = 0;
}

void SeaModule::TakeDownRides() {
  CloseBoatMenuTemp();
  FreeManagedForm(SeaState::Of(SeaModule::Get()).RideViewButton);
  FreeManagedForm(SeaState::Of(SeaModule::Get()).GetOffButton);
  FreeOwned(SeaState::Of(SeaModule::Get()).CartManager);
}
