/*
 * Runs a yes/no question as the modal window. Ask and AskStr call Raise, then store key, prompt
 * and callback; Confirm, CancelPressed and Cancel end the modal state and hand over the answer,
 * with KeyKind choosing which callback runs. Keys reach the focused button, which passes them to
 * AnswerKey, and that works the buttons through their MouseDown. Callbacks are moved out of the
 * members before they run, so one can ask the next question through the same dialog.
 */
#include "ui/qm_dialogform.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/input.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"

Tqm_DialogButton::Tqm_DialogButton(Tqm_DialogForm* dialog) : Tqm_ModalButton(dialog), Dialog(dialog) {}

void Tqm_DialogButton::KeyDown(uint16_t& key, TShiftState) {
  // The result is dropped and key stays as it came, so the caller cannot tell from it whether the
  // key was used.
  if (Dialog) Dialog->AnswerKey(key);
}

Tqm_DialogForm::Tqm_DialogForm() {
  OkButton = new Tqm_DialogButton(this);
  OkButton->TextColor = 0xFFE0;
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = new Tqm_DialogButton(this);
  CancelButton->TextColor = 0xFFE0;
  CancelButton->OnMouseDown = [this] { CancelPressed(); };
  // Comes last because Layout writes through both button pointers.
  Layout(300, 200, 194, 133, "add009", 30, 112, 89);
}

void Tqm_DialogForm::Layout(int32_t left, int32_t top, int32_t width, int32_t height, const char* frame, int32_t okX,
                            int32_t cancelX, int32_t buttonY) {
  SetBounds(left, top, width, height);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture(frame);
  OkButton->SetBounds(okX, buttonY, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  CancelButton->SetBounds(cancelX, buttonY, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
}

void Tqm_DialogForm::PlacePrompt(int32_t base, int32_t y) {
  const auto length = static_cast<int32_t>(Prompt.size());
  // Centres the prompt at 8 pixels a byte: with PromptWidth 20, base 18 and 12 bytes the offset is
  // (20 - 12) * 4 + 18 = 50. A prompt of PromptWidth bytes or more starts at base.
  CaptionX = length < PromptWidth ? (PromptWidth - length) * 4 + base : base;
  CaptionY = y;
}

void Tqm_DialogForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + CaptionX, Top + CaptionY, 0, PromptColor, PromptBackColor, PromptWidth * 8, 18, Prompt, true);
}

void Tqm_DialogForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_Form::Draw(handler);
  for (const Tqm_DialogButton* b : {OkButton, CancelButton}) {
    if (!b->Visible || handler.Active != b) continue;
    // A one-pixel frame two pixels outside the button.
    const TRect r = b->ScreenRect();
    Tqm_WidgetCanvas& c = WidgetCanvas();
    constexpr uint16_t kFocus = 0xFFE0;
    c.FillRect(TRect{r.Left - 2, r.Top - 2, r.Right + 2, r.Top - 1}, kFocus);
    c.FillRect(TRect{r.Left - 2, r.Bottom + 1, r.Right + 2, r.Bottom + 2}, kFocus);
    c.FillRect(TRect{r.Left - 2, r.Top - 2, r.Left - 1, r.Bottom + 2}, kFocus);
    c.FillRect(TRect{r.Right + 1, r.Top - 2, r.Right + 2, r.Bottom + 2}, kFocus);
  }
}

bool Tqm_DialogForm::AnswerKey(uint16_t key) {
  Tqm_MenuHandler* h = qm_MenuHandler;
  if (!h || !Visible || h->ModalRoot != this) return false;
  // Any active widget other than the Cancel button, or none at all, counts as focus on OK.
  Tqm_DialogButton* focused = h->Active == CancelButton ? CancelButton : OkButton;
  switch (key) {
    case platform::VK_RETURN:
      if (!focused->Visible) return false;
      focused->MouseDown(0, 0, 0);
      return true;
    case platform::VK_ESCAPE:
      if (!CancelButton->Visible) return false;
      CancelButton->MouseDown(0, 0, 0);
      return true;
    case platform::VK_TAB:
    case platform::VK_LEFT:
    case platform::VK_RIGHT: {
      Tqm_DialogButton* other = focused == OkButton ? CancelButton : OkButton;
      // With the other button hidden the focus stays where it is, yet the key still counts as
      // used.
      if (other->Visible) h->SetActive(other);
      return true;
    }
    default:
      return false;
  }
}

void Tqm_DialogForm::Raise() {
  // A question still open gets its cancel answer before the new one shows.
  if (Asking()) AnswerCancel();
  OkButton->Pressed = 0;
  CancelButton->Pressed = 0;
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(OkButton);
  qm_MenuHandler->SetModal(true, this);
  // Replacing a waiting dialog may have put this one on the hide list.
  qm_MenuHandler->RemoveHideForm(this);
  SetVisible(true);
}

void Tqm_DialogForm::Ask(int32_t key, const std::string& prompt, IntCallback callback) {
  // Has to come first: a question still open is cancelled in here with its own callback, IntKey
  // and KeyKind, which the lines below overwrite.
  Raise();
  IntKey = key;
  KeyKind = 1;
  IntAnswer = std::move(callback);
  // Asking looks at both callbacks, so the one of the other kind must not linger.
  StrAnswer = nullptr;
  Prompt = prompt;
  PlacePrompt(PromptBase, PromptY);
}

void Tqm_DialogForm::AskStr(const std::string& key, const std::string& prompt, StrCallback callback) {
  Raise();
  StrKey = key;
  KeyKind = 0;
  StrAnswer = std::move(callback);
  IntAnswer = nullptr;
  Prompt = prompt;
  PlacePrompt(PromptBase, PromptY);
}

void Tqm_DialogForm::Confirm() {
  // Ends the modal state only if this dialog holds it, and before the callback runs, so that a
  // question asked from there keeps the modal state it sets.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  uint8_t answer = 1;
  if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 3) {
    answer = 0;
    AddNote("请先离开小游戏", 0);
  }
  // The callback may ask again: it is taken out first.
  IntCallback ints = std::move(IntAnswer);
  StrCallback strs = std::move(StrAnswer);
  // A moved-from std::function has an unspecified content, so both are emptied by hand; otherwise
  // Asking could report a question that already has its answer.
  IntAnswer = nullptr;
  StrAnswer = nullptr;
  if (KeyKind == 1) {
    if (ints) ints(answer, IntKey);
  } else if (strs) {
    strs(answer, StrKey);
  }
}

// With no question waiting both callbacks are empty and nothing runs, so a repeated cancel has no
// effect.
void Tqm_DialogForm::AnswerCancel() {
  IntCallback ints = std::move(IntAnswer);
  StrCallback strs = std::move(StrAnswer);
  IntAnswer = nullptr;
  StrAnswer = nullptr;
  if (KeyKind == 1) {
    if (ints) ints(0, IntKey);
  } else if (strs) {
    // A cancelled text question gets an empty key, unlike an integer question, which gets its
    // IntKey back; the key alone does not tell which text question was cancelled.
    strs(0, std::string());
  }
}

void Tqm_DialogForm::CancelPressed() {
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  AnswerCancel();
}

void Tqm_DialogForm::Cancel() {
  if (qm_MenuHandler) {
    if (qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddHideForm(this);
  }
  AnswerCancel();
}

void Tqm_DialogForm::Withdraw() {
  // With the callbacks dropped before the window is put away, a later AnswerCancel finds nothing
  // to run.
  IntAnswer = nullptr;
  StrAnswer = nullptr;
  if (!qm_MenuHandler) {
    SetVisible(false);
    return;
  }
  qm_MenuHandler->PutAway(this);
}

void AskOkCancel(int32_t key, const std::string& prompt, Tqm_DialogForm::IntCallback callback) {
  if (qm_OKCancelForm) qm_OKCancelForm->Ask(key, prompt, std::move(callback));
}

void AskOkCancelStr(const std::string& key, const std::string& prompt, Tqm_DialogForm::StrCallback callback) {
  if (qm_OKCancelForm) qm_OKCancelForm->AskStr(key, prompt, std::move(callback));
}

void AskOkCancelBig(int32_t key, const std::string& prompt, Tqm_DialogForm::IntCallback callback) {
  if (!qm_OKCancelFormBig) {
    if (!qm_MenuHandler) return;
    qm_OKCancelFormBig = new Tqm_OKCancelForm_Big();
    qm_MenuHandler->AddForm(qm_OKCancelFormBig);
  }
  qm_OKCancelFormBig->Ask(key, prompt, std::move(callback));
}
