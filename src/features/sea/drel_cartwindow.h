// The ending of the modal cart windows (ticket office, boarding, timetable):
// the global is cleared and the window leaves the window manager at its next
// tick (it may be closing from one of its own buttons); without a manager it
// goes at once.
#pragma once
#include "features/sea/drel_seaforms.h"
#include "graphics/qm_menuhandler.h"

template <class T>
void DropCartWindow(T* form, OwnedForm<T>& global) {
  if (global.get() == form) global.release();
  RetireSeaFormNow(form);
}

// A list pop-up of a cart window: made hidden and registered with the window
// manager; freed (and unregistered) with its window by FreeManagedForm.
#include "features/sea/drel_cartpop.h"

inline TDrel_CartPop* NewCartPop(int32_t left, int32_t top, int32_t w, int32_t h, std::string_view frame, int32_t hitX,
                                 int32_t textX) {
  auto* pop = new TDrel_CartPop(left, top, w, h, frame, hitX, textX);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(pop);
  return pop;
}
