// The auction's received codes: a channel's contents (0x37), a new highest
// bid (0x3A), the own sales' ranks (181/32), and the stored-value card
// market (code 169, sub-codes 105 to 108): the list of cards on offer and
// the results of listing, withdrawing and buying.
#include <string>
#include <utility>
#include <vector>

#include "features/auction/auction_received.h"
#include "base/qm_fieldreader.h"
#include "features/auction/auction_state.h"
#include "features/auction/tzor_monthcard.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

namespace {

std::string AuctionBidderName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

}  // namespace

void OnAuctionChannel(const std::string& p) {
  Wex_SellsHandle* state = AuctionState::Of(AuctionModule::Get()).SellsHandle.get();
  if (!state) return;
  FieldReader r(p, "auction channel (0x37)");
  const uint8_t channel = r.NextU8("channel");
  if (channel < 1 || channel > 4) return;
  TChanelInfo& ch = state->Channels[static_cast<size_t>(channel - 1)];
  bool refresh = false;
  {
    // The main record is read whole before the channel changes; a negative
    // bidder id or price then ends the handling at that field, the fields
    // before it stored.
    const uint16_t id = r.NextU16("sale item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item-table byte");
    const uint8_t saleByte = r.NextU8("sale byte");
    const size_t bidderAt = r.Position();
    const int32_t bidder = r.NextI32("bidder id");
    const uint8_t floor = r.NextU8("bid floor");
    const size_t priceAt = r.Position();
    const int32_t price = r.NextI32("price");
    ch = TChanelInfo{};
    ch.ItemId = id;
    ch.Word = word;
    ch.ItemByte = itemByte;
    ch.SaleByte = saleByte;
    ch.ItemName = AuctionItemName(id);
    if (bidder < 0) r.BadValue(bidderAt, bidder, "bidder id");
    ch.BidderName = AuctionBidderName(bidder);
    ch.BidFloor = floor;
    if (price < 0) r.BadValue(priceAt, price, "price");
    ch.Price = price;
    refresh = saleByte == 0;
  }
  for (size_t k = 0; k < ch.Upcoming.size() && r.Remaining() > 0; ++k) {
    TSellsObjType& u = ch.Upcoming[k];
    u.ItemId = r.NextU16("upcoming item id");
    u.Word = r.NextU16("upcoming second word");
    u.ItemByte = r.NextU8("upcoming item-table byte");
    u.SaleByte = r.NextU8("upcoming sale byte");
    u.Name = AuctionItemName(u.ItemId);
  }
  if (refresh && AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm && AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm->RankPopVisible())
    AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm->UpdateMySellRanks(channel, "");
}

void OnAuctionBid(const std::string& p) {
  Wex_SellsHandle* state = AuctionState::Of(AuctionModule::Get()).SellsHandle.get();
  if (!state) return;
  FieldReader r(p, "auction bid (0x3A)");
  const int32_t bidder = r.NonNegativeI32(r.Position(), "bidder id");
  r.Skip(4);
  const uint8_t channel = r.NextU8("channel");
  const int32_t price = r.NonNegativeI32(r.Position(), "price");
  r.Skip(4);
  if (channel < 1 || channel > 4) return;
  TChanelInfo& ch = state->Channels[static_cast<size_t>(channel - 1)];
  ch.BidderName = AuctionBidderName(bidder);
  ch.Price = price;
  ch.BidFloor = 0;
}

void OnAuctionWatchList(const std::string& rest) {
  TWex_SellsMainForm* form = AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm.get();
  if (!form) return;
  FieldReader r(rest, "own auction ranks (181/32)");
  form->ClearMySells();
  while (r.Remaining() > 0) {
    const uint8_t channel = r.NextU8("channel");
    const uint16_t id = r.NextU16("item id");
    const uint8_t rank = r.NextU8("rank");
    if (channel < 1 || channel > 4) continue;
    form->AddMySell(channel, AuctionItemName(id), rank);
  }
  form->ShowMySells();
}

// 105: the cards on offer, whole 37-byte records (a remainder is ignored):
// i32 seller, u16 points, u16 days, i32 price, u16 item quantity, u16 item
// id, u16 second word, u8 item-table byte, the seller's name (length byte
// and 16 bytes), u8 card kind.
void OnCardMarketList(uint8_t sub, const std::string& rest) {
  if (sub == 105) {
    FieldReader r(rest, "stored-value card list (169/105)");
    std::vector<TMonthCardListing> listings;
    while (r.Remaining() >= static_cast<size_t>(Tzor_MonthCard_info_type::kRecordSize)) {
      TMonthCardListing& l = listings.emplace_back();
      l.SellerId = r.NextI32("seller id");
      l.Points = r.NextU16("points");
      l.Days = r.NextU16("days");
      l.Price = r.NextI32("price");
      l.Quantity = r.NextU16("item quantity");
      l.ItemId = r.NextU16("item id");
      l.ItemWord = r.NextU16("second word");
      l.ItemByte = r.NextU8("item-table byte");
      l.SellerName = r.NextShort(16, nullptr, "seller name");
      l.CardKind = r.NextU8("card kind");
    }
    return ShowMonthCardListings(std::move(listings));
  }
  const uint8_t result = FieldReader(rest, "stored-value card result (169)").U8(0, "result");
  const char* line = nullptr;
  if (sub == 106) {
    static const char* const kListing[] = {"储值卡贩卖成功", "帐号或密码错误", "卡号已用过", "储值卡贩卖失败",
                                           "卖卡数量超过1张"};
    if (result >= 1 && result <= 5) line = kListing[result - 1];
  } else if (sub == 107) {
    line = result == 1 ? "取消贩卖储值卡成功" : result == 2 ? "取消贩卖储值卡失败" : nullptr;
  } else if (sub == 108) {
    line = result == 1 ? "购买储值卡成功" : result == 2 ? "购买储值卡失败" : nullptr;
  }
  if (line) AddNote(line, 0);
}
