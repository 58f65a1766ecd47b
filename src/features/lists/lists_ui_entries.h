// What the list pages feature: the command panel's list pages (friends, received lists, tips,
// light and shadow, effects, the prize exchange) adds to the shared windows (ui/registries.h).
#pragma once

void RegisterListsUiEntries();
