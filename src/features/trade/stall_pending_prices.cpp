/*
 * Keeps the prices sent for stall items in one of two lists held by the trade module's state, with
 * the stall kind choosing the list. Lookup, removal and appending all reach the storage through
 * PendingPrices, and a record is identified by item id plus second word.
 */
#include "features/trade/stall_pending_prices.h"
#include "features/trade/trade_state.h"

std::vector<StallPriceRec>& PendingPrices(StallKind kind) {
  return kind == StallKind::TradeLevel ? TradeState::Of(TradeModule::Get()).B_PendingPrices : TradeState::Of(TradeModule::Get()).K_PendingPrices;
}

void AddPendingPrice(StallKind kind, uint16_t itemId, uint16_t word, uint16_t priceItemId, uint16_t priceItemCount,
                     uint32_t money) {
  PendingPrices(kind).push_back({itemId, word, priceItemId, priceItemCount, money});
}

int FindPendingPrice(StallKind kind, uint16_t itemId, uint16_t word) {
  const std::vector<StallPriceRec>& list = PendingPrices(kind);
  // The scan starts at the front, so of two timed requests for one item the older is found, and
  // deleted, first.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].ItemId == itemId && list[i].Word == word) return static_cast<int>(i);
  return -1;
}

void DeletePendingPrice(StallKind kind, uint16_t itemId, uint16_t word) {
  const int at = FindPendingPrice(kind, itemId, word);
  if (at >= 0) PendingPrices(kind).erase(PendingPrices(kind).begin() + at);
}

void RecordSentPrice(StallKind kind, const StallPriceRec& price) {
  if (kind == StallKind::TradeLevel) DeletePendingPrice(kind, price.ItemId, price.Word);
  AddPendingPrice(kind, price.ItemId, price.Word, price.PriceItemId, price.PriceItemCount, price.Money);
}
