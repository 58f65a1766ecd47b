// What the building feature adds to the shared windows (ui/registries.h):
// the command panel's home state and house tax commands and the zone work window the
// side buttons hide for.
#pragma once

void RegisterBuildingUiEntries();
