// The home's game board: the small games a visitor may play in a house.
#pragma once
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_Game_BoardForm : public Tqm_Form {
 public:
  static constexpr int32_t kRowsShown = 12;

  // Appends the built-in game names to the list, fits the scroll figures
  // and shows the window active and modal.
  void ShowGames();

  std::vector<std::string> Games;
  int32_t RowCount = 0;
  int32_t TopRow = 0;
  int32_t RowsShown = 0;
};

// The window; null while it is not open.
extern TPelk_Game_BoardForm* GameBoardForm;
