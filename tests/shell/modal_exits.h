// What the tests that leave modal windows share: the two ways out, the
// window or button a case finds on screen, and the cases' test names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "graphics/widgets/qm_button.h"

namespace shelltest::modal_exits {

enum class WayOut { Button, Escape };

// The window when it shows, else nothing.
template <class T>
Tqm_GrBasic* Shown(T* window) {
  return window && window->Visible ? window : nullptr;
}

// The window's close box (the picture button in its corner).
inline Tqm_GrBasic* CloseBoxOf(Tqm_GrBasic* form) {
  for (int32_t i = 0; form && i < form->ChildCount; ++i)
    if (auto* close = dynamic_cast<Tqm_CloseButton*>(form->Child(i))) return close;
  return nullptr;
}

// "<case name with underscores>_Button" or "..._Esc".
inline std::string CaseName(std::string name, WayOut way) {
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name + (way == WayOut::Escape ? "_Esc" : "_Button");
}

}  // namespace shelltest::modal_exits
