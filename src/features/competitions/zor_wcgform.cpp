#include "features/competitions/zor_wcgform.h"

#include "graphics/qm_menuhandler.h"

TZor_WCGForm* WCGForm = nullptr;
TZor_WCGHistoryForm* WCGHistoryForm = nullptr;

void TZor_WCGForm::Show() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}
