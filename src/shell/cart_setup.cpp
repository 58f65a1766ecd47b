/*
 * Makes the cart manager and the two ride buttons and keeps them in SeaModule. Each is made only
 * if its slot there is still empty, so a second set-up adds nothing. The buttons start hidden, and
 * their handlers look up the manager again at each press, so without one the carts are left alone.
 */
#include "shell/cart_setup.h"

#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_cartmanager.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "world/qm_role.h"
#include "features/sea/sea_module.h"

namespace {

// Set only when SetUpCarts made the manager itself. TakeDownCarts deletes through this pointer, so
// a manager that was already in the slot is not freed here.
TDrel_CartManager* MadeCartManager = nullptr;

// The view switch: the inside view of a ride, or the deck of the own ship,
// ends.
void LeaveSpecialView() {
  if (TDrel_CartManager* carts = SeaModule::Get().CartManager) {
    carts->InsideView = 0;
    carts->FollowRide();
    if (qm_Role1 && qm_Role1->FCarriageId >= 501) carts->SetInsideCamera(2);
    carts->HideRideButtons();
  }
  if (SeaModule::Get().qm_BoatManager) SeaModule::Get().qm_BoatManager->LeaveDeck();
}

Tqm_Button* MakeRideButton(const char* picture, const char* caption, int32_t left) {
  Tqm_Button* b = NewPictureButton(nullptr, picture, left, 400, 64, 32);
  b->SetCaption(caption);
  b->SetVisible(false);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(b);
  return b;
}

}  // namespace

void SetUpCarts() {
  if (!SeaModule::Get().CartManager) SeaModule::Get().CartManager = MadeCartManager = new TDrel_CartManager(true);
  if (!SeaModule::Get().RideViewButton) {
    SeaModule::Get().RideViewButton = MakeRideButton("ctg006", "切换内外", 660);
    SeaModule::Get().RideViewButton->OnMouseDown = LeaveSpecialView;
  }
  if (!SeaModule::Get().GetOffButton) {
    SeaModule::Get().GetOffButton = MakeRideButton("ctg007", "下车", 730);
    SeaModule::Get().GetOffButton->OnMouseDown = [] {
      // Asks only while FindCart knows the own role's carriage (0 or above) and the view is
      // inside; otherwise the press does nothing.
      if (SeaModule::Get().CartManager && qm_Role1 &&
          SeaModule::Get().CartManager->FindCart(qm_Role1->FCarriageId) >= 0 &&
          SeaModule::Get().CartManager->InsideView == 1)
        SeaModule::Get().CartManager->AskLeave();
    };
  }
}

void TakeDownCarts() {
  CloseBoatMenuTemp();
  FreeManagedForm(SeaModule::Get().RideViewButton);
  FreeManagedForm(SeaModule::Get().GetOffButton);
  if (MadeCartManager) {
    // The slot is cleared only if it still holds this manager; a replacement stays.
    if (SeaModule::Get().CartManager == MadeCartManager) SeaModule::Get().CartManager = nullptr;
    delete MadeCartManager;
    MadeCartManager = nullptr;
  }
}
