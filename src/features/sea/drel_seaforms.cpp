/*
 * Shows a sea window, making it active and modal when a menu handler exists, and retires it.
 */
#include "features/sea/drel_seaforms.h"

#include "graphics/qm_menuhandler.h"
#include "ui/service_window.h"

void ShowSeaForm(Tqm_GrBasic* form) {
  form->SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(form);
  qm_MenuHandler->SetModal(true, form);
}

void RetireSeaFormNow(Tqm_GrBasic* form) { ReleaseServiceWindow(form); }
