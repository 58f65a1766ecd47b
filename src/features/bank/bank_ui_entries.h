// What the bank feature adds to the shared windows (ui/registries.h): the
// command panel's system backpack command.
#pragma once

void RegisterBankUiEntries();
