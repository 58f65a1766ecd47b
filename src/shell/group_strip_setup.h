// The own group's portrait strip of the game stage: made and registered
// with the window manager when the stage begins, removed and freed when it
// ends.
#pragma once

void SetUpGroupStrip();
void TakeDownGroupStrip();
