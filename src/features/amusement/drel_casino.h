// The game table window: the tables of the hall, where the player opens a
// table or joins one. Its answers come as code 184 messages.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Casino : public Tqm_Form {
 public:
  // The list shown: 0 the tables of the hall.
  void ShowKind(uint8_t kind) { Kind = kind; }

  uint8_t Kind = 0;
  // Set while the window accepts clicks; cleared when a request goes out,
  // set again by an answer.
  uint8_t Ready = 1;
  uint8_t OwnSeat = 0;
  uint8_t JoinPending = 0;
  uint16_t AskedTable = 0;
};

// The game table window (null while it is not open).
extern TDrel_Casino* DrelCasino;
