// The login window of the login stage: account and password inputs (both
// masked), the login, reset and close buttons. The first login connects to
// the game gateway; later ones go over the link that is already open.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_LoginForm : public Tqm_Form {
 public:
  static constexpr int32_t kAccountMinLength = 4;
  static constexpr int32_t kPasswordMinLength = 5;
  static constexpr int32_t kInputMaxLength = 10;

  // Builds the widgets and fills the inputs with the launcher's account and
  // password when it gave them.
  Tqm_LoginForm();
  // The password input is wiped before the widgets go.
  ~Tqm_LoginForm() override;

  void Paint() override;

  // The login button, or Enter in the password input.
  void Login();
  // The account input back to the launcher's account after an unknown-user
  // refusal; the password input emptied; the account input focused.
  void Reset();
  // Reset, then ready for the next attempt: the callback of every box that
  // ends a failed attempt.
  void RetryLogin();
  // The close button: closes the link and ends the program.
  void QuitClick();
  void SetAccountText(std::string_view text);
  // Overwrites and empties the password input (the account stays).
  void WipePassword();

  uint8_t Busy = 0;
  // The failure code of the last refused login, as the login result stores
  // it; Reset reads it.
  uint8_t LastLoginResult = 0;
  int32_t LoginCount = 0;
  Tqm_PasswdEditor* AccountEditor = nullptr;
  Tqm_PasswdEditor* PasswordEditor = nullptr;
  Tqm_Button* LoginButton = nullptr;
  Tqm_Button* ResetButton = nullptr;
  Tqm_DoCloseButton* CloseButton = nullptr;
};

// The picture of a name in this mode: the second name in simplified mode,
// the first otherwise.
int32_t FindModePicture(const char* name, const char* simplifiedName);
// Overwrites every copy the input keeps of its text, then empties it.
void WipeEditorText(Tqm_Editor& editor);

// The login window while the login stage lasts (null otherwise).
extern Tqm_LoginForm* qm_LoginForm;
