// The battle field scene object of the game stage.
#pragma once
#include <array>
#include <cstdint>

class TQo {
 public:
  // Reply slots of request 0x96, one per sub-code 0..10.
  std::array<uint32_t, 11> ArtsValues{};
};

// The battle field object (nil outside the game stage).
extern TQo* qm_Qo;
