// The auction house: a channel's contents (0x37), the results of offering
// and buying (0x38), a new highest bid (0x3A), a channel's bid floor
// (0x3C), and the look-up and rank answers of code 181 (26, 27, 32).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/trade/item_trade_rules.h"
#include "gamedata/const_texts.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "features/auction/auction_module.h"
#include "features/items/items_module.h"

namespace {

// The last argument of RemoveItem when offered goods leave the role; bought goods are added with 0
// in that place instead.
constexpr uint8_t kAuctionPooledState = 21;
constexpr uint16_t kAuctionBeltPouch = 40943;

// Gives an empty name when there is no player manager or it does not find the id, so callers can
// store the result without a check.
std::string AuctionBidderName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

// A 32-bit value that must not be negative: a negative one ends the handler.
int32_t AuctionAmount(FieldReader& r, const char* field) {
  // The position is taken before the read, because NextI32 moves the reader on and the error has
  // to point at the start of the bad field.
  const size_t at = r.Position();
  const int32_t v = r.NextI32(field);
  if (v < 0) r.BadValue(at, v, field);
  return v;
}

}  // namespace

// Replaces one channel's entry. After the channel byte come 15 bytes for the item on sale, then
// 6-byte records for the items that follow it. A message that breaks off inside the first part
// leaves the old entry as it was.
void OnAuctionChannel(HandlerContext&, const std::string& p) {
  Wex_SellsHandle* state = AuctionModule::Get().SellsHandle;
  if (!state) return;
  FieldReader r(p, "auction channel (0x37)");
  const uint8_t channel = r.NextU8("channel");
  if (channel < 1 || channel > 4) return;
  TChanelInfo& ch = state->Channels[static_cast<size_t>(channel - 1)];
  bool refresh = false;
  {
    // The main record is read whole before the channel changes.
    const uint16_t id = r.NextU16("sale item id");
    const uint16_t word = r.NextU16("second word");
    const uint8_t itemByte = r.NextU8("item-table byte");
    const uint8_t saleByte = r.NextU8("sale byte");
    const int32_t bidder = r.NextI32("bidder id");
    const uint8_t floor = r.NextU8("bid floor");
    const int32_t price = r.NextI32("price");
    // The reset also empties the upcoming slots, so slots this message does not fill cannot keep
    // items from the previous one.
    ch = TChanelInfo{};
    ch.ItemId = id;
    ch.Word = word;
    ch.ItemByte = itemByte;
    ch.SaleByte = saleByte;
    ch.ItemName = AuctionItemName(id);
    // A negative bidder ends here with the item already stored but bidder, floor, price and
    // upcoming items still at their defaults; a negative price below likewise ends before the
    // upcoming items.
    if (bidder < 0) return;
    ch.BidderName = AuctionBidderName(bidder);
    ch.BidFloor = floor;
    if (price < 0) return;
    ch.Price = price;
    refresh = saleByte == 0;
  }
  // Stops at the end of the message or when the slots are full; bytes beyond that are ignored.
  for (size_t k = 0; k < ch.Upcoming.size() && r.Remaining() > 0; ++k) {
    TSellsObjType& u = ch.Upcoming[k];
    u.ItemId = r.NextU16("upcoming item id");
    u.Word = r.NextU16("upcoming second word");
    u.ItemByte = r.NextU8("upcoming item-table byte");
    u.SaleByte = r.NextU8("upcoming sale byte");
    u.Name = AuctionItemName(u.ItemId);
  }
  if (refresh && AuctionModule::Get().Wex_SellsMainForm && AuctionModule::Get().Wex_SellsMainForm->RankPopVisible())
    AuctionModule::Get().Wex_SellsMainForm->UpdateMySellRanks(channel, "");
}

// Results 1 and 8 need only the channel and item id. The others go on to read second word, item
// byte and count, and 4, 9, 10 and 11 also read a money field through the helper below.
void OnAuctionResult(HandlerContext& ctx, const std::string& p) {
  FieldReader r(p, "auction result (0x38)");
  const uint8_t sub = r.NextU8("sub-code");
  if (sub < 1 || sub > 11) return;
  const uint8_t channel = r.NextU8("channel");
  const uint16_t id = r.NextU16("item id");
  const std::string name = AuctionItemName(id);
  if (sub == 1) {
    AddNote("您的" + name + "已经列入" + "第" + std::to_string(channel) + "拍卖" + "频道", 0);
    return;
  }
  if (sub == 8) {
    AddNote("您的" + name + "将在" + "第" + std::to_string(channel) + "频道" + "拍卖", 0);
    if (AuctionModule::Get().Wex_SellsMainForm && AuctionModule::Get().Wex_SellsMainForm->RankPopVisible())
      AuctionModule::Get().Wex_SellsMainForm->UpdateMySellRanks(channel, name);
    return;
  }
  const uint16_t word = r.NextU16("second word");
  const uint8_t itemByte = r.NextU8("item-table byte");
  const uint8_t count = r.NextU8("count");
  Tqm_Role* role = qm_Role1;
  // Runs once per copy, since count may cover several copies of the same item.
  const auto release = [&] {
    for (int i = 0; i < count; ++i) ClearItemSellMark(id, word, itemByte);
  };
  const auto remove = [&] {
    if (role)
      for (int i = 0; i < count; ++i) role->RemoveItem(id, word, itemByte, kAuctionPooledState);
  };
  // Results 4 to 7 end a sale that a battle interrupted: the state left
  // behind goes, unless the player has opened the auction again meanwhile.
  const auto endInterrupted = [&] {
    if (!ctx.Records.AuctionInterrupted) return;
    ctx.Records.AuctionInterrupted = 0;
    if (!AuctionModule::Get().Wex_SellsMainForm) DropAuctionState();
  };
  // The amount is the new total, not a difference, so it overwrites FMoney. The field is read even
  // without a role, and a negative one ends the handler at this point.
  const auto money = [&] {
    const int32_t amount = AuctionAmount(r, "money");
    if (role) role->FMoney = static_cast<uint32_t>(amount);
  };
  switch (sub) {
    case 2:
      AddNote("该频道的拍卖物品已满", 0);
      release();
      break;
    case 3:
      release();
      AddNote("您的钱不够喔", 0);
      break;
    case 4:
      AddNote("您的" + name + "已经" + "拍卖成功", 0);
      // Money comes before the removal: if the field is bad, the goods stay and the interrupted
      // flag remains set.
      money();
      remove();
      endInterrupted();
      break;
    case 5:
      AddNote("拍卖失败", 0);
      release();
      if (id == kAuctionBeltPouch) ItemsModule::Get().WidenInventory();
      endInterrupted();
      break;
    case 6:
      AddNote("拍卖失败您的物品将存放于镖局", 0);
      // The sale failed, yet the goods leave the role, because the note says they are now kept at
      // the escort office.
      remove();
      endInterrupted();
      break;
    case 7:
      AddNote("拍卖失败", 0);
      remove();
      endInterrupted();
      break;
    case 9:
      // A bad amount ends the handler here, before the success note or any item is given.
      money();
      AddNote("您已经成功买到" + name, 0);
      if (role)
        for (int i = 0; i < count; ++i) role->AddItem(id, word, itemByte, 0);
      break;
    case 10:
      money();
      // Nothing is added to the bag, as these goods go to the escort office.
      AddNote("您已经成功买到" + name + "您的物品将存放于镖局", 0);
      break;
    case 11:
      money();
      AddNote("您已经成功买到", 0);
      break;
    default: break;
  }
}

void OnAuctionBid(HandlerContext&, const std::string& p) {
  Wex_SellsHandle* state = AuctionModule::Get().SellsHandle;
  if (!state) return;
  FieldReader r(p, "auction bid (0x3A)");
  const int32_t bidder = r.NextI32("bidder id");
  const uint8_t channel = r.NextU8("channel");
  const int32_t price = r.NextI32("price");
  // All three fields are read first; an out-of-range value then drops the bid without an error,
  // and the channel keeps its previous bidder and price.
  if (bidder < 0 || price < 0 || channel < 1 || channel > 4) return;
  TChanelInfo& ch = state->Channels[static_cast<size_t>(channel - 1)];
  ch.BidderName = AuctionBidderName(bidder);
  ch.Price = price;
  // A new bid clears the floor, which stays 0 until a 0x3C or 0x37 message sets it again.
  ch.BidFloor = 0;
}

void OnAuctionFloor(HandlerContext& ctx, const std::string& p) {
  if (ctx.Records.AuctionInterrupted || !AuctionModule::Get().SellsHandle) return;
  FieldReader r(p, "auction bid floor (0x3C)");
  const uint8_t channel = r.NextU8("channel");
  const uint8_t floor = r.NextU8("bid floor");
  if (channel < 1 || channel > 4) return;
  AuctionModule::Get().SellsHandle->Channels[static_cast<size_t>(channel - 1)].BidFloor = floor;
}

void OnAuctionWatch(HandlerContext&, uint8_t sub, const std::string& rest) {
  FieldReader r(rest, sub == 26 ? "auction look-up hit (181/26)" : "auction look-up set (181/27)");
  if (sub == 26) {
    const uint8_t channel = r.NextU8("channel");
    const std::string name(r.Rest(1, "item name"));
    // Channels 1 to 10 use the numeral table, so 3 takes entry 2; other values are written in
    // digits, so 12 becomes "12".
    const std::string numeral =
        channel >= 1 && channel <= 10 ? std::string(gamedata::ChannelNumerals[channel - 1u]) : std::to_string(channel);
    AddTalkLine("拍卖讯息：你所查询的「" + name + "」物品，目前在第" + numeral + "频道拍卖", 14, -1, false);
    return;
  }
  // The money field is read only after result 1, so a failure answer may end with this byte.
  if (r.NextU8("result") != 1) {
    AddNote("设定查询拍卖物品失败", 0);
    return;
  }
  const int32_t money = AuctionAmount(r, "money");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote("设定查询拍卖物品成功，等候系统佳音", 0);
}

void OnAuctionWatchList(HandlerContext&, const std::string& rest) {
  TWex_SellsMainForm* form = AuctionModule::Get().Wex_SellsMainForm;
  if (!form) return;
  FieldReader r(rest, "own auction ranks (181/32)");
  // The old list goes first, so an empty message shows an empty list.
  form->ClearMySells();
  while (r.Remaining() > 0) {
    const uint8_t channel = r.NextU8("channel");
    const uint16_t id = r.NextU16("item id");
    const uint8_t rank = r.NextU8("rank");
    // The check follows the whole 4-byte record, so skipping a bad channel leaves the reader at
    // the next record.
    if (channel < 1 || channel > 4) continue;
    form->AddMySell(channel, AuctionItemName(id), rank);
  }
  form->ShowMySells();
}
