// The screenshot companion's part in the game's input.
#pragma once

struct Tqm_InputRegistry;

// Adds the screenshot companion's step to the input router's lists (WireGameInput).
void RegisterScreenshotInput(Tqm_InputRegistry& input);
