// The game-master account sets: the numbers of the game masters' characters
// (or roles) that may use each game-master function, all in one table.
#pragma once
#include <cstdint>

enum class GmSet : uint8_t {
  Window,      // F9: the GM window (character number)
  Overlay,     // F9 otherwise: the GM overlay switch (character number)
  Repeat,      // Alt+Z: repeat the last GM command (character number)
  Item,        // kinds 12 and 13 of the repeat (inside Repeat)
  Scene,       // the scene switch of kind 19 (inside Repeat)
  Prompt,      // the F10 and F11 prompts (role number)
  Hq,          // End and Home (character number)
  Screenshot,  // screenshots into a per-battle folder (character number)
};

// True when number lies in the set.
bool InGmSet(GmSet set, int64_t number);
