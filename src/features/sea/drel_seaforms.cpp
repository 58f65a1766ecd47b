#include "features/sea/drel_seaforms.h"

#include "graphics/qm_menuhandler.h"

void ShowSeaForm(Tqm_GrBasic* form) {
  form->SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(form);
  qm_MenuHandler->SetModal(true, form);
}

void RetireSeaFormNow(Tqm_GrBasic* form) {
  Tqm_MenuHandler* h = qm_MenuHandler;
  if (!h) {
    delete form;
    return;
  }
  form->SetVisible(false);
  if (h->ModalRoot == form) h->SetModal(false, form);
  h->RemoveHideForm(form);
  h->RemoveRestoreForm(form);
  h->RemoveForm(form);
  h->Forget(form);
  h->AddOwnedForm(form);
}
