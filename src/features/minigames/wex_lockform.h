// The lock list of the dice hall: one line per locked player (id, name and
// value), shown as the active modal window.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Wex_LockForm : public Tqm_Form {
 public:
  static constexpr int kNames = 41;
  // Shows the window as the active modal one.
  void Show();
  // A new lock list begins (the row count stays until a line comes).
  void ClearLines() { Lines.clear(); }
  // A locked player's line; the rows follow the lines.
  void AddLine(std::string line) {
    Lines.push_back(std::move(line));
    RowCount = static_cast<int32_t>(Lines.size());
  }

  std::vector<std::string> Lines;
  int32_t RowCount = 0;
};
