// The saved-mail list ("存档信件"): the titles of the mails the player sent
// last (the sent-mail file). A click on a title copies that mail's body into
// the memo of the writing window the list serves. Modal while it is open.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class TMib_EditMailForm;

class TPelk_MailListForm : public Tqm_Form {
 public:
  TPelk_MailListForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Takes the served window's saved mails; active and modal.
  void Fill(TMib_EditMailForm* served);
  // Copies saved body index into the served window's memo while its toggle
  // is set.
  void Choose(int32_t index);
  void CloseClick();

  TMib_EditMailForm* Served = nullptr;
  int32_t LastIndex = -1;
  int32_t TrackPicture = -1;
  Tqm_CloseButton* CloseButton = nullptr;
};

// Makes, registers and fills the list for a writing window.
void OpenSavedMailList(TMib_EditMailForm* served);
