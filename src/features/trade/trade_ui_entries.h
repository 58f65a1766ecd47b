// What the trade feature: the mall command adds to the shared windows (ui/registries.h).
#pragma once

void RegisterTradeUiEntries();
