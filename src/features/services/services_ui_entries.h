// What the services feature adds to the shared windows (ui/registries.h):
// the command panel's list pages (friends, received lists, tips, light and
// shadow, effects, the prize exchange), the expulsion of an organisation
// member and the headquarters' purchase price.
#pragma once

void RegisterServicesUiEntries();
