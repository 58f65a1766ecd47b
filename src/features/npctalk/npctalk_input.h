// The NPC talk's part in the game's input (the shared list window).
#pragma once

struct Tqm_InputRegistry;

// Adds the NPC talk's steps to the input router's lists (WireGameInput).
void RegisterNpcTalkInput(Tqm_InputRegistry& input);
