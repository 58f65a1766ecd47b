// The base of the shared yes/no dialogs: a prompt, an OK and a Cancel button
// and the callback that gets the answer with the key handed in when asking.
//
// The buttons answer at once when pressed and close the dialog 250 ms later
// (their pressed look ends, the window goes to the hide list). Asking again
// resets both buttons, so a close still pending from an earlier answer does
// not hide the new question; asking while a question is still open gives
// that question its cancel answer first.
//
// The keys answer too while a button holds the focus (the OK button when
// asked): Enter presses the focused button, Esc the Cancel button, Tab and
// the left and right arrows move the focus to the other button shown. A
// frame marks the focused button.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_DialogForm;

// A button of a yes/no dialog: as the modal button, and it hands the keys it
// gets to its dialog.
class Tqm_DialogButton : public Tqm_ModalButton {
 public:
  explicit Tqm_DialogButton(Tqm_DialogForm* dialog);
  void KeyDown(uint16_t& key, TShiftState shift) override;

 private:
  Tqm_DialogForm* Dialog;
};

class Tqm_DialogForm : public Tqm_Form {
 public:
  // (answer 1 yes / 0 no, the integer key) and (answer, the text key).
  using IntCallback = std::function<void(uint8_t answer, int32_t key)>;
  using StrCallback = std::function<void(uint8_t answer, const std::string& key)>;

  Tqm_DialogForm();
  void Paint() override;
  // As every window, then the frame around the focused button.
  void Draw(Tqm_MenuHandler& handler) override;

  // Asks with an integer or a text key.
  void Ask(int32_t key, const std::string& prompt, IntCallback callback);
  void AskStr(const std::string& key, const std::string& prompt, StrCallback callback);
  // The OK button's answer: 1, or 0 while a mini game runs (with a notice).
  void Confirm();
  // The Cancel button's answer (the button closes the dialog 250 ms later).
  void CancelPressed();
  // The window manager's cancel: the cancel answer and hidden at the next tick.
  void Cancel();
  // The question goes unanswered: its answer is dropped without running,
  // the modal state ends and the window hides now.
  void Withdraw();
  // A question is waiting for its answer.
  bool Asking() const { return static_cast<bool>(IntAnswer) || static_cast<bool>(StrAnswer); }
  // The prompt's text offsets for the prompt (base 18, or 50 for the large dialog).
  void PlacePrompt(int32_t base, int32_t y);
  // A key while the question is the modal window: Enter, Esc, Tab and the
  // left and right arrows (see above). False for any other key, and for Esc
  // while the Cancel button is hidden (a question that must be answered).
  bool AnswerKey(uint16_t key);

  int32_t PromptWidth = 20;
  std::string Prompt;
  uint16_t PromptColor = 0x0841;
  static constexpr uint16_t PromptBackColor = 0;
  int32_t IntKey = 0;
  std::string StrKey;
  uint8_t KeyKind = 1;  // 1 integer key, 0 text key
  IntCallback IntAnswer;
  StrCallback StrAnswer;
  int32_t PromptBase = 18;
  int32_t PromptY = 24;
  Tqm_DialogButton* OkButton = nullptr;  // children: freed with the window
  Tqm_DialogButton* CancelButton = nullptr;

 protected:
  // Shows the question: resets the buttons, raises the dialog as the modal
  // window with the OK button active.
  void Raise();
  void Layout(int32_t left, int32_t top, int32_t width, int32_t height, const char* frame, int32_t okX, int32_t cancelX,
              int32_t buttonY);
  // Hands the cancel answer to the waiting question (if any).
  void AnswerCancel();
};

// The shared yes/no dialogs' ask operations (nothing without the dialog).
void AskOkCancel(int32_t key, const std::string& prompt, Tqm_DialogForm::IntCallback callback);
void AskOkCancelStr(const std::string& key, const std::string& prompt, Tqm_DialogForm::StrCallback callback);
// The large dialog, made and registered on first use.
void AskOkCancelBig(int32_t key, const std::string& prompt, Tqm_DialogForm::IntCallback callback);
