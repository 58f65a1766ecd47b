// The cross-server side selection (three buttons); while it is open,
// presses elsewhere are ignored.
#pragma once
#include <array>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TZor_WCGSelParty : public Tqm_Form {
 public:
  TZor_WCGSelParty() {
    for (Tqm_Button*& b : Buttons) {
      b = new Tqm_Button(this);
      b->Visible = true;
      b->Enabled = true;
    }
  }
  std::array<Tqm_Button*, 3> Buttons{};  // children: freed with the window
  bool IsButton(const TObject* object) const {
    for (const Tqm_Button* b : Buttons)
      if (object && b == object) return true;
    return false;
  }
};

extern TZor_WCGSelParty* WCGSelParty;
