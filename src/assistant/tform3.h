// The auto-play assistant's window: its hot keys come before every other key.
#pragma once
#include <cstdint>
#include <string>

#include "platform/input.h"

class TForm3 {
 public:
  uint8_t Shown = 0;
  // Automatic crafting runs; its failures so far and the label that shows them.
  uint8_t AutoCrafting = 0;
  int32_t CraftFailures = 0;
  std::string FailureLabel;
  // True when the assistant acted on the key (it then goes no further).
  // The assistant has no hot keys of its own yet.
  bool HotKey(uint16_t key, platform::TShiftState shift);
  void ShowAssistant(bool flag) { Shown = flag ? 1 : 0; }
};

// The assistant (null before the game stage makes it).
extern TForm3* Form3;
