// The building's part in the game's input (the building and furnishing
// modes, homes, the NPC modules, the work window).
#pragma once

struct Tqm_InputRegistry;

// Adds the building's steps to the input router's lists (WireGameInput).
void RegisterBuildingInput(Tqm_InputRegistry& input);
