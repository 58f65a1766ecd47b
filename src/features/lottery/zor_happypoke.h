// The poke grid ("戳戳乐"): 10 x 10 hidden cells; the player confirms a
// poke of a hidden cell, the server answers with the outcome, the item won
// and the counters. One poke at a time.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TZor_HappyPoke : public Tqm_Form {
 public:
  TZor_HappyPoke();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void Activate();
  // Sub-code 101: the game number, the board serial and the 100 cells
  // (column by column, each from the top).
  void SetBoard(uint16_t gameNo, uint32_t serial, const std::array<uint8_t, 100>& cells);
  // Sub-code 102. Cells outside the grid are dropped.
  // The update's first counter is never shown.
  void Update(uint32_t serial, uint8_t column, uint8_t row, uint8_t /*c*/, uint8_t b, uint8_t a);
  // Sub-code 103; a foreign board serial closes the grid.
  void TakeResult(uint32_t serial, uint8_t column, uint8_t row, uint8_t outcome, uint16_t itemId, uint8_t count);
  void PokeAnswer(uint8_t answer);

  uint16_t GameNo = 0;
  uint32_t BoardSerial = 0;
  // Cells[column - 1][row - 1]: 0 hidden, 1 poked.
  std::array<std::array<uint8_t, 10>, 10> Cells{};
  uint8_t CounterA = 5, CounterB = 55;
  bool Ready = true;
  uint8_t PickColumn = 0, PickRow = 0;
  Tqm_Button* CloseButton = nullptr;
  int32_t MarkerPic = -1, LabelPic = -1;
};

// Opens the grid (made when absent) with a board.
void OpenHappyPoke(uint16_t gameNo, uint32_t serial, const std::array<uint8_t, 100>& cells);
// Leaves the game: the leave request, then the window is freed. Nothing
// when the grid is closed.
void CloseHappyPoke();
