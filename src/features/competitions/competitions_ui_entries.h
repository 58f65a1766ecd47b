// What the competitions feature adds to the shared windows (ui/registries.h):
// the famous-fight contest the command panel waits for, and the mode-19
// battle window as a taker of a chat line's speaker.
#pragma once

void RegisterCompetitionsUiEntries();
