/*
 * Keeps a digits-only field whose Number is reread from the whole text after each key it handles,
 * so deletions count too.
 */
#include "ui/drel_editor.h"

#include <charconv>

TDrel_EditorHooks DrelEditorHooks;

int32_t TDrel_Editor::NumberOf(std::string_view text) {
  // The cast keeps bytes from 0x80 up from counting as blanks where char is signed.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse: "12" gives 12, while "12a" and "2147483648" give 0.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void TDrel_Editor::KeyPress(uint16_t ch) {
  const uint8_t b = static_cast<uint8_t>(ch);
  if (ch > 0xFF || b < '0' || b > '9') return;
  Tqm_Editor::KeyPress(ch);
  Number = NumberOf(Text);
}

void TDrel_Editor::KeyDown(uint16_t& key, TShiftState shift) {
  Tqm_Editor::KeyDown(key, shift);
  Number = NumberOf(Text);
}

void TDrel_Editor::MouseDown(TShiftState, int32_t, int32_t) {
  if (DrelEditorHooks.Clicked) DrelEditorHooks.Clicked(Value);
}
