// The first-password window of the login stage: the new password and the
// new secondary password, each typed twice, checked and sent together. The
// login result shows it instead of the login window when the server asks the
// player to set both.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_DarkCodeForm : public Tqm_Form {
 public:
  static constexpr int32_t kCodeMinLength = 6;
  static constexpr int32_t kCodeMaxLength = 10;
  static constexpr uint32_t kErrorShowTime = 2000;  // ms
  static constexpr int32_t kErrorWidth = 400, kErrorHeight = 110;

  // Builds the widgets; the window starts hidden.
  Tqm_DarkCodeForm();
  // The inputs are wiped before the widgets go.
  ~Tqm_DarkCodeForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The OK button, or Enter in the last input: checks the entries and sends
  // them.
  void Submit();
  // False for an empty text, for a space or control byte; double-byte
  // characters pass.
  static bool IsPrintableText(std::string_view text);
  // Overwrites and empties the four inputs.
  void WipeCodes();

  uint8_t Submitted = 0;
  uint8_t ErrorShown = 0;
  uint32_t ErrorTime = 0;
  int32_t ErrorPicture = -1;
  int32_t FormPicture = -1;
  // 0 new password, 1 again, 2 new secondary password, 3 again.
  std::array<Tqm_PasswdEditor*, 4> Editors{};
  Tqm_Button* OkButton = nullptr;

 private:
  void RaiseError(int32_t picture);
  int32_t PasswordMismatchPicture = -1, CodeMismatchPicture = -1;
  int32_t PasswordScopePicture = -1, CodeScopePicture = -1;
};

// The first-password window while the login stage lasts (null otherwise).
extern Tqm_DarkCodeForm* qm_DarkCodeForm;
