// The seasonal events' part of the game stage: the quiz windows hold the
// command panel, the quiz mini game's end closes the timed quiz window, the
// lanterns join the map view, and everything of the events is closed when
// the stage ends.
#pragma once

void SetUpSeasonalEvents();
void TakeDownSeasonalEvents();
