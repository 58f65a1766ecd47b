// The number field of several windows: an editor that takes only the digits
// 0 to 9 and keeps the number its text shows (0 while the text is empty).
// The owner numbers its fields through the widget's Value; while the sea
// supply window is open a click records the clicked field there, letting the
// window check the field clicked before.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "graphics/qm_editor.h"

// Set by the sea feature with its state. Unset, a click does nothing.
struct TDrel_EditorHooks {
  // A number field with this Value was clicked: the open sea supply window
  // records it (nothing without the window).
  std::function<void(int32_t value)> Clicked;
};
extern TDrel_EditorHooks DrelEditorHooks;

class TDrel_Editor : public Tqm_Editor {
 public:
  using Tqm_Editor::Tqm_Editor;

  // The click goes to the sea supply window's field record (the caret
  // stays); nothing else.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The editing keys, then the number read again.
  void KeyDown(uint16_t& key, TShiftState shift) override;
  // A digit typed, then the number read again; any other character is
  // dropped.
  void KeyPress(uint16_t ch) override;

  // The number of a text: blanks and control characters trimmed at both
  // ends; 0 for an empty text, or for one that is no 32-bit decimal number.
  static int32_t NumberOf(std::string_view text);

  int32_t Number = 0;
};
