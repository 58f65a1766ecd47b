// The auction house's state while the auction window is open: the four
// channels as the server last told them, the own batch being put together
// in the batch selection window, and the bid and offer requests. The
// server runs the auction; offered items stay marked (state 21) in the
// role's containers until a result of code 0x38 releases or removes them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// One item of the own batch or one upcoming sale item of a channel (item
// id 0: empty).
struct TSellsObjType {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint8_t SaleByte = 0;  // the sixth byte of an upcoming sale item as received
  std::string Name;      // from the item table
};

// One channel: the sale item on sale now (item id 0: none) and the next five.
struct TChanelInfo {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint8_t SaleByte = 0;  // shown as a number
  std::string ItemName;
  std::string BidderName;
  uint8_t BidFloor = 0;  // a bid must exceed this + 100
  int32_t Price = 0;
  std::array<TSellsObjType, 5> Upcoming{};
};

class Wex_SellsHandle {
 public:
  static constexpr int32_t kPoolSize = 24;
  static constexpr int32_t kGroups = 4, kGroupSlots = 6;
  // Prices from this amount on are refused.
  static constexpr int32_t kPriceLimit = 12000000;

  // Clears the channels and the pool and sends the open request (0x34).
  Wex_SellsHandle();
  // Gives every pooled item back (ClearOwnOffers).
  ~Wex_SellsHandle();
  Wex_SellsHandle(const Wex_SellsHandle&) = delete;
  Wex_SellsHandle& operator=(const Wex_SellsHandle&) = delete;

  // The bid button of channel 0..3: asks "请输入金额" when the channel
  // sells an item; nothing otherwise.
  void AskBid(int32_t channel);
  // The bid asked: a negative amount counts as 0; an amount not above the
  // channel's bid floor + 100 is refused with "您的喊价太低了"; otherwise
  // 0x36 with the channel (1..4) and the amount.
  void BidAnswer(bool ok, int32_t amount);
  // The sell button of channel 0..3: the channel is chosen and the batch
  // selection window becomes active and modal (when it exists).
  void SelectSellChannel(int32_t channel);

  // True when the pool is empty or every pooled item agrees with the item
  // in id, second word and item-table byte.
  bool MatchesBatch(uint16_t itemId, uint16_t word, uint8_t itemByte) const;
  // Stores the item in the first empty record (pool order) while fewer
  // than 24 are pooled; the entry's mark is the caller's.
  void AddOwnOffer(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // Every pooled item's mark is released and the pool emptied.
  void ClearOwnOffers();
  // The minimum price asked: cancelled, 0 or 12,000,000 and more (after a
  // negative price counts as 0) release the pool, the refusals with
  // "数目不能太大或零"; otherwise the pool becomes the batch summary and
  // 0x35 goes with the channel, the item, the count and the price.
  void PriceAnswer(bool ok, int32_t price);

  // The number of non-empty pool records.
  int32_t UsedPoolRecords() const;
  TSellsObjType& PoolRecord(int32_t index) {
    return Pool[static_cast<size_t>(index / kGroupSlots)][static_cast<size_t>(index % kGroupSlots)];
  }

  uint8_t Channel = 0;  // 0..3: the channel whose bid or sell button was pressed last
  std::array<std::array<TSellsObjType, kGroupSlots>, kGroups> Pool{};
  TSellsObjType Batch;  // the batch as last sent
  uint8_t BatchCount = 0;
  int32_t PoolCount = 0;
  std::array<TChanelInfo, 4> Channels{};
};

// The auction command: makes the state and the window, registered, modal
// and active, when no auction state exists; nothing otherwise.
void OpenAuction();
// Ends the auction house (the window's close button, a battle start, a
// reset of the open windows): any bid or price prompt is cancelled, 0x24
// 0x02 goes, the batch selection window, the rank pop-up and the window
// are freed, then the state (which releases the pooled items).
void CloseAuction();
// Frees the state left behind when the window is not open (the results
// that end a sale interrupted by a battle); the pooled items are released.
void DropAuctionState();

// The name of an item in the item table (empty for an unknown id).
std::string AuctionItemName(uint16_t itemId);
