// The lock list of the game-master tools: one line per locked player (id,
// lock reason and remaining time) under the header of those three columns,
// in the list window of the game-master family (face, 12 rows, scrolling,
// a close button that hides it). Picking a row does nothing.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "assistant/wex_gmform.h"

class Wex_LockForm : public Wex_GmList {
 public:
  static constexpr int kNames = 41;
  Wex_LockForm() : Wex_GmList(253) {}
  // Shows the lines from a valid row as the active modal window.
  void Show() { ShowList(); }
  // A new lock list begins.
  void ClearLines() {
    Lines.clear();
    LineCount = 0;
  }
  // A locked player's line; the rows follow the lines.
  void AddLine(std::string line) {
    Lines.push_back(std::move(line));
    LineCount = static_cast<int32_t>(Lines.size());
  }

  std::vector<std::string> Lines;

 protected:
  std::string RowText(int32_t index) const override;
  void OnPick(int32_t) override {}
  void PaintHeading() override;
};
