// The demo's own settings for its role, written beside the sample data by
// scripts/run (the tests' data trees go without them, as a fresh client's
// folder does).
#pragma once
#include <string>

namespace gendata {

// Writes the demo role's settings file under root unless one is there (the
// player's own choices, saved when the client ends, are kept). It holds the
// settings a fresh client starts with, but the names option ("显示人名") on:
// a newcomer sees the names over the town's people and NPCs from the first
// frame and can click them. The file is the settings record alone, without
// the keep-flag blocks, which the client reads as a whole file.
void WriteDemoSettings(const std::string& root);

}  // namespace gendata
