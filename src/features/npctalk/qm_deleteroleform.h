// The password and dark-code confirmation of irreversible account actions
// (deleting the character, leaving the school or the master, deleting
// skills, self-castration, server-driven confirmations, the server
// migration). The opener picks a mode; OK sends that mode's request with the
// two codes in upper case. The client only forwards the codes: the server
// decides. The typed codes live only in the two fields and are wiped when the
// window hides, after a confirmation and when it goes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_DeleteRoleForm : public Tqm_Form {
 public:
  static constexpr int32_t kCodeMaxLength = 10;

  Tqm_DeleteRoleForm();
  ~Tqm_DeleteRoleForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Hiding (cancel, or any other way) empties both fields.
  void SetVisible(bool value) override;

  // Places the fields and buttons, empties them, sets the prompt of the
  // mode (0 and above 8 keep the previous one) and activates the password
  // field.
  void ShowMode(int32_t mode);
  // OK, or Return in the dark-code field: sends the mode's request, wipes
  // the fields and hands the window to the window manager to be freed.
  void Confirm();

  // What the skill deletion list hands over for mode 3: the deletion
  // payload with its kind byte, and the queued entries.
  struct SkillDeletion {
    std::string Payload;
    uint8_t Kind = 0;
    std::vector<std::string> Entries;
  };
  SkillDeletion PendingSkills;
  // Run once when the mode-3 question ends, sent or cancelled (the skill
  // deletion window lets go of itself then).
  std::function<void()> OnSkillDeletionEnd;

  Tqm_PasswdEditor* PasswordField = nullptr;
  Tqm_PasswdEditor* CodeField = nullptr;
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
  std::string Prompt;
  int32_t ConfirmMode = 0;

 private:
  void WipeFields();
  bool Confirmed = false;
};

// A masked field of the password windows (this one and the password
// change): the input picture and caret, yellow text, at most maxLength
// characters. The parent owns it.
Tqm_PasswdEditor* NewPasswordField(Tqm_GrBasic* parent, int32_t maxLength);
Tqm_DeleteRoleForm& EnsureDeleteRoleForm();
