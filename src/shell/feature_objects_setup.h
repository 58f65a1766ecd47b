// The feature objects that received messages make on demand during the
// game stage (the weather, the shots and blasts at sea, the strongbox, porter
// storage, wish and jewel box windows, the sea headquarters' windows and
// editor, the repair, radar, permit-worker and normal windows, the resource
// spots and the stall prices waiting for an answer): freed when the game
// stage ends.
#pragma once

void TakeDownFeatureObjects();
// Frees the feature windows that live until the program ends.
void TakeDownProgramFeatureObjects();
