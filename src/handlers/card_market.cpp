// The stored-value card market (code 169, sub-codes 105 to 108): the list
// of cards on offer and the results of listing, withdrawing and buying.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/auction/tzor_monthcard.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"

void OnCardMarketList(HandlerContext&, uint8_t sub, const std::string& rest) {
  if (sub == 105) return ShowMonthCardListings(rest);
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
