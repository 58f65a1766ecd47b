// The sea's part in the game's input (the sailing panel, ships, carts, the
// ship builder and the sea-zone editor).
#pragma once

struct Tqm_InputRegistry;

// Adds the sea's steps to the input router's lists (WireGameInput).
void RegisterSeaInput(Tqm_InputRegistry& input);
