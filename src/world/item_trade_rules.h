// The trade rules of a carried item: whether its trade class lets it be
// handed over, whether a bag entry may be picked into an offer, and the
// release of an entry marked as placed in an offer (state 21).
#pragma once
#include <cstdint>

// True when an item of this id may be handed over in the mode: mode 0
// (trade, consignment, cupboard, auction, pet trade and backpack) refuses
// the trade classes 4, 5, 8, 9 and 12; mode 1 (bank and strongbox) lets
// class 9 pass; any other mode refuses nothing. An id the item table does
// not know is never handed over.
bool ItemMayBeStored(uint16_t itemId, int32_t mode);

// True when entry `index` of container 1..4 may be shown in an offer
// window's bag cell: an item, its state without bit 7 below 16, and in the
// third container none of the escort goods ids.
bool ItemOfferable(int32_t container, int32_t index);

// Releases the first entry of the item's container whose state is 21 and
// whose id, second word and item-table byte match: its state becomes 0.
// Items of the fifth container and ids the item table does not know are
// left alone.
void ClearItemSellMark(uint16_t itemId, uint16_t word, uint8_t itemByte);
