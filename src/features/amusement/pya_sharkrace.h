// The shark race of the amusement hall; the window manager draws it.
#pragma once
#include <cstdint>

class TPya_SharkRace {
 public:
  // One frame of the game.
  void Step();

  uint32_t Frames = 0;  // frames stepped
};

// The shark race (null while none is open).
extern TPya_SharkRace* PyaSharkRace;
