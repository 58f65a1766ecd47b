// Code 188, the purchase stall: the keeper's wanted items (orders) in the
// purchase stall window, orders added and removed, and the sales made to a
// stall in both directions.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_regraterform.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"

namespace {

// A key (order position) must name one of the 12 positions.
void CheckOrderKey(const FieldReader& r, size_t offset, uint8_t key) {
  // Keys count from 1, so 1 and 12 pass while 0 and 13 are refused. The offset serves only to
  // report where the bad byte stands.
  if (key < 1 || key > TPelk_RegraterForm::kSlots) r.BadValue(offset, key, "order key");
}

}  // namespace

void OnPurchaseStallOrders(const std::string& rest) {
  EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).RegraterForm);
  TPelk_RegraterForm& window = *BuildingState::Of(BuildingModule::Get()).RegraterForm;
  FieldReader r(rest, "purchase stall orders (0xBC 17)");
  // The orders follow those the window holds; a thirteenth ends the
  // message before it is stored or the stall shown.
  while (r.Remaining() > 0) {
    // The start of the record is kept for error reports. A record takes nine bytes (key 1, item 2,
    // quantity 2, amount 4), which puts the amount at the start plus 5.
    const size_t at = r.Position();
    const uint8_t key = r.NextU8("order key");
    const uint16_t item = r.NextU16("item id");
    const uint16_t quantity = r.NextU16("quantity");
    const int32_t amount = r.NextI32("amount");
    if (amount < 0) r.BadValue(at + 5, amount, "amount");
    // The amount was found not to be negative, so the cast keeps its value. If AddSlot refuses a
    // record while 12 are held, the number reported is 13.
    if (!window.AddSlot(key, item, quantity, static_cast<uint32_t>(amount)))
      r.BadValue(at, window.SlotCount + 1, "order number");
  }
  // Reached only when every record was accepted; a bad value ends the message earlier.
  window.Open();
}

void OnPurchaseOrderAdded(const std::string& rest) {
  const FieldReader r(rest, "purchase order added (0xBC 18)");
  // All fields are read before the result is looked at, so a refusal must carry the full layout
  // too.
  const uint8_t result = r.U8(0, "result");
  const uint8_t key = r.U8(1, "order key");
  const uint16_t item = r.U16(2, "item id");
  const uint16_t quantity = r.U16(4, "quantity");
  const int32_t money = r.NonNegativeI32(6, "money");
  if (result != 1) {
    // A refused order gives its position back, so the key is checked before FreePosition gets it.
    // The money is taken over even though no order was stored.
    CheckOrderKey(r, 1, key);
    if (BuildingState::Of(BuildingModule::Get()).RegraterForm) BuildingState::Of(BuildingModule::Get()).RegraterForm->FreePosition(key);
    SetEstateMoney(money);
    return;
  }
  if (BuildingState::Of(BuildingModule::Get()).RegraterForm) {
    TPelk_RegraterForm& window = *BuildingState::Of(BuildingModule::Get()).RegraterForm;
    // The limit is tested before the count is used as an index. With 3 orders held, the new one
    // goes to index 3 and the count becomes 4.
    if (window.SlotCount >= TPelk_RegraterForm::kSlots) r.BadValue(0, window.SlotCount + 1, "order count");
    PurchaseWantSlot& slot = window.Slots[window.SlotCount++];
    // The key is kept inside the slot because it need not match the slot's index; removal finds
    // the order by this value.
    slot.Position = key;
    slot.ItemId = item;
    slot.Quantity = quantity;
    // The message carries only the item id, so the name, item byte and price value come from the
    // catalogue. The search does not stop at a match, so the last matching entry counts.
    for (const PurchaseCatalogueEntry& e : window.Catalogue) {
      if (e.ItemId != item) continue;
      slot.Name = e.Name.substr(0, 10);
      slot.ItemByte = e.ItemByte;
      slot.PriceValue = e.PriceValue;
    }
    // The amount paid is what the order took off the money on hand.
    const int64_t paid = static_cast<int64_t>(qm_Role1 ? qm_Role1->FMoney : 0) - money;
    // With 1000 on hand and 850 reported, 150 was paid. The difference needs the money held before
    // the order, so SetEstateMoney has to stay after it.
    if (paid < 0) r.BadValue(6, paid, "amount paid");
    // ChosenRow is signed, so a negative value is ruled out before the cast to an unsigned index.
    if (window.ChosenRow >= 0 && static_cast<size_t>(window.ChosenRow) < window.Catalogue.size()) {
      PurchaseCatalogueEntry& row = window.Catalogue[static_cast<size_t>(window.ChosenRow)];
      row.Quantity = quantity;
      row.Amount = static_cast<uint32_t>(paid);
      row.Wanted = 1;
    }
  }
  SetEstateMoney(money);
}

void OnPurchaseOrderRemoved(const std::string& rest) {
  const FieldReader r(rest, "purchase order removed (0xBC 19)");
  const uint8_t key = r.U8(0, "order key");
  const int32_t money = r.NonNegativeI32(1, "money");
  // With no window there are no slots to tidy, so only the key is checked and the money taken
  // over.
  if (!BuildingState::Of(BuildingModule::Get()).RegraterForm) {
    CheckOrderKey(r, 0, key);
    SetEstateMoney(money);
    return;
  }
  TPelk_RegraterForm& window = *BuildingState::Of(BuildingModule::Get()).RegraterForm;
  auto& slots = window.Slots;
  bool removed = false;
  for (PurchaseWantSlot& slot : slots) {
    // The first slot with this key is emptied and the search stops. This leaves the gap that the
    // code below closes.
    if (slot.Position != key) continue;
    slot = PurchaseWantSlot{};
    removed = true;
    break;
  }
  // The message names a position but no item, so the catalogue entry to reset is found through the
  // item selected in the home handle.
  const uint16_t chosen = BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->SelectedPurchaseItem : 0;
  for (PurchaseCatalogueEntry& e : window.Catalogue) {
    if (e.ItemId != chosen) continue;
    e.Quantity = 0;
    e.Amount = 0;
    e.Wanted = 0;
    break;
  }
  // The array size stands for "no gap found". With 5 orders and the gap at index 2, slots 2 to 4
  // take over slots 3 to 5; the count still includes the removed order, so the old last one is
  // overwritten as well.
  size_t firstEmpty = slots.size();
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].ItemId == 0) {
      firstEmpty = i;
      break;
    }
  if (firstEmpty == slots.size()) {  // all twelve still hold an item
    SetEstateMoney(money);
    return;
  }
  // The orders after the gap move up one place, in their order.
  for (size_t i = firstEmpty; i < window.SlotCount && i < slots.size(); ++i)
    slots[i] = i + 1 < slots.size() ? slots[i + 1] : PurchaseWantSlot{};
  // Only a removed order lowers the count.
  if (removed) {
    // The count is tested first so that it cannot drop below zero.
    if (window.SlotCount == 0) r.BadValue(0, key, "order count");
    --window.SlotCount;
  }
  CheckOrderKey(r, 0, key);
  window.FreePosition(key);
  SetEstateMoney(money);
}

void OnPurchaseStallBusy(const std::string& rest) {
  const int32_t id = FieldReader(rest, "purchase stall in use (0xBC 20)").NonNegativeI32(0, "player id");
  AddNote(EstatePlayerName(id) + "正在使用此摊位, 其他人不能使用", 0);
}

void OnBoughtUpPaid(const std::string& rest) {
  // The money reported is the new total, not the sum of the sale, and is handed on as it stands.
  SetEstateMoney(FieldReader(rest, "bought up (0xBC 21)").NonNegativeI32(0, "money"));
  AddNote("被收购成功 收购总额已付款给你", 0);
}

void OnBuyUpRefused(const std::string& rest) {
  // Only reasons 1 and 2 have a line; another value shows nothing.
  const uint8_t reason = FieldReader(rest, "selling refused (0xBC 22)").U8(0, "reason");
  if (reason == 1) AddNote("你的物品数量不足 交易失败", 0);
  if (reason == 2) AddNote("主人身上物品超过负重 交易失败", 0);
}

void OnBoughtUp(const std::string& rest) {
  // The fields fill twelve bytes: seller at 0, item at 4, quantity at 6 and amount at 8. They only
  // make up the note, and the money on hand is not set here.
  const FieldReader r(rest, "own stall bought (0xBC 23)");
  const int32_t seller = r.NonNegativeI32(0, "seller id");
  const uint16_t item = r.U16(4, "item id");
  const uint16_t quantity = r.U16(6, "quantity");
  const int32_t amount = r.NonNegativeI32(8, "amount");
  AddNote("你要收购数量" + std::to_string(quantity) + "金额" + std::to_string(amount) + "两的" + EstateItemName(item) +
              "已成功向" + EstatePlayerName(seller) + "收购",
          0);
}
