// The state of a battle of war kind 19: the player's side and its
// command-state byte, and the side table with each side's money and
// six-slot battle bag.
#pragma once
#include <array>
#include <cstdint>

struct TWarKind19Side {
  uint32_t Money = 0;
  // Battle-bag slots 1..6 as entries 0..5: item id (0 empty) and a byte.
  std::array<uint16_t, 6> BagItems{};
  std::array<uint8_t, 6> BagBytes{};
};

struct TWarKind19State {
  uint8_t Side = 1;          // the player's side, 1..14
  uint8_t CommandState = 0;  // 2 while the shop is open
  // The player's side record (side 1 for a number outside 1..14).
  TWarKind19Side& OwnSide();
};

// The state while a battle of war kind 19 runs (null otherwise).
extern TWarKind19State* WarKind19State;
// The sides 1..14 as entries 0..13.
extern std::array<TWarKind19Side, 14> WarKind19Sides;
