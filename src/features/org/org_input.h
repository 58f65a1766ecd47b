// The organisations' part in the game's input (the look-up input window and
// the channel windows).
#pragma once

struct Tqm_InputRegistry;

// Adds the organisations' steps to the input router's lists (WireGameInput).
void RegisterOrgInput(Tqm_InputRegistry& input);
