// The pets' part in the game's input (horses, the pet text input box).
#pragma once

struct Tqm_InputRegistry;

// Adds the pets' steps to the input router's lists (WireGameInput).
void RegisterPetsInput(Tqm_InputRegistry& input);
