#include "ui/qm_dialogform.h"

#include "graphics/qm_menuhandler.h"

Tqm_DialogForm::Tqm_DialogForm() {
  CancelButton = new Tqm_Button(this);
  CancelButton->Visible = true;
  CancelButton->Enabled = true;
  CancelButton->OnMouseDown = [this] { Cancel(); };
}

void Tqm_DialogForm::Cancel() {
  if (qm_MenuHandler) {
    if (qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, nullptr);
    qm_MenuHandler->AddHideForm(this);
  }
  std::function<void()> answer = OnCancel;
  if (answer) answer();
}
