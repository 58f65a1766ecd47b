// The quick-use bar's saved pages (kept by the game settings): an item put
// into the first free entry or taken off its first entry, the bar reloaded.
#pragma once
#include <cstdint>

// Puts the item into the first free saved entry and reloads the bar.
void AddShortcutEntry(uint16_t itemId, uint16_t word, uint8_t itemByte);
// Clears the first saved entry of the item and reloads the bar.
void RemoveShortcutEntry(uint16_t itemId);
