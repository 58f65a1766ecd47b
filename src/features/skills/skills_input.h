// The martial skills' part in the game's input (the practice window, the
// advanced skills' resource work, the lantern builder, the martial demo).
#pragma once

struct Tqm_InputRegistry;

// Adds the skills' steps to the input router's lists (WireGameInput).
void RegisterSkillsInput(Tqm_InputRegistry& input);
