// The note pop-up of the shared list window: a scrollable list of text lines
// over the other windows, filled and shown by the list routines that use it.
#pragma once
#include <string>
#include <vector>

#include "graphics/widgets/qm_popform.h"

class TValentNotePop : public TDrel_PopForm {
 public:
  TValentNotePop();
  // The list base's buttons and thumb, placed and pictured for this pop-up.
  void CreateControls() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The lines shown.
  std::vector<std::string> Lines;
};
