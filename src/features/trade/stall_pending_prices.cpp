#include "features/trade/stall_pending_prices.h"

#include <algorithm>

std::vector<PendingStallPrice> PendingStallPrices;

namespace {

bool IsPendingFor(const PendingStallPrice& p, uint16_t itemId, uint16_t word) {
  return p.ItemId == itemId && p.Word == word;
}

}  // namespace

void SetPendingStallPrice(const PendingStallPrice& price) {
  RemovePendingStallPrice(price.ItemId, price.Word);
  PendingStallPrices.push_back(price);
}

const PendingStallPrice* FindPendingStallPrice(uint16_t itemId, uint16_t word) {
  for (const PendingStallPrice& p : PendingStallPrices)
    if (IsPendingFor(p, itemId, word)) return &p;
  return nullptr;
}

void RemovePendingStallPrice(uint16_t itemId, uint16_t word) {
  std::erase_if(PendingStallPrices, [&](const PendingStallPrice& p) { return IsPendingFor(p, itemId, word); });
}
