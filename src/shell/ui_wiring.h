// Fills the registries of the shared windows (ui/registries.h): every
// feature's entries (AddModulesUiEntries), then the quick-use bar's item
// use. The game stage calls it where it makes its windows;
// tests of those paths call it too. It empties the registries first, so it
// may run again.
#pragma once

void WireSharedWindows();
