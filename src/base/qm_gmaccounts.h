// The game-master account sets: the numbers of the game masters' characters
// (or roles) that may use each game-master function, all in one table. The
// table is configuration, read from setting\GmAccounts.ini: one key per set
// in the section "GmAccounts", its value a comma list of numbers and ranges
// ("81,82,90-100"). A key replaces the set's built-in numbers.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class GmSet : uint8_t {
  Window,      // F9: the GM window (character number)
  Overlay,     // F9 otherwise: the GM overlay switch (character number)
  Repeat,      // Alt+Z: repeat the last GM command (character number)
  Item,        // kinds 12 and 13 of the repeat (inside Repeat)
  Scene,       // the scene switch of kind 19 (inside Repeat)
  Prompt,      // the F10 and F11 prompts (role number)
  Hq,          // End and Home (character number)
  Screenshot,  // screenshots into a per-battle folder (character number)
  ListA,       // the GM window's first command list (all but the account locks)
  ListB,       // its second list (get items, delete organisations)
  ListC,       // its third list (queries only)
  Limited,     // may run the jump, scene-list, address and attribute queries only
  Monitor,     // repeated attribute queries, the scene list, the ground switch
  Senior,      // the title switch and the battle slot
  JailLog,     // jailings written to the jail log (character number)
};
inline constexpr int kGmSetCount = 15;

// True when number lies in the set.
bool InGmSet(GmSet set, int64_t number);

// Replaces a set's ranges (first, last).
void SetGmSet(GmSet set, std::vector<std::pair<int64_t, int64_t>> ranges);
// Every set back to its built-in numbers.
void ResetGmAccounts();
// Reads the sets the file names; a missing file changes nothing. A bad
// entry is left out with a warning naming the file, key and entry.
void LoadGmAccounts(const std::string& path);
// A set's name in the file.
const char* GmSetName(GmSet set);
