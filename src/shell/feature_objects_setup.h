// What the features keep past the game stage. (Each feature frees what it
// made during the game stage itself, when GameLeaving is raised.)
#pragma once

// Frees the feature windows that live until the program ends.
void TakeDownProgramFeatureObjects();
