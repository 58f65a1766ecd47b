// The skill-practice window (one global instance while it is open).
#pragma once
#include <cstdint>

class TDrel_DrillWugon {
 public:
  uint8_t OfflineFlag = 0;   // 1: practise offline
  uint16_t Partner = 0;      // practice partner, 0 when practising alone
};

extern TDrel_DrillWugon* DrillWugon;
