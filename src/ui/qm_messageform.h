// The in-game message box (one instance, made by the toolkit start-up and
// registered with the window manager): a text and one OK button. OK closes
// the box 250 ms after the press and then runs the box's callback. Enter
// presses OK as a click does; Tab leaves the focus on it, the only button.
#pragma once
#include <functional>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_MessageForm : public Tqm_Form {
 public:
  Tqm_MessageForm();
  void Paint() override;
  // Enter presses OK; Tab keeps the focus (OK is the only button).
  void KeyDown(uint16_t& key, TShiftState shift) override;

  // Shows the text as the modal window at the window manager's next pass.
  // A new message cancels a close still pending from an earlier OK and
  // keeps the box modal.
  void Show(const std::string& text);
  void ShowThen(const std::string& text, std::function<void()> done);
  // The OK button's close: hidden, modal off, no active widget, the callback.
  void Confirm();

  int32_t PromptWidth = 20;
  std::function<void()> DoneCallback;
  Tqm_DoCloseButton* OkButton = nullptr;  // a child: freed with the window
};

extern Tqm_MessageForm* qm_MessageForm;
