// The real-name registration window: the player's legal name and
// identity-card number, checked here and sent with the login message. The
// login result opens and closes it. The typed texts are the protocol's:
// they are never logged, and both editors are wiped once sent or refused.
#pragma once
#include <functional>
#include <string>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_MonthCardForm3 : public Tqm_Form {
 public:
  Tqm_MonthCardForm3();
  ~Tqm_MonthCardForm3() override;

  // Empties both editors, makes the window active with the name editor
  // focused, modal. ResetClick is the same.
  void Open();
  // Empties both editors, ends the modal state and hides the window.
  void Close();
  void SubmitClick();
  void ResetClick() { Open(); }
  void NameEditorNext();
  void NumberEditorNext();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // What closing the under-age message box runs (the game's quit).
  std::function<void()> QuitGame;
  // The close box (and Esc): the registration is left unsent, the window
  // closes and ReturnToLogin hands the login window back.
  void LeaveClick();
  std::function<void()> ReturnToLogin;

  Tqm_Editor* NameEditor = nullptr;  // children: freed with the window
  Tqm_Editor* NumberEditor = nullptr;
  Tqm_Button* SubmitButton = nullptr;
  Tqm_Button* ResetButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  static constexpr int32_t kFieldBytes = 18;
  static constexpr size_t kMinNameBytes = 4;
  static constexpr size_t kNumberBytes = 18;

 private:
  void WipeEditors();
};

// Creates (and registers) the window when it does not exist, then Open.
void OpenRealNameForm();
