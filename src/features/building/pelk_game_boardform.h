// The home's game board: the small games a visitor may play in a house; a
// row press starts its game and closes the board.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/building/pelk_permitfrilistform.h"

class TPelk_Game_BoardForm : public TPelk_HomeListForm {
 public:
  TPelk_Game_BoardForm();
  ~TPelk_Game_BoardForm() override;

  // Lists the thirty games (once, however often it opens), fits the scroll figures
  // and shows the window active and modal.
  void ShowGames();
  void Close() override;
  // The shown row under a window-relative point (its list index); -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  // The game of board row n (1-based): rows 10..15 skip game 10, rows
  // 16..30 also game 17.
  static int32_t GameOfRow(int32_t n);
  // A row press: its game starts, the board closes.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void Draw(Tqm_MenuHandler& handler) override;

  std::vector<std::string>& Games = Rows;
};
