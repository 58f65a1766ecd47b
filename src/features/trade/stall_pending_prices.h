// The prices that the portable stall's price windows have asked the server
// for and that wait for its answer, one per item (item id and word).
#pragma once
#include <cstdint>
#include <vector>

struct PendingStallPrice {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint16_t PriceItemId = 0;     // the item asked in exchange (0 = none)
  uint16_t PriceItemCount = 0;  // how many of it one unit costs
  int32_t MoneyPrice = 0;       // money asked per unit
};

// The prices waiting for the server's answer; empty when none.
extern std::vector<PendingStallPrice> PendingStallPrices;

// Keeps the price of an item until the answer (replacing an older one).
void SetPendingStallPrice(const PendingStallPrice& price);
// The pending price of the item, or null.
const PendingStallPrice* FindPendingStallPrice(uint16_t itemId, uint16_t word);
// Drops the pending price of the item (nothing when there is none).
void RemovePendingStallPrice(uint16_t itemId, uint16_t word);
