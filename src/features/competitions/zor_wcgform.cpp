#include "features/competitions/zor_wcgform.h"

#include "graphics/qm_menuhandler.h"

void TZor_WCGForm::Show() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}
