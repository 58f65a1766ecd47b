// The important-message window: the current important message and the
// lines it has shown.
#pragma once
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_ImportantMes : public Tqm_Form {
 public:
  std::string CurrentText;
  std::vector<std::string> Lines;
  void AddText(const std::string& text) { Lines.push_back(text); }
};

// The window (null while the game stage has none).
extern TPelk_ImportantMes* PelkImportantMes;
