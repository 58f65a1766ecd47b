// The window pattern of the docks' windows: shown active and modal;
// retired by clearing the global first, then leaving the modal state and
// going to the window manager's list of windows freed at its next tick (a
// press may still be running inside the window).
#pragma once
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_grbasic.h"

void ShowSeaForm(Tqm_GrBasic* form);
void RetireSeaFormNow(Tqm_GrBasic* form);

template <class T>
void RetireSeaForm(OwnedForm<T>& global) {
  if (!global) return;
  T* form = global.release();
  RetireSeaFormNow(form);
}
