#include "shell/item_windows_setup.h"

#include "features/items/qm_iteminfoform.h"
#include "features/items/qm_itemform.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_controlform.h"

void SetUpItemWindows(Tqm_ControlForm*) {
  if (!ItemForm) {
    ItemForm = new Tqm_ItemForm();
    ItemForm->SetVisible(false);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemForm);
  }
  if (!ItemInfoForm) {
    ItemInfoForm = new Tqm_ItemInfoForm();
    ItemInfoForm->SetVisible(false);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemInfoForm);
  }
}

void TakeDownItemWindows() {
  FreeManagedForm(ItemInfoForm);
  FreeManagedForm(ItemForm);
}
