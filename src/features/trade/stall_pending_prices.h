// The prices that the portable stall's windows have asked the server for
// and that wait for its answer. Each stall kind keeps its own list: the
// trade-level stall keeps at most one price per item (a new one replaces
// it), the timed stall one per request, oldest first.
#pragma once
#include <cstdint>
#include <vector>

#include "features/trade/trade_module.h"

// One pending price: the item (id, second word) and its unit price.
struct StallPriceRec {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint16_t PriceItemId = 0;     // the item asked in exchange (0 = none)
  uint16_t PriceItemCount = 0;  // how many of it one unit costs
  uint32_t Money = 0;           // money asked per unit
  bool operator==(const StallPriceRec&) const = default;
};

std::vector<StallPriceRec>& PendingPrices(StallKind kind);
// Appends a record; no check for an existing one.
void AddPendingPrice(StallKind kind, uint16_t itemId, uint16_t word, uint16_t priceItemId, uint16_t priceItemCount,
                     uint32_t money);
// Removes the first record of the item (nothing when there is none).
void DeletePendingPrice(StallKind kind, uint16_t itemId, uint16_t word);
// The index of the first record of the item, -1 when none.
int FindPendingPrice(StallKind kind, uint16_t itemId, uint16_t word);
// A set-price request was sent: the trade-level stall drops the item's
// pending price first, the timed stall only appends.
void RecordSentPrice(StallKind kind, const StallPriceRec& price);
