// The window manager.
#pragma once
#include <cstdint>
#include <string>

class Tqm_MenuHandler {
 public:
  // Hot-key request 0x95: its number (9601..9613) and amount.
  int32_t HotNumber = 9602;
  int32_t HotAmount = 300;
  // The last game-master command sent.
  int32_t GmLastTarget = 0;
  uint8_t GmLastCommand = 0;
  int32_t GmLastValue = 0;
  std::string GmLastText;
  uint8_t GmLastExtra = 0;
};

extern Tqm_MenuHandler* qm_MenuHandler;
