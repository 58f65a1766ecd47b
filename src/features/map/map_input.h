// The world map's part in the game's input (Ctrl+M opens it, any key closes it).
#pragma once

struct Tqm_InputRegistry;

// Adds the world map's steps to the input router's lists (WireGameInput).
void RegisterMapInput(Tqm_InputRegistry& input);
