// The trade's received codes, the NPC shop's answers: the goods (code 9),
// the prices the shop pays for the player's items, which also opens the
// window (code 27), and the results of buying (code 10) and selling (code
// 52). The goods fill the shop of the current visit and are ignored
// without one; the other answers apply their prices, items and money in any
// case, and touch the shop's flags and baskets only while a visit runs.
#include <string>

#include "features/trade/trade_received.h"
#include "base/qm_fieldreader.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/trade_state.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/item.h"
#include "protocol/requests/skill.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr char kPricesChangingLine[] = "物价更改中,无法交易";
// The item-table byte a newly bought item starts with.
constexpr size_t kDefaultItemByteOffset = 173;
constexpr uint16_t kMoneyAttribute = 60;

void SetShopMoney(uint32_t money) {
  if (qm_Role1) qm_Role1->StoreAttribute(kMoneyAttribute, money);
}

}  // namespace

// Code 9: status (1 and 2 refuse), then 8-byte goods records.
void OnShopGoods(const std::string& payload) {
  TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get();
  if (!shop) return;
  const FieldReader r(payload, "shop goods (9)");
  const uint8_t status = r.U8(0, "status");
  if (status == 1 || status == 2) {
    // The price list that follows opens the window without goods; its
    // close button ends the visit.
    AddNote(status == 1 ? kPricesChangingLine : "善恶度不符,无法交易", 0);
    return;
  }
  const size_t count = (payload.size() - 1) / 8;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 1 + i * 8;
    const uint16_t id = r.U16(at, "item id");
    const uint16_t word = r.U16(at + 2, "item word");
    const int32_t price = r.NonNegativeI32(at + 4, "price");
    shop->AddGoods(id, word, price, 0);
  }
  if (TradeState::Of(TradeModule::Get()).Mib_Store_Form) TradeState::Of(TradeModule::Get()).Mib_Store_Form->UpdateGoodsRows();
}

// Code 27: 9-byte records of the items the shop buys and their prices.
void OnShopSellList(const std::string& payload) {
  const FieldReader r(payload, "shop sell prices (27)");
  if (qm_Role1) qm_Role1->ClearStoreFlags();
  for (size_t at = 0; at + 9 <= payload.size(); at += 9) {
    const uint16_t id = r.U16(at, "item id");
    const uint16_t word = r.U16(at + 2, "item word");
    const uint8_t itemByte = r.U8(at + 4, "item byte");
    const int32_t price = r.NonNegativeI32(at + 5, "price");
    if (qm_Role1) qm_Role1->MarkStoreItem(id, word, itemByte, static_cast<uint32_t>(price));
  }
  if (!TradeState::Of(TradeModule::Get()).Mib_Store_Form) {
    TradeState::Of(TradeModule::Get()).Mib_Store_Form.reset(new TMib_Store_Form());
    if (qm_MenuHandler) {
      qm_MenuHandler->AddForm(TradeState::Of(TradeModule::Get()).Mib_Store_Form.get());
      qm_MenuHandler->ShowForm(TradeState::Of(TradeModule::Get()).Mib_Store_Form.get(), true);
      qm_MenuHandler->SetActive(TradeState::Of(TradeModule::Get()).Mib_Store_Form.get());
      qm_MenuHandler->SetModal(true, TradeState::Of(TradeModule::Get()).Mib_Store_Form.get());
    } else {
      TradeState::Of(TradeModule::Get()).Mib_Store_Form->SetVisible(true);
    }
  }
  if (qm_MsgSender) SendStateFlag(*qm_MsgSender, 5, 2);
  if (TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get()) shop->MayClose = 1;
}

// Code 10: 9-byte records: status, item id, item word, money after it.
void OnShopBuyResult(const std::string& payload) {
  const FieldReader r(payload, "shop buy result (10)");
  for (size_t at = 0; at + 9 <= payload.size(); at += 9) {
    const uint8_t status = r.U8(at, "status");
    const uint16_t id = r.U16(at + 1, "item id");
    const uint16_t word = r.U16(at + 3, "item word");
    const uint32_t money = r.U32(at + 5, "money");
    if (status == 2) {
      AddNote(kPricesChangingLine, 0);
    } else if (status == 3) {
      AddNote("钱不够", 0);
    } else {
      if (qm_Role1) qm_Role1->AddItem(id, word, gamedata::ItemRecordOfId(id).U8(kDefaultItemByteOffset), 0);
      SetShopMoney(money);
    }
  }
  if (TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get()) {
    shop->Ready = 1;
    shop->ClearBuyCart();
    if (qm_MsgSender) SendShopDone(*qm_MsgSender);
  }
  if (TradeState::Of(TradeModule::Get()).Mib_Store_Form) TradeState::Of(TradeModule::Get()).Mib_Store_Form->UpdateBagRows();
}

// Code 52: 10-byte records: status, item id, item word, item byte, money
// after it. The buy basket follows the sale.
void OnShopSellResult(const std::string& payload) {
  const FieldReader r(payload, "shop sell result (52)");
  bool pricesChanged = false;
  for (size_t at = 0; at + 10 <= payload.size(); at += 10) {
    const uint8_t status = r.U8(at, "status");
    const uint16_t id = r.U16(at + 1, "item id");
    const uint16_t word = r.U16(at + 3, "item word");
    const uint8_t itemByte = r.U8(at + 5, "item byte");
    const uint32_t money = r.U32(at + 6, "money");
    if (status == 2) {
      AddNote(kPricesChangingLine, 0);
      pricesChanged = true;
    } else if (status == 3) {
      AddNote("东西不足,无法交易", 0);
    } else if (qm_Role1 && qm_Role1->RemoveItem(id, word, itemByte, TMib_Store::kInBasket)) {
      SetShopMoney(money);
    }
  }
  if (pricesChanged && qm_MsgSender) SendShopDone(*qm_MsgSender);
  if (TMib_Store* shop = TradeState::Of(TradeModule::Get()).Mib_Store.get()) {
    shop->Ready = 1;
    shop->ClearSellCart();
    shop->SendBuyList();
  }
  if (TradeState::Of(TradeModule::Get()).Mib_Store_Form) TradeState::Of(TradeModule::Get()).Mib_Store_Form->UpdateBagRows();
}
