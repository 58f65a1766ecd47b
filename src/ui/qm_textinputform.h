// The common input dialog: a prompt, a one-line editor, OK and Cancel. It
// asks for a number (AskText: digits only, right-aligned, with a maximum) or
// for a text (AskTextPlain); the answer comes only through the callback:
// (1, number) or (1, text) on OK, (0, -1) or (0, "") on cancel. An empty or
// unreadable number answers -1.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_TextInputForm : public Tqm_Form {
 public:
  using Callback = std::function<void(bool ok, const std::string& text)>;
  using NumberCallback = std::function<void(bool ok, int32_t number)>;
  // The tagged answers: the asker's tag comes back with the answer.
  using TaggedCallback = std::function<void(bool ok, const std::string& text, int32_t tag)>;
  using TaggedNumberCallback = std::function<void(bool ok, int32_t number, int32_t tag)>;

  Tqm_TextInputForm();
  void Paint() override;

  uint16_t PromptColor = 0x0841;
  static constexpr uint16_t PromptBackColor = 0;
  int32_t PromptWidth = 20;
  std::string Prompt;
  // The text answered (the editor's text when OK is pressed).
  std::string Text;
  Callback OnAnswer;
  NumberCallback OnNumber;
  // The tagged entries' callbacks and the tag they hand back. Only OK calls
  // them: a tagged question answered with Cancel calls nothing.
  TaggedCallback OnTextTagged;
  TaggedNumberCallback OnNumberTagged;
  int32_t Tag = 0;
  Tqm_ModalButton* OkButton = nullptr;  // children: freed with the window
  Tqm_Editor* Editor = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
  // The masked field shown in place of Editor while a secret is asked for.
  Tqm_PasswdEditor* MaskedEditor = nullptr;
  bool MaskedInput = false;  // the question in hand takes the masked field

  // Asks for a text.
  void Ask(const std::string& prompt, Callback callback);
  // Asks for a secret text in the masked field; the plain field comes back
  // with the answer, and the typed text is wiped once the callback has it.
  void AskMasked(const std::string& prompt, Callback callback);
  // Asks for a number up to maximum (0: no maximum).
  void AskNumber(const std::string& prompt, int32_t maximum, NumberCallback callback);
  // Asks for a text; the tag comes back with the answer.
  void AskTextTagged(int32_t tag, const std::string& prompt, TaggedCallback callback);
  // Asks for a number bounded while typing by maximum and minimum (0: no
  // bound); the tag comes back with the answer.
  void AskNumberTagged(int32_t tag, const std::string& prompt, TaggedNumberCallback callback, int32_t maximum,
                       int32_t minimum);
  // The OK button (or Enter in the editor): the answer now, closed 250 ms later.
  void Confirm();
  // The Cancel button: the cancel answer now, closed 250 ms later.
  void CancelPressed();
  // Hands the answer to the waiting callback: ok with Text (a number read
  // from it for a number question), or the cancel values.
  void Answer(bool ok);
  // The window manager's cancel: the cancel answer, hidden at the next tick.
  void Cancel();
  // The question goes unanswered: its callback is dropped without running,
  // what was typed is wiped, the modal state ends and the window hides now.
  void Withdraw();
  bool Asking() const {
    return static_cast<bool>(OnAnswer) || static_cast<bool>(OnNumber) || static_cast<bool>(OnTextTagged) ||
           static_cast<bool>(OnNumberTagged);
  }

 private:
  void Raise(const std::string& prompt);
  // The field that takes the typing now.
  Tqm_Editor* Input() const;
};

// The dialog (null before the toolkit start-up makes it).
extern Tqm_TextInputForm* TextInputForm;

// Asks for free text; nothing happens without the dialog.
void AskTextPlain(const std::string& prompt, Tqm_TextInputForm::Callback callback);
// Asks for a secret text with the masked field; nothing happens without the
// dialog.
void AskTextMasked(const std::string& prompt, Tqm_TextInputForm::Callback callback);
// Asks for a number up to maximum (0: none); nothing happens without the dialog.
void AskText(const std::string& prompt, int32_t maximum, Tqm_TextInputForm::NumberCallback callback);
