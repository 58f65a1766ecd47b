// What the sea feature adds to the shared windows (ui/registries.h): the
// command panel's headquarters goods command and the sailing window as the
// first taker of a chat line's speaker.
#pragma once

void RegisterSeaUiEntries();
