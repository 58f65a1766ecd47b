// The attribute window of the game-master tools: a scrolling list of text
// lines (a player's full record, a battle-count summary). One instance,
// made on first use and added to the window manager.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Wex_ShowAtrForm : public Tqm_Form {
 public:
  static constexpr int32_t kRowsShown = 24;

  Wex_ShowAtrForm();
  void Paint() override;

  std::vector<std::string> Lines;
  // The lines the scrolling counts with; the first line shown.
  int32_t LineCount = 0;
  int32_t TopLine = 0;

  // Lays the window out, shows it from its first line, makes it the active
  // window and modal.
  void Open();
};

// The attribute window (null until first used).
extern Wex_ShowAtrForm* ShowAtrForm;
// The window, made and added to the window manager when absent.
Wex_ShowAtrForm& EnsureShowAtrForm();
