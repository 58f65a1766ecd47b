// The home's yes/no question: buying the clicked plot, paying a loan
// instalment, selling to a purchase stall, withdrawing an entry of the own
// purchase stall and taking an entry back from the own selling stall. The
// question is the home handle's confirmation mode when the window opens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TPelk_OkCancelForm : public Tqm_Form {
 public:
  // Builds the window for the current confirmation mode (mode 0 has its own
  // frame and button places).
  TPelk_OkCancelForm();
  ~TPelk_OkCancelForm() override;

  // Active and modal.
  void Show();
  // Modal off, out of the window manager, freed at the next tick, the
  // instance cleared.
  void Close();
  // OK: checks the question's limits and sends its request (refusals go to
  // the message log).
  void Confirm();
  void Paint() override;

  // A line of the question: its text and place relative to the window.
  struct Line {
    std::string Text;
    int32_t X = 0, Y = 0;
  };
  // The lines of the current confirmation mode.
  static std::vector<Line> QuestionLines();

  int32_t Frame = -1;
  Tqm_Button* CancelButton = nullptr;

 private:
  bool closed_ = false;
};

// Sets the confirmation mode, makes the dialog when there is none (registered
// with the window manager) and shows it.
TPelk_OkCancelForm& OpenHomeConfirm(uint8_t mode);
