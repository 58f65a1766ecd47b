// Code 188, land and house deals: buying a plot, building a house on it,
// selling the house or the plot back to the system, renting the house out
// and selling the plot to another player. Every int of these layouts is a
// non-negative amount or id; a negative one ends the handler at its field.
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_tradeansform.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"

namespace {

// An offer of another player: shown in the trade answer window (made and
// registered when there is none) in the trade mode of the offer.
void ShowEstateOffer(uint8_t mode, int32_t map, int32_t requester, int32_t price, int32_t plot) {
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->TradeMode = mode;
  EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).TradeAnsForm);
  BuildingState::Of(BuildingModule::Get()).TradeAnsForm->ShowOffer(map, requester, price, plot);
}

// The line of a sale to the system: the text, what the player and the bank
// receive.
std::string SoldToSystemLine(const char* head, int32_t toPlayer, int32_t toBank) {
  return std::string(head) + std::to_string(toPlayer) + "两加到你身上" + std::to_string(toBank) + "两加到钱庄";
}

}  // namespace

void OnLandBought(const std::string& rest) {
  const FieldReader r(rest, "plot bought (0xBC 1)");
  const int32_t money = r.NonNegativeI32(4, "money");
  if (r.U8(3, "result") == 1) {
    SetEstateMoney(money);
    AddNote("此空地已经被你买起来了", 0);
  } else {
    AddNote("买地失败", 0);
  }
}

void OnHouseBuilt(const std::string& rest) {
  const FieldReader r(rest, "house built (0xBC 2)");
  switch (r.U8(4, "result")) {
    case 0: {
      const int32_t money = r.NonNegativeI32(5, "money");
      AddNote("此空地已经被你建造房屋了", 0);
      SetEstateMoney(money);
      return;
    }
    case 1: AddNote("此空地不属于你的", 0); return;
    case 2: AddNote("此房屋款式不能在此空地建造 请注意家的种类及家的方向", 0); return;
    case 3: AddNote("你的金钱不足, 购买失败", 0); return;
    case 4: AddNote("房屋已经存在", 0); return;
    default: AddNote("", 0); return;
  }
}

void OnHouseSoldToSystem(const std::string& rest) {
  const FieldReader r(rest, "house sold (0xBC 3)");
  switch (r.U8(2, "result")) {
    case 0: {
      const int32_t toPlayer = r.NonNegativeI32(3, "amount to the player");
      const int32_t toBank = r.NonNegativeI32(7, "amount to the bank");
      const int32_t money = r.NonNegativeI32(11, "money");
      AddNote(SoldToSystemLine("你的房屋已成功卖给系统  ", toPlayer, toBank), 0);
      SetEstateMoney(money);
      FreeManagedForm(BuildingState::Of(BuildingModule::Get()).HomeAttForm);
      return;
    }
    case 1: AddNote("你不是屋主 交易失败", 0); return;
    case 2: AddNote("此屋出租中...... 交易失败", 0); return;
    default: AddNote("", 0); return;
  }
}

void OnLandSoldToSystem(const std::string& rest) {
  const FieldReader r(rest, "plot sold (0xBC 32)");
  switch (r.U8(3, "result")) {
    case 1: {
      const int32_t money = r.NonNegativeI32(4, "money");
      const int32_t toPlayer = r.NonNegativeI32(8, "amount to the player");
      const int32_t toBank = r.NonNegativeI32(12, "amount to the bank");
      AddNote(SoldToSystemLine("你的空地已成功卖给系统  ", toPlayer, toBank), 0);
      SetEstateMoney(money);
      return;
    }
    case 2: AddNote("你的空地卖给系统失败", 0); return;
    default: AddNote("", 0); return;
  }
}

void OnRentOffer(const std::string& rest) {
  if (QoFight) return;  // dropped during a battle
  const FieldReader r(rest, "rent offer (0xBC 11)");
  const uint16_t houseMap = r.U16(0, "house map");
  const int32_t requester = r.NonNegativeI32(2, "requester id");
  const int32_t price = r.NonNegativeI32(6, "price");
  ShowEstateOffer(0, houseMap, requester, price, 0);
}

void OnLandSaleOffer(const std::string& rest) {
  if (QoFight) return;  // dropped during a battle
  const FieldReader r(rest, "plot offer (0xBC 35)");
  const uint16_t map = r.U16(0, "settlement map");
  const uint8_t plot = r.U8(2, "plot number");
  const int32_t buyer = r.NonNegativeI32(3, "buyer id");
  const int32_t price = r.NonNegativeI32(7, "price");
  ShowEstateOffer(1, map, buyer, price, plot);
}

void OnRentAnswer(const std::string& rest) {
  const FieldReader r(rest, "rent answer (0xBC 12)");
  r.NonNegativeI32(0, "requester");
  const int32_t rent = r.NonNegativeI32(4, "rent");
  if (r.U8(8, "result") != 1) {
    AddNote("租贷人已拒绝 此房屋已租贷失败", 0);
    return;
  }
  AddNote("租贷人已同意 此房屋已租贷成功", 0);
  if (!qm_Role1) return;
  const int64_t total = static_cast<int64_t>(qm_Role1->FMoney) + rent;
  if (total > 0xFFFFFFFFll) r.BadValue(4, total, "money with the rent");
  qm_Role1->SetAttribute(60, total);
}

void OnRentRefused(const std::string& rest) {
  const FieldReader r(rest, "rent refused (0xBC 13)");
  static constexpr const char* kLines[] = {"你不是屋主 无法出租此屋", "此屋已经出租 无法出租此屋",
                                           "屋主尚未清空家俱 无法出租此屋", "屋主尚未缴清房贷 无法出租此屋"};
  const uint8_t reason = r.U8(2, "reason");
  AddNote(reason >= 1 && reason <= 4 ? kLines[reason - 1] : "", 0);
}

void OnLandSaleAnswer(const std::string& rest) {
  const FieldReader r(rest, "plot sale answer (0xBC 36)");
  const int32_t buyer = r.NonNegativeI32(0, "buyer id");
  const int32_t money = r.NonNegativeI32(4, "money");
  const std::string name = EstatePlayerName(buyer);
  if (r.U8(8, "result") == 1) {
    AddNote(name + "已同意 此空地已成功卖出", 0);
    SetEstateMoney(money);
  } else {
    AddNote(name + "对方已拒绝 此空地卖出失败", 0);
  }
}
