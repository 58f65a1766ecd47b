#include "graphics/qm_editor.h"

std::string Tqm_Editor::GetAttachedItems() const {
  std::string block(1, '\0');
  uint8_t count = 0;
  for (const std::string& item : Attached) {
    if (count == kMaxAttached) break;
    std::string five = item.substr(0, 5);
    five.resize(5, '\0');
    block += five;
    ++count;
  }
  block[0] = static_cast<char>(count);
  return block;
}
