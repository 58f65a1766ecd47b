#include "assistant/wex_gmform.h"

#include "graphics/qm_menuhandler.h"

Wex_GMForm* GmWindow = nullptr;

void Wex_GMForm::ShowList() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}
