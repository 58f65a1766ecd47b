#include "shell/group_strip_setup.h"

#include "features/org/mib_grouppicform.h"
#include "graphics/qm_menuhandler.h"

namespace {
TMib_GroupPicForm* MadeGroupStrip = nullptr;
}  // namespace

void SetUpGroupStrip() {
  if (GroupPicForm) return;
  GroupPicForm = MadeGroupStrip = new TMib_GroupPicForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(GroupPicForm);
}

void TakeDownGroupStrip() {
  if (!MadeGroupStrip) return;
  if (qm_MenuHandler) qm_MenuHandler->RemoveForm(MadeGroupStrip);
  if (GroupPicForm == MadeGroupStrip) GroupPicForm = nullptr;
  delete MadeGroupStrip;
  MadeGroupStrip = nullptr;
}
