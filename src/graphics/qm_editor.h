// One-line text input of the widget toolkit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Tqm_Editor {
 public:
  static constexpr size_t kMaxAttached = 5;
  std::string Text;
  // Items attached to the line: five packed bytes each.
  std::vector<std::string> Attached;

  // One count byte, then the five bytes of each attached item (at most five).
  std::string GetAttachedItems() const;
};
