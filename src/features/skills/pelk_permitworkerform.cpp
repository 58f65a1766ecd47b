#include "features/skills/pelk_permitworkerform.h"

#include "graphics/qm_menuhandler.h"

TPelk_PermitWorkerForm::TPelk_PermitWorkerForm() { Visible = true; }

void TPelk_PermitWorkerForm::ShowModal() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}
