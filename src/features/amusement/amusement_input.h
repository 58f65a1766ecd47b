// The amusements' part in the game's input (the guessing lanterns).
#pragma once

struct Tqm_InputRegistry;

// Adds the amusements' steps to the input router's lists (WireGameInput).
void RegisterAmusementInput(Tqm_InputRegistry& input);
