#include "shell/cart_setup.h"

#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_cartmanager.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "world/qm_role.h"

namespace {

TDrel_CartManager* MadeCartManager = nullptr;

void LeaveSpecialView() {
  if (!CartManager) return;
  CartManager->InsideView = 0;
  CartManager->FollowRide();
  if (qm_Role1 && qm_Role1->FCarriageId >= 501) CartManager->SetInsideCamera(2);
  CartManager->HideRideButtons();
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
  if (!CartManager) CartManager = MadeCartManager = new TDrel_CartManager(true);
  if (!RideViewButton) {
    RideViewButton = MakeRideButton("ctg006", "切换内外", 660);
    RideViewButton->OnMouseDown = LeaveSpecialView;
  }
  if (!GetOffButton) {
    GetOffButton = MakeRideButton("ctg007", "下车", 730);
    GetOffButton->OnMouseDown = [] {
      if (CartManager && qm_Role1 && CartManager->FindCart(qm_Role1->FCarriageId) >= 0 && CartManager->InsideView == 1)
        CartManager->AskLeave();
    };
  }
}

void TakeDownCarts() {
  CloseBoatMenuTemp();
  FreeManagedForm(RideViewButton);
  FreeManagedForm(GetOffButton);
  if (MadeCartManager) {
    if (CartManager == MadeCartManager) CartManager = nullptr;
    delete MadeCartManager;
    MadeCartManager = nullptr;
  }
}
