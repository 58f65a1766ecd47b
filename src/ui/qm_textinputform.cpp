/*
 * Runs one question at a time in a shared input dialog. The Ask methods set up the field, call
 * Raise to show the window, and only then store the one callback that marks the question as open.
 * Confirm and the cancel paths end in Answer, which empties all callback slots before calling the
 * waiting one, so that a callback can ask the next question at once. Withdraw closes a question
 * without calling anything.
 */
#include "ui/qm_textinputform.h"

#include <charconv>

#include "base/qm_wipe.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_loginform.h"

Tqm_TextInputForm* TextInputForm = nullptr;

namespace {

// The decimal number of the text, -1 when it is empty or not a number.
int32_t NumberOf(const std::string& text) {
  // The whole text must be one number that fits 32 bits: "007" gives 7, while "12a" and
  // "3000000000" give -1.
  int32_t v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end) return -1;
  return v;
}

}  // namespace

Tqm_TextInputForm::Tqm_TextInputForm() {
  SetBounds(300, 200, 194, 195);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add001");
  OkButton = new Tqm_ModalButton(this);
  OkButton->SetBounds(30, 149, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  OkButton->TextColor = 0xFFE0;
  OkButton->OnMouseDown = [this] { Confirm(); };
  Editor = new Tqm_Editor(this);
  Editor->SetBounds(20, 107, 140, 32);
  Editor->TextColor = 0xFFE0;
  Editor->CaretPicture = c.FindPicture("crt007");
  Editor->Picture = c.FindPicture("yes003");
  Editor->SetMaxLength(16);
  // Enter presses OK as a click would (nothing while it is still pressed).
  Editor->OnEnter = [this] { OkButton->MouseDown(0, 0, 0); };
  // Lies exactly over Editor with the same look and limit; Raise shows one of the two and hides
  // the other.
  MaskedEditor = new Tqm_PasswdEditor(this);
  MaskedEditor->SetBounds(20, 107, 140, 32);
  MaskedEditor->TextColor = 0xFFE0;
  MaskedEditor->CaretPicture = Editor->CaretPicture;
  MaskedEditor->Picture = Editor->Picture;
  MaskedEditor->SetMaxLength(16);
  MaskedEditor->OnEnter = Editor->OnEnter;
  MaskedEditor->SetVisible(false);
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(112, 149, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
  CancelButton->TextColor = 0xFFE0;
  CancelButton->OnMouseDown = [this] { CancelPressed(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels wherever the focus is
}

void Tqm_TextInputForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + CaptionX, Top + CaptionY, 0, PromptColor, PromptBackColor, PromptWidth * 8, 18, Prompt, true);
}

// Must run before the caller stores its callback: cancelling the open question empties every slot
// and would call or drop the new callback as well. MaskedInput must be set by then, as it picks
// the field that gets the focus.
void Tqm_TextInputForm::Raise(const std::string& prompt) {
  // A question still open gets its cancel answer before the new one shows.
  if (Asking()) Answer(false);
  Editor->Clear();
  Text.clear();
  // A callback may raise the next question while OK still shows its pressed frame, so both buttons
  // start released.
  OkButton->Pressed = 0;
  CancelButton->Pressed = 0;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(Input());
    qm_MenuHandler->SetModal(true, this);
    // Replacing a waiting dialog may have put this one on the hide list.
    qm_MenuHandler->RemoveHideForm(this);
  }
  SetVisible(true);
  Editor->SetVisible(!MaskedInput);
  MaskedEditor->SetVisible(MaskedInput);
  Prompt = prompt;
  const auto length = static_cast<int32_t>(prompt.size());
  // Centres a short prompt at 8 pixels a byte, half the unused width on each side: 10 bytes start
  // at (20 - 10) * 4 + 18 = 58, and 20 or more start at 18.
  CaptionX = length < PromptWidth ? (PromptWidth - length) * 4 + 18 : 18;
  CaptionY = 24;
}

Tqm_Editor* Tqm_TextInputForm::Input() const {
  return MaskedInput ? static_cast<Tqm_Editor*>(MaskedEditor) : Editor;
}

void Tqm_TextInputForm::AskMasked(const std::string& prompt, Callback callback) {
  // Done here and not left to Raise, because Answer sets MaskedInput back to false and would undo
  // the choice made below.
  if (Asking()) Answer(false);
  WipeEditorText(*MaskedEditor);
  MaskedInput = true;
  Raise(prompt);
  OnAnswer = std::move(callback);
  OnNumber = nullptr;
}

void Tqm_TextInputForm::Ask(const std::string& prompt, Callback callback) {
  Editor->SetAlignment(0);
  Editor->SetDigitsOnly(0);
  Raise(prompt);
  OnAnswer = std::move(callback);
  OnNumber = nullptr;
}

void Tqm_TextInputForm::AskNumber(const std::string& prompt, int32_t maximum, NumberCallback callback) {
  // The field is shared, so each kind of question sets the alignment and digit mode anew;
  // otherwise the last question's would stay.
  Editor->SetAlignment(2);
  Editor->SetDigitsOnly(1);
  Editor->MinValue = 0;
  Editor->MaxValue = maximum;
  Raise(prompt);
  OnNumber = std::move(callback);
  OnAnswer = nullptr;
}

void Tqm_TextInputForm::AskTextTagged(int32_t tag, const std::string& prompt, TaggedCallback callback) {
  Editor->SetAlignment(0);
  Editor->SetDigitsOnly(0);
  Editor->MinValue = 0;
  Editor->MaxValue = 0;
  Raise(prompt);
  OnAnswer = nullptr;
  OnNumber = nullptr;
  // Raise has emptied the slots already; what matters is that just one is filled afterwards, since
  // Answer calls only the first it finds.
  OnNumberTagged = nullptr;
  OnTextTagged = std::move(callback);
  Tag = tag;
}

void Tqm_TextInputForm::AskNumberTagged(int32_t tag, const std::string& prompt, TaggedNumberCallback callback,
                                        int32_t maximum, int32_t minimum) {
  Editor->SetAlignment(0);
  Editor->SetDigitsOnly(1);
  Editor->MinValue = minimum;
  Editor->MaxValue = maximum;
  Raise(prompt);
  OnAnswer = nullptr;
  OnNumber = nullptr;
  OnTextTagged = nullptr;
  OnNumberTagged = std::move(callback);
  // One Tag serves both tagged kinds, and Answer hands it back as it stands at that moment.
  Tag = tag;
}

void Tqm_TextInputForm::Answer(bool ok) {
  // The modal state is ended only if this dialog still holds it, so another window's is left
  // alone.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  // The callback may ask again; it is taken out first.
  Callback text = std::move(OnAnswer);
  NumberCallback number = std::move(OnNumber);
  OnAnswer = nullptr;
  OnNumber = nullptr;
  TaggedCallback taggedText = std::move(OnTextTagged);
  TaggedNumberCallback taggedNumber = std::move(OnNumberTagged);
  OnTextTagged = nullptr;
  OnNumberTagged = nullptr;
  // Remembered now, because the flag is reset before the callback runs and a new question may set
  // it again.
  const bool masked = MaskedInput;
  if (masked) {
    // The plain field comes back; the secret stays only with the callback.
    MaskedInput = false;
    MaskedEditor->SetVisible(false);
    Editor->SetVisible(Visible);
    WipeEditorText(*MaskedEditor);
  }
  // A number question answered with OK on an empty field yields (true, -1), so callers must test
  // the number as well as ok. The tagged kinds are skipped on cancel.
  if (number) number(ok, ok ? NumberOf(Text) : -1);
  else if (text) text(ok, ok ? Text : std::string());
  else if (taggedNumber && ok) taggedNumber(true, NumberOf(Text), Tag);
  else if (taggedText && ok) taggedText(true, Text, Tag);
  // Waits until after the call, since the callback's argument is taken from Text.
  if (masked) WipeText(Text);
}

void Tqm_TextInputForm::Confirm() {
  // Copied before Answer, which reads Text and empties the masked field.
  Text = Input()->Text;
  Answer(true);
}

void Tqm_TextInputForm::CancelPressed() { Answer(false); }

void Tqm_TextInputForm::Cancel() {
  // Put on the hide list before answering: if the callback asks again, Raise takes the window off
  // the list and the new question stays visible. In the other order it would be hidden.
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
  Answer(false);
}

void Tqm_TextInputForm::Withdraw() {
  // Emptied first, so Asking is already false when the window is put away.
  OnAnswer = nullptr;
  OnNumber = nullptr;
  OnTextTagged = nullptr;
  OnNumberTagged = nullptr;
  WipeEditorText(*MaskedEditor);
  WipeEditorText(*Editor);
  Text.clear();
  MaskedInput = false;
  MaskedEditor->SetVisible(false);
  Editor->SetVisible(true);
  if (!qm_MenuHandler) {
    SetVisible(false);
    return;
  }
  qm_MenuHandler->PutAway(this);
}

void AskTextPlain(const std::string& prompt, Tqm_TextInputForm::Callback callback) {
  // Without the dialog the callback is dropped and never called, not even with the cancel values.
  if (TextInputForm) TextInputForm->Ask(prompt, std::move(callback));
}

void AskTextMasked(const std::string& prompt, Tqm_TextInputForm::Callback callback) {
  if (TextInputForm) TextInputForm->AskMasked(prompt, std::move(callback));
}

void AskText(const std::string& prompt, int32_t maximum, Tqm_TextInputForm::NumberCallback callback) {
  if (TextInputForm) TextInputForm->AskNumber(prompt, maximum, std::move(callback));
}
