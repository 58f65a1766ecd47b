// Crafting's part in the game's input (the recipe window's timed craft).
#pragma once

struct Tqm_InputRegistry;

// Adds crafting's steps to the input router's lists (WireGameInput).
void RegisterCraftingInput(Tqm_InputRegistry& input);
