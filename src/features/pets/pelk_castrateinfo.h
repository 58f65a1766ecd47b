// The warning shown before the self-castration, an irreversible step: OK
// passes on to the password confirmation in its self-castration mode,
// cancel ends the matter. One modal window, freed when it closes.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TPelk_CastrateInfo : public Tqm_Form {
 public:
  TPelk_CastrateInfo();
  void ShowForm();
  // The password confirmation in mode 4 (made when missing); this window closes.
  void Confirm();
  void CloseForm();
  void Paint() override;

  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
};

// Opens the warning for a male role that has not taken the step yet;
// otherwise a line in the message log says why not.
void StartSelfCastration();
