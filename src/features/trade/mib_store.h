// The NPC shop: the goods the server lists, the prices it pays for the
// player's items, and the two baskets of one visit. The window fills the
// baskets; the confirmation sends the sell basket first and the buy basket
// when the sell answer has come, so that one confirmation can sell and then
// spend the proceeds. Bags and money change only when the answers arrive.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct RoleItemRec;

// One good of the shop.
struct ShopGoodsRec {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  int32_t Price = 0;  // per piece; never 0 for a listed good
};

class TMib_Store {
 public:
  static constexpr int kGoods = 200;
  static constexpr int kBasket = 12;
  static constexpr int kBagSlots = 515;
  // Bag slot state bits while a shop is open: bit 7 the shop buys the item
  // (its price in the slot), bit 4 the item lies in the sell basket.
  static constexpr uint8_t kSellMark = 0x80;
  static constexpr uint8_t kInBasket = 0x10;
  // The least time between two confirmations.
  static constexpr uint32_t kConfirmSpacingMs = 2500;
  // How long a trade request waits for the server's answer before the
  // window may close without it. The window is modal and its close box
  // otherwise waits for the answer (after a purchase, for the next price
  // list); nothing but a starting battle ends the visit, so an answer that
  // never comes would keep the player in the shop for good.
  static constexpr uint32_t kAnswerWaitMs = 8000;

  uint32_t LastSendTime = 0;
  bool EverSent = false;  // LastSendTime holds a confirmation's time
  int32_t GoodsCount = 0;
  std::array<ShopGoodsRec, kGoods> Goods{};
  // Good numbers 1..200 (one entry a piece) and bag slot numbers 1..515 of
  // the ItemClass container; 0 = empty.
  std::array<int32_t, kBasket> BuyList{};
  std::array<int32_t, kBasket> SellList{};
  uint8_t Mode = 0;      // 0 buy page, 1 sell page
  uint8_t Ready = 1;     // 0 while a sell request waits for its answer
  uint8_t MayClose = 1;  // 0 from a buy request until the next price list
  uint32_t WaitSince = 0;  // game clock time Ready or MayClose last went to 0
  int32_t ItemClass = 0; // 0..3: the role's container 1..4 the shop deals in
  int32_t BuyCount = 0, SellCount = 0;
  int64_t BuyTotal = 0, SellTotal = 0;
  int32_t ClickedIndex = 0, MaxQuantity = 0;

  // Keeps a good with a price other than 0 behind the last one; goods past
  // the 200th are dropped.
  void AddGoods(uint16_t itemId, uint16_t word, int32_t price, uint8_t itemByte);
  // One piece of good n (1..GoodsCount) into the first free buy entry;
  // nothing when the basket is full, the good is empty or the load would
  // be too much ("空间或负重不足").
  void AddToBuyList(int32_t good);
  bool BuyWouldOverload(int32_t good) const;
  // Takes basket entry 0..11 out; the entries behind it move up.
  void RemoveFromBuyList(int32_t entry);
  // Bag slot 1..515 into the sell basket when it holds an item with a price
  // and its state is exactly the sell mark; its in-basket bit is set.
  void AddToSellList(int32_t slot);
  // As RemoveFromBuyList; the bag slot's in-basket bit is cleared.
  void RemoveFromSellList(int32_t entry);
  void ClearBuyCart();
  // Gives every entry back to the bag, then empties the basket.
  void ClearSellCart();
  void UpdateBuyTotal();
  void UpdateSellTotal();
  // The buy request of the basket (sent even when it is empty); nothing
  // while a sell request waits. MayClose := 0.
  void SendBuyList();
  // The confirm button: at most one confirmation each 2,500 ms of the game
  // clock; with a sell basket the sell request goes (Ready := 0), else the
  // buy request. True when something was sent.
  bool Confirm();
  // The clear button: the basket of the current page, when Ready.
  void ClearPage();
  // True when the window may close: no request waits (Ready and MayClose
  // 1), or one has waited kAnswerWaitMs of the game clock without its
  // answer; then MayClose goes back to 1 and the error log says the answer
  // did not come. A sale stays outstanding (Ready 0) for its late answer.
  bool MayCloseNow();

  // The role's item count of container class + 1.
  static int32_t ContainerItemCount(int32_t itemClass);
  // 0 for kinds below 10, 1 for 10..17, 2 for the third container's kinds,
  // else 3.
  static int32_t ClassOfKind(uint8_t kind);
  // Slot 0..514 of the ItemClass container; null without a role or out of
  // range.
  RoleItemRec* BagSlot(int32_t slot) const;
  // The slot's 9-byte sell record: id, second word, byte, price.
  static std::string SellRecord(const RoleItemRec& slot);
  // Good n's 8-byte buy record: id, second word, unit price.
  std::string BuyRecord(int32_t good) const;

  // ---- the quick trade by quantity (right press on a cell) ----------------
  // Bag index 0..514 on the sell page, good index 0..199 on the buy page:
  // works out the most pieces and asks for the quantity.
  void AskSellQuantity(int32_t index);
  void AskBuyQuantity(int32_t index);
  void BuyQuantityEntered(bool ok, int32_t quantity);
  void SellQuantityEntered(bool ok, int32_t quantity);
  void BuyQuantityConfirmed(bool yes, int32_t quantity);
  void SellQuantityConfirmed(bool yes, int32_t quantity);
};

// Starts a visit: a new shop state in place of any earlier one and the
// open-shop request with the shop number.
void OpenNpcShop(uint16_t shop);
// Ends the visit: the sell basket goes back to the bag (unless a sale of it
// still waits for its answer), the state is freed,
// the window is handed to the window manager to be freed at the next tick.
// The scene controller's current action ends.
void EndNpcShop();
