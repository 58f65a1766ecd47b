// The dice tables of the gambling hall: the single table, where the player
// rolls three dice against the bank, and the multi-player table of up to
// seven players (slot 0 the game's leader) who each roll two dice for the
// pot. The tables' drawing reads Phase.
#pragma once
#include <array>
#include <cstdint>

#include "base/qm_wextime.h"

class Tqm_MemSur;

class Wex_DiceHandle {
 public:
  uint8_t SavedSceneKind = 0;
  uint8_t Phase = 0;
  std::array<uint32_t, 3> Dice{};
  int32_t Win = 0;
  uint32_t Bet = 0;
  uint32_t Money = 0;

  // ---- the table's frame and input (scene kind 4) ----
  void Draw(Tqm_MemSur& dest);
  // Buttons: 0 left, 1 right; shift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint8_t ButtonHeld = 0;
  uint32_t DrawnFrames = 0;
};

class Wex_MultiDiceHandle {
 public:
  static constexpr int kSlots = 7;
  struct Seat {
    uint32_t PlayerId = 0;
    uint8_t Byte1 = 0;
    uint8_t Ready = 0;
    uint32_t Total = 0;
  };
  // The slot (0..6) of a seated player, -1 when he sits at none.
  int SlotOf(uint32_t id) const {
    for (int k = 0; k < kSlots; ++k) {
      if (Seats[k].PlayerId != 0 && Seats[k].PlayerId == id) return k;
    }
    return -1;
  }
  // The player of slot k (1..6) leaves: the later slots move down one.
  void RemoveSeat(int k) {
    for (int i = k; i + 1 < kSlots; ++i) Seats[i] = Seats[i + 1];
    Seats[kSlots - 1] = Seat{};
  }

  uint8_t Phase = 0;
  uint8_t SavedSceneKind = 0;
  uint32_t Bet = 0;
  std::array<Seat, kSlots> Seats{};
  uint32_t Money = 0;
  uint32_t Die1 = 0, Die2 = 0;
  uint32_t Pot = 0;
  WexTime Timer;

  // ---- the table's frame and input (scene kind 4) ----
  void Draw(Tqm_MemSur& dest);
  // Buttons: 0 left, 1 right; shift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  int32_t PointerX = 0, PointerY = 0;  // the last pointer position it got
  uint8_t ButtonHeld = 0;
  uint32_t DrawnFrames = 0;
};

// The single dice table (null while the player sits at none).
extern Wex_DiceHandle* WexDiceHandle;
// The multi-player dice game (null while the player plays none).
extern Wex_MultiDiceHandle* WexMultiDiceHandle;
