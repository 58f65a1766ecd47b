// The game stage's conversation, confirmation and world map windows in the
// program: made and registered when the game stage begins, freed when it
// ends, and the one talk entry point the NPCs and the map events reach
// through their hooks.
#pragma once
#include <string>

// Makes and registers the talk window and the world map, and installs the
// NPC talk hook and the options window's hooks.
void SetUpTalkWindows();
// Removes the hook and frees the windows (and a confirmation window still
// kept); the stage controller's GameLeaving subscriber.
void TakeDownTalkWindows();
