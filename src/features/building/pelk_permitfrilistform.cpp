#include "features/building/pelk_permitfrilistform.h"

#include "graphics/qm_menuhandler.h"

TPelk_PermitFriListForm* PermitFriListForm = nullptr;

void TPelk_PermitFriListForm::ShowList() {
  RowCount = static_cast<int32_t>(Names.size());
  ScrollStep = HomeListScrollStep(RowCount, kRowsShown);
  RowsShown = TopRow + kRowsShown <= RowCount ? kRowsShown : RowCount;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}
