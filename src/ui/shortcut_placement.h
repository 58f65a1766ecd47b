// Items put on the quick-use bar from the bag (the house porter's deliveries,
// the work supplies, the items a message hands over).
#pragma once
#include <cstdint>

// Puts up to `count` free bag slots holding the item (state 0; in the
// third container also 4) of the container its kind chooses onto the
// quick-use bar, then saves the bar's page and comes back to the page
// shown before. A count below 1, an unknown kind or no own role: nothing.
void PutItemsOnShortcutBar(uint16_t itemId, int32_t count);
