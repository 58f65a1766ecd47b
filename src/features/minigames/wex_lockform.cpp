#include "features/minigames/wex_lockform.h"

#include "graphics/qm_menuhandler.h"

void Wex_LockForm::Show() {
  SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}
