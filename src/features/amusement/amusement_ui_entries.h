// What the amusement feature adds to the shared windows (ui/registries.h):
// the command panel's games hall, mall and quiz score commands, and the
// team's dice game the team commands wait for.
#pragma once

void RegisterAmusementUiEntries();
