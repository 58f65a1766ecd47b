/*
 * Detaches a closing window from the window manager before handing it over for deletion, and
 * raises an opened one as modal.
 */
#include "ui/service_window.h"

#include "graphics/widgets/qm_grbasic.h"

void ReleaseServiceWindow(Tqm_GrBasic* form) {
  if (!form) return;
  Tqm_MenuHandler* h = qm_MenuHandler;
  if (!h) {
    delete form;
    return;
  }
  // Modal state held by another window stays as it is.
  if (h->ModalRoot == form) h->SetModal(false, form);
  form->SetVisible(false);
  h->RemoveHideForm(form);
  h->RemoveRestoreForm(form);
  h->RemoveForm(form);
  h->Forget(form);
  h->AddOwnedForm(form);
}

void RaiseServiceWindow(Tqm_GrBasic* form, Tqm_GrBasic* active) {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(active ? active : form);
  qm_MenuHandler->SetModal(true, form);
}
