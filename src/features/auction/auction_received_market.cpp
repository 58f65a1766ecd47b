// The auction house's answers that the received records take part in: the
// results of offering and buying (0x38), a channel's bid floor (0x3C), and
// the look-up answers of code 181 (26, 27).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/auction/auction_module.h"
#include "features/auction/auction_received.h"
#include "features/auction/auction_state.h"
#include "features/items/items_module.h"
#include "gamedata/const_texts.h"
#include "ui/qm_noteform.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

namespace {

constexpr uint8_t kAuctionPooledState = 21;
constexpr uint16_t kAuctionBeltPouch = 40943;

// A 32-bit value that must not be negative: a negative one ends the handler.
int32_t AuctionAmount(FieldReader& r, const char* field) {
  // The position is taken before the read, because the read moves past the field and BadValue is
  // given the offset where the value starts.
  const size_t at = r.Position();
  const int32_t v = r.NextI32(field);
  if (v < 0) r.BadValue(at, v, field);
  return v;
}

}  // namespace

// Shows the note for one result and brings the role's items and money into line with it. Results 1
// and 8 use only the channel and the item id. The others go on to the second word, the item-table
// byte and the count, and 4, 9, 10 and 11 read a money field after those.
void OnAuctionResult(const std::string& p) {
  FieldReader r(p, "auction result (0x38)");
  const uint8_t sub = r.NextU8("sub-code");
  if (sub < 1 || sub > 11) return;
  const uint8_t channel = r.NextU8("channel");
  const uint16_t id = r.NextU16("item id");
  const std::string name = AuctionModule::Get().ItemName(id);
  if (sub == 1) {
    AddNote("您的" + name + "已经列入" + "第" + std::to_string(channel) + "拍卖" + "频道", 0);
    return;
  }
  if (sub == 8) {
    AddNote("您的" + name + "将在" + "第" + std::to_string(channel) + "频道" + "拍卖", 0);
    AuctionModule::Get().ShowOwnSaleRank(channel, name);
    return;
  }
  const uint16_t word = r.NextU16("second word");
  const uint8_t itemByte = r.NextU8("item-table byte");
  const uint8_t count = r.NextU8("count");
  Tqm_Role* role = qm_Role1;
  // Undoes the sale mark on as many copies as the batch held, leaving the items with the player; a
  // count of 0 does nothing.
  const auto release = [&] {
    for (int i = 0; i < count; ++i) ClearItemSellMark(id, word, itemByte);
  };
  const auto remove = [&] {
    if (role)
      for (int i = 0; i < count; ++i) role->RemoveItem(id, word, itemByte, kAuctionPooledState);
  };
  // Results 4 to 7 end the mark of an auction closed by force (a battle,
  // the activity reset, a waiting room): bid floors apply again.
  const auto endInterrupted = [] { AuctionState::Of(AuctionModule::Get()).AuctionInterrupted = 0; };
  const auto money = [&] {
    // Read even without a role, so that a negative amount still ends the handler. The value is the
    // new total: it replaces FMoney and is not added to it.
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
      money();
      remove();
      endInterrupted();
      break;
    case 5:
      AddNote("拍卖失败", 0);
      release();
      // The belt pouch is back in use after the failed sale, so the inventory is widened again
      // once its mark is cleared.
      if (id == kAuctionBeltPouch) ItemsModule::Get().WidenInventory();
      endInterrupted();
      break;
    case 6:
      AddNote("拍卖失败您的物品将存放于镖局", 0);
      remove();
      endInterrupted();
      break;
    case 7:
      AddNote("拍卖失败", 0);
      remove();
      endInterrupted();
      break;
    case 9:
      // Money comes first: a negative amount ends the handler before a note is shown or an item is
      // added.
      money();
      AddNote("您已经成功买到" + name, 0);
      if (role)
        for (int i = 0; i < count; ++i) role->AddItem(id, word, itemByte, 0);
      break;
    case 10:
      // Unlike result 9, no item is added to the role here, since the note says that the goods are
      // held in storage.
      money();
      AddNote("您已经成功买到" + name + "您的物品将存放于镖局", 0);
      break;
    case 11:
      money();
      AddNote("您已经成功买到", 0);
      break;
    default: break;
  }
}

void OnAuctionFloor(const std::string& p) {
  if (AuctionState::Of(AuctionModule::Get()).AuctionInterrupted || !AuctionModule::Get().IsAuctionInUse()) return;
  FieldReader r(p, "auction bid floor (0x3C)");
  const uint8_t channel = r.NextU8("channel");
  const uint8_t floor = r.NextU8("bid floor");
  AuctionModule::Get().SetChannelBidFloor(channel, floor);
}

void OnAuctionWatch(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, sub == 26 ? "auction look-up hit (181/26)" : "auction look-up set (181/27)");
  if (sub == 26) {
    const uint8_t channel = r.NextU8("channel");
    const std::string name(r.Rest(1, "item name"));
    // Channels 1 to 10 use the numeral table, so channel 3 reads ChannelNumerals[2]; other values
    // are written as digits, 12 as "12".
    const std::string numeral =
        channel >= 1 && channel <= 10 ? std::string(gamedata::ChannelNumerals[channel - 1u]) : std::to_string(channel);
    AddTalkLine("拍卖讯息：你所查询的「" + name + "」物品，目前在第" + numeral + "频道拍卖", 14, -1, false);
    return;
  }
  // The money field is read only after a result of 1.
  if (r.NextU8("result") != 1) {
    AddNote("设定查询拍卖物品失败", 0);
    return;
  }
  const int32_t money = AuctionAmount(r, "money");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote("设定查询拍卖物品成功，等候系统佳音", 0);
}

