// The buttons and the closing step the home's windows share.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/service_window.h"

class Tqm_Button;
class Tqm_GrBasic;

// A button of the owner at (x, y), w x h, with its picture and its action.
Tqm_Button* HomeButton(Tqm_GrBasic* owner, std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h,
                       std::function<void()> action);
// A button that leaves its window (a close box, a cancel or refuse button):
// it carries the close buttons' tag, so Esc in the modal window presses it.
Tqm_Button* HomeCloseButton(Tqm_GrBasic* owner, std::string_view picture, int32_t x, int32_t y, int32_t w, int32_t h,
                            std::function<void()> action);
// The OK ("flw002") or cancel ("flw003") button, 48 x 20, with the
// simplified pictures in simplified mode; the cancel button leaves its
// window as a close button does.
Tqm_Button* HomeOkCancelButton(Tqm_GrBasic* owner, bool ok, int32_t x, int32_t y, std::function<void()> action);

// Ends a window once: modal off, out of the window manager, freed at the
// next tick; its global is cleared when it holds the window.
template <class T>
void CloseHomeWindow(OwnedForm<T>& global, T* self, bool& closed) {
  if (closed) return;
  closed = true;
  if (global.get() == self) CloseServiceWindow(global);
  else ReleaseServiceWindow(self);
}
