// The frame of the pet windows that show one record of a list at a time
// (the pet care list, the mercenary window): the "alf001" window, 599 x 422,
// with its close button (which ends the window manager's modal state), OK
// and cancel at the foot and the previous and next buttons that step
// through the records. The window gives the buttons' actions.
#pragma once
#include <cstdint>
#include <functional>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Trf_BrowseForm : public Tqm_Form {
 public:
  Tqm_CloseButton* CloseButton = nullptr;  // children: freed with the window
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;

 protected:
  // The frame at (left, top) with its buttons; ok, cancel, prev and next
  // are their presses.
  Trf_BrowseForm(int32_t left, int32_t top, std::function<void()> ok, std::function<void()> cancel,
                 std::function<void()> prev, std::function<void()> next);
};
