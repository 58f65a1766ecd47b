// What the auction feature adds to the shared windows (ui/registries.h):
// the command panel's auction command.
#pragma once

void RegisterAuctionUiEntries();
