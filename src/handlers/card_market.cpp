// The stored-value card market (code 169, sub-codes 105 to 108): the list
// of cards on offer and the results of listing, withdrawing and buying.
#include <string>
#include <utility>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/auction/tzor_monthcard.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"

// 105: the cards on offer, whole 37-byte records (a remainder is ignored):
// i32 seller, u16 points, u16 days, i32 price, u16 item quantity, u16 item
// id, u16 second word, u8 item-table byte, the seller's name (length byte
// and 16 bytes), u8 card kind.
void OnCardMarketList(HandlerContext&, uint8_t sub, const std::string& rest) {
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
