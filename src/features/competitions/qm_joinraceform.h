// The race sign-up result: a small modal window with the match account and
// the match password the player must use, until OK is pressed.
#pragma once
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_DoCloseButton;
class Tqm_FixedLabel;

class Tqm_JoinRaceForm : public Tqm_Form {
 public:
  Tqm_JoinRaceForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Sets the two texts and shows the window modal.
  void Show(const std::string& account, const std::string& password);
  // OK: hidden, the modal state ended, no active widget.
  void OnOk();

  Tqm_DoCloseButton* OkButton = nullptr;  // children: freed with the window
  Tqm_FixedLabel* AccountLabel = nullptr;
  Tqm_FixedLabel* PasswordLabel = nullptr;
};
