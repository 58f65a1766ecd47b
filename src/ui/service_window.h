// Opening and closing the service windows held in a global: a window is
// made, registered and raised when opened; closing it releases the modal
// state, empties the global and leaves the window to the window manager,
// which frees it at its next tick (a window may close from its own button's
// press, which still runs on the button after the close).
#pragma once
#include <memory>

#include "graphics/qm_menuhandler.h"

class Tqm_GrBasic;

// The window manager's steps of a close: modal state off, out of the lists,
// freed at the next tick; freed at once without a window manager.
void ReleaseServiceWindow(Tqm_GrBasic* form);

template <class T>
void CloseServiceWindow(T*& global) {
  if (!global) return;
  T* form = global;
  global = nullptr;
  ReleaseServiceWindow(form);
}

// The same for a window that a slot owns: the slot is emptied and lets the
// window go to the window manager.
template <class T, class D>
void CloseServiceWindow(std::unique_ptr<T, D>& slot) {
  if (!slot) return;
  T* form = slot.release();
  ReleaseServiceWindow(form);
}

// Makes the widget the active one and the window modal.
void RaiseServiceWindow(Tqm_GrBasic* form, Tqm_GrBasic* active);
