/*
 * Runs the child-name dialogue on the shared text input: AskChildName hands its answer to
 * OnChildNameEntered, which asks again until a name is accepted or the question is cancelled.
 */
#include "features/children/child_name.h"

#include "base/qm_bytes.h"
#include "features/children/children_module.h"
#include "protocol/requests/sender.h"
#include "protocol/requests/stall.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"

namespace {

void ShowChildNameCancel(bool visible) {
  if (TextInputForm && TextInputForm->CancelButton) TextInputForm->CancelButton->SetVisible(visible);
}

}  // namespace

void AskChildName() {
  if (!TextInputForm) return;
  TextInputForm->Ask("请为小孩取名", [](bool ok, const std::string& text) { OnChildNameEntered(ok, text); });
}

void OnChildNameEntered(bool ok, const std::string& text) {
  if (!ok) {
    // The button belongs to the shared input form, so both ways out show it again for the next
    // question.
    ShowChildNameCancel(true);
    return;
  }
  if (!text.empty() && Tqm_CommandForm::IsValidName(text)) {
    if (qm_MsgSender) SendChildRequest(*qm_MsgSender, 23, PackWord(ChildrenModule::Get().NamedChildId()) + text);
    ShowChildNameCancel(true);
    return;
  }
  AddNote("请输入适当的名字", 0);
  AskChildName();
  ShowChildNameCancel(false);
}
