// What the items feature adds to the shared windows (ui/registries.h): the
// command panel's affection command, the item description pop-up of the
// item slots, the inventory's pending item (a bar entry asked about), and
// the inventory's slots as a place a quick-use entry is dropped on (it
// leaves the bar).
#pragma once

void RegisterItemsUiEntries();
