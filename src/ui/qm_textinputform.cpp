#include "ui/qm_textinputform.h"

#include "graphics/qm_menuhandler.h"

Tqm_TextInputForm* TextInputForm = nullptr;

void Tqm_TextInputForm::Ask(const std::string& prompt, Callback callback) {
  Prompt = prompt;
  Text.clear();
  OnAnswer = std::move(callback);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->RemoveHideForm(this);
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void Tqm_TextInputForm::Answer(bool ok) {
  if (qm_MenuHandler) {
    if (qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, nullptr);
    qm_MenuHandler->AddHideForm(this);
  }
  // The callback may ask again; it gets its own copy.
  Callback callback = std::move(OnAnswer);
  OnAnswer = nullptr;
  if (callback) callback(ok, Text);
}

void AskTextPlain(const std::string& prompt, Tqm_TextInputForm::Callback callback) {
  if (TextInputForm) TextInputForm->Ask(prompt, std::move(callback));
}
