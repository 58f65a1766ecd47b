// The account password change window of the system menu: the old password,
// the new one twice and the dark code. The client checks only that the new
// password is plain text and typed the same twice; the server decides. The
// typed codes live only in the fields and are wiped when the window hides,
// after a change is sent and when it goes.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_ChgPasswdForm : public Tqm_Form {
 public:
  static constexpr int32_t kCodeMaxLength = 10;
  static constexpr uint16_t kPrisonMap = 1802;

  Tqm_ChgPasswdForm();
  ~Tqm_ChgPasswdForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void SetVisible(bool value) override;

  // Empties the four fields and activates the first.
  void Reset();
  // OK, or Return in the dark-code field.
  void Submit();

  // 0 old password, 1 new password, 2 confirmation, 3 dark code.
  std::array<Tqm_PasswdEditor*, 4> Fields{};
  Tqm_Button* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;

 private:
  void WipeFields(size_t from, size_t to);
  bool Submitted = false;
};

// The system menu's command: refused in the prison, else opens the window
// (made and registered on first use) with empty fields.
void OpenChgPasswdForm();
