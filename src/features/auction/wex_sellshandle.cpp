/*
 * Runs the player's side of the auction: it sends the enter, bid, sell and leave requests and
 * holds the pool of items gathered for one sale. Channel carries a button press over to the
 * prompt's answer, which comes back later through a callback. Pooled items are marked in the
 * role's containers; ClearOwnOffers releases the marks, while a successful PriceAnswer empties the
 * pool and leaves them set. OpenAuction makes the state before the window, and CloseAuction drops
 * it after the windows.
 */
#include "features/auction/wex_sellshandle.h"
#include "ui/service_window.h"

#include "features/auction/auction_state.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/auction/wex_sellsselectobjform.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/trade.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/item_trade_rules.h"

std::string AuctionItemName(uint16_t itemId) {
  return gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).Name() : std::string();
}

Wex_SellsHandle::Wex_SellsHandle() {
  if (qm_MsgSender) SendAuctionEnter(*qm_MsgSender);
}

Wex_SellsHandle::~Wex_SellsHandle() { ClearOwnOffers(); }

void Wex_SellsHandle::AskBid(int32_t channel) {
  if (channel < 0 || channel > 3) return;
  Channel = static_cast<uint8_t>(channel);
  if (Channels[static_cast<size_t>(channel)].ItemId == 0) return;
  // The answer may come after the auction has closed, so the callback looks the state up again
  // instead of capturing this.
  AskText("请输入金额", 0, [](bool ok, int32_t amount) {
    if (AuctionState::Of(AuctionModule::Get()).SellsHandle) AuctionState::Of(AuctionModule::Get()).SellsHandle->BidAnswer(ok, amount);
  });
}

void Wex_SellsHandle::BidAnswer(bool ok, int32_t amount) {
  if (!ok) return;
  if (amount < 0) amount = 0;
  const TChanelInfo& channel = Channels[Channel & 3];
  // With a floor of 50, a bid of 150 is refused and 151 is the lowest that goes out. The sum is
  // taken in 64 bits.
  if (static_cast<int64_t>(amount) <= static_cast<int64_t>(channel.BidFloor) + 100) {
    AddNote("您的喊价太低了", 0);
    return;
  }
  if (qm_MsgSender) SendAuctionBid(*qm_MsgSender, Channel & 3, amount);
}

void Wex_SellsHandle::SelectSellChannel(int32_t channel) {
  if (channel < 0 || channel > 3) return;
  Channel = static_cast<uint8_t>(channel);
  if (AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm && qm_MenuHandler) {
    qm_MenuHandler->ShowForm(AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm.get(), true);
    qm_MenuHandler->SetActive(AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm.get());
    qm_MenuHandler->SetModal(true, AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm.get());
  }
}

bool Wex_SellsHandle::MatchesBatch(uint16_t itemId, uint16_t word, uint8_t itemByte) const {
  for (const auto& group : Pool)
    for (const TSellsObjType& r : group)
      if (r.ItemId != 0 && (r.ItemId != itemId || r.Word != word || r.ItemByte != itemByte)) return false;
  return true;
}

void Wex_SellsHandle::AddOwnOffer(uint16_t itemId, uint16_t word, uint8_t itemByte) {
  if (PoolCount >= kPoolSize) return;
  for (int32_t i = 0; i < kPoolSize; ++i) {
    // PoolRecord counts through the groups six at a time, so index 13 is group 2, slot 1. A gap
    // left by an item dragged out is filled first.
    TSellsObjType& r = PoolRecord(i);
    if (r.ItemId != 0) continue;
    r = TSellsObjType{itemId, word, itemByte, 0, AuctionItemName(itemId)};
    ++PoolCount;
    return;
  }
}

void Wex_SellsHandle::ClearOwnOffers() {
  for (auto& group : Pool)
    for (TSellsObjType& r : group) {
      // The mark is looked up by the record's id, word and byte, so it must be released before the
      // record is wiped.
      if (r.ItemId != 0) ClearItemSellMark(r.ItemId, r.Word, r.ItemByte);
      r = TSellsObjType{};
    }
  PoolCount = 0;
}

int32_t Wex_SellsHandle::UsedPoolRecords() const {
  int32_t used = 0;
  for (const auto& group : Pool)
    for (const TSellsObjType& r : group)
      if (r.ItemId != 0) ++used;
  return used;
}

void Wex_SellsHandle::PriceAnswer(bool ok, int32_t price) {
  if (!ok) return ClearOwnOffers();
  if (price < 0) price = 0;
  if (price == 0 || price >= kPriceLimit) {
    AddNote("数目不能太大或零", 0);
    return ClearOwnOffers();
  }
  int32_t count = 0;
  for (int32_t i = 0; i < kPoolSize; ++i) {
    TSellsObjType& r = PoolRecord(i);
    if (r.ItemId == 0) continue;
    // Each used record overwrites Batch. That loses nothing, because MatchesBatch lets only
    // identical items into the pool; only the count differs.
    Batch = TSellsObjType{r.ItemId, r.Word, r.ItemByte, 0, r.Name};
    // The record is emptied without releasing its mark, so a later ClearOwnOffers no longer finds
    // the items already offered.
    r = TSellsObjType{};
    ++count;
  }
  if (count == 0) return;
  BatchCount = static_cast<uint8_t>(count);
  PoolCount = 0;
  // The entries stay marked (21) until the result of code 0x38.
  if (qm_MsgSender)
    SendAuctionSell(*qm_MsgSender, static_cast<uint8_t>((Channel & 3) + 1), Batch.ItemId, Batch.Word, Batch.ItemByte,
                    BatchCount, price);
}

// ---- opening and closing ------------------------------------------------------------

void OpenAuction() {
  // An existing state means the auction is open, so a second call sends no further enter request.
  if (AuctionState::Of(AuctionModule::Get()).SellsHandle) return;
  AuctionState::Of(AuctionModule::Get()).SellsHandle.reset(new Wex_SellsHandle());
  EnsureManagedForm(AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm).Activate();
}

namespace {

}  // namespace

void CloseAuction() {
  if (qm_MenuHandler && AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm &&
      qm_MenuHandler->ModalRoot == AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm.get())
    qm_MenuHandler->SetModal(false, AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm.get());
  // A bid or price prompt still open is answered as cancelled.
  if (TextInputForm && TextInputForm->Asking()) TextInputForm->Cancel();
  if (qm_MsgSender) SendAuctionLeave(*qm_MsgSender);
  CloseServiceWindow(AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm);
  // RankPop is reached through the main window's pointer, so it is closed while that window still
  // exists.
  if (AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm) CloseServiceWindow(AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm->RankPop);
  CloseServiceWindow(AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm);
  // Comes last: the cancelled prompt above still needs the state, and its destructor releases
  // whatever is left in the pool.
  DropAuctionState();
}

void DropAuctionState() {
  AuctionState::Of(AuctionModule::Get()).SellsHandle.reset();
}
