// The lotto's number choice window: the counts of the player's own picks
// and of the computer's picks, the current issue, whether it has been
// drawn, and the picks bought (six numbers each).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TB_SelectNumForm : public Tqm_Form {
 public:
  using Pick = std::array<uint8_t, 6>;
  void AddPick(const Pick& pick) { Picks.push_back(pick); }
  // The current issue has been drawn: the window closes once the player
  // leaves it (no more picks of that issue can be bought).
  void CloseAfterDraw() { ClosePending = 1; }

  uint16_t PlayerPicks = 0;
  uint16_t ComputerPicks = 0;
  uint16_t Issue = 0;
  uint8_t Drawn = 0;
  uint8_t ClosePending = 0;
  std::vector<Pick> Picks;
};

// The number choice window (null while it is not open).
extern TB_SelectNumForm* B_SelectNumForm;
