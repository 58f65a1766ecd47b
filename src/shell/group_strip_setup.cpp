/*
 * Makes the group strip if there is none, lists it with the menu handler, and at the end undoes
 * both for a strip made here.
 */
#include "shell/group_strip_setup.h"

#include "features/org/mib_grouppicform.h"
#include "graphics/qm_menuhandler.h"
#include "features/org/org_module.h"

namespace {
TMib_GroupPicForm* MadeGroupStrip = nullptr;
}  // namespace

void SetUpGroupStrip() {
  if (OrgModule::Get().GroupPicForm) return;
  OrgModule::Get().GroupPicForm = MadeGroupStrip = new TMib_GroupPicForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgModule::Get().GroupPicForm);
}

void TakeDownGroupStrip() {
  if (!MadeGroupStrip) return;
  // Taken off the handler before the delete, so that the handler does not keep a freed form.
  if (qm_MenuHandler) qm_MenuHandler->RemoveForm(MadeGroupStrip);
  if (OrgModule::Get().GroupPicForm == MadeGroupStrip) OrgModule::Get().GroupPicForm = nullptr;
  delete MadeGroupStrip;
  MadeGroupStrip = nullptr;
}
