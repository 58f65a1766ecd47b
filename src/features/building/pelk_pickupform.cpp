#include "features/building/pelk_pickupform.h"

#include "graphics/qm_menuhandler.h"

TPelk_PickUpForm* PickUpForm = nullptr;

void TPelk_PickUpForm::ShowModal() {
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}
