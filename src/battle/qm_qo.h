// The battle field scene object.
#pragma once
#include <array>
#include <cstdint>

class TQo {
 public:
  // Reply slots of request 0x96, one per sub-code 0..10.
  std::array<uint32_t, 11> ArtsValues{};
};

// The battle field object of the game stage (nil outside it).
extern TQo* qm_Qo;
// The battle object of the running battle: non-nil exactly while a battle
// is in progress.
extern TQo* TQo_Fight;
