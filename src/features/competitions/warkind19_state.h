// The state of a battle of war kind 19 that the shop reads: the player's
// team slot and the command-state byte; the slot itself (money and the
// six-entry battle bag) is the player's record of the team-slot table.
#pragma once
#include <cstdint>

#include "features/competitions/warkind19_tables.h"

struct TWarKind19State {
  uint8_t Side = 1;          // the player's team slot, 1..14
  uint8_t CommandState = 0;  // 2 while the shop is open
  // The player's team slot (slot 1 for a number outside 1..14).
  Warkind19TeamSlot& OwnSide();
};
