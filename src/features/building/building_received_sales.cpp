// Code 188, the sales stall: its goods in the keeper's window or the
// buyer's (the keeper is the tenant of a rented house, else its owner),
// goods put up and taken off, and the purchases on both sides. The goods
// count is the home's.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_permitfrilistform.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"
#include "world/qm_manmanager.h"

namespace {

// The price value of an item record that the stall rows keep.
constexpr size_t kSalesPriceOffset = 179;

uint32_t SalesPriceValue(uint16_t id) {
  // Index 0 means that the id has no item record, so the price value is 0 and no record is read.
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U32(kSalesPriceOffset) : 0;
}

// The own character keeps the current house's stall.
bool KeepsCurrentStall() {
  // Without a home handle no house is known, so the caller falls back to the buyer's window.
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return false;
  const int64_t own = OwnManOrRoleId();
  const RPelk_EmptySpace& house = BuildingState::Of(BuildingModule::Get()).HomeHandle->CurrentHouse;
  // The owner counts only while Renter is 0. With owner 7 and renter 9, character 9 keeps the
  // stall and 7 sees it as a buyer; once Renter is 0, 7 keeps it again.
  return (own == house.Owner && house.Renter == 0) || own == house.Renter;
}

}  // namespace

void OnSalesStallGoods(const std::string& rest) {
  // The role is settled once, so the window that is filled is also the one opened at the end.
  const bool keeper = KeepsCurrentStall();
  // Both windows share the row base class, which lets one loop fill either of them. The form is
  // created here if it does not exist yet.
  TPelk_StallRows& window =
      keeper ? static_cast<TPelk_StallRows&>(EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).ChandleryForm))
             : static_cast<TPelk_StallRows&>(EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm));
  // The message carries the whole stock, so the old rows and the count are cleared first. An empty
  // message therefore opens an empty window.
  window.Entries.fill(StallSaleEntry{});
  uint8_t count = 0;
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->SalesCount = 0;
  FieldReader r(rest, "sales stall goods (0xBC 24)");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const uint16_t item = r.NextU16("item id");
    const uint16_t word = r.NextU16("item word");
    const uint8_t itemByte = r.NextU8("item byte");
    const int32_t price = r.NextI32("price");
    // The price follows two words and a byte, hence the offset of 5 within the record. The check
    // comes before the cast to unsigned, which would turn -1 into a huge price.
    if (price < 0) r.BadValue(at + 5, price, "price");
    // A 31st record ends the message before it is stored or the window shown.
    if (count >= TPelk_StallRows::kRows) r.BadValue(at, count + 1, "goods number");
    StallSaleEntry& e = window.Entries[count];
    e.Name = CutAtCharacter(EstateItemName(item), 10);
    e.ItemId = item;
    e.Word = word;
    e.ItemByte = itemByte;
    e.Price = static_cast<uint32_t>(price);
    e.Used = 1;
    // Numbers count from 1: the row at index 0 has number 1.
    e.Number = static_cast<uint8_t>(count + 1);
    ++count;
    // The home's count follows every stored row, so if a later record ends the message, it still
    // matches the rows already filled.
    if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->SalesCount = count;
  }
  if (keeper)
    BuildingState::Of(BuildingModule::Get()).ChandleryForm->Open();
  else
    BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm->Open();
}

void OnSalesStallBusy(const std::string& rest) {
  const int32_t id = FieldReader(rest, "sales stall in use (0xBC 25)").NonNegativeI32(0, "player id");
  AddNote(EstatePlayerName(id) + "正在使用此摊位, 其他人不能使用", 0);
}

void OnSalesGoodsAdded(const std::string& rest) {
  const FieldReader r(rest, "goods put up (0xBC 26)");
  // Every field is read before the result is tested, so a failure must also have the full length.
  // Byte 1 is not read.
  const uint8_t result = r.U8(0, "result");
  const uint16_t item = r.U16(2, "item id");
  const uint16_t word = r.U16(4, "item word");
  const uint8_t itemByte = r.U8(6, "item byte");
  const int32_t price = r.NonNegativeI32(7, "price");
  if (result != 1) {
    AddNote("设置贩卖物品失败", 0);
    return;
  }
  if (!BuildingState::Of(BuildingModule::Get()).ChandleryForm) return;  // the keeper's window is not open
  // The message has no name or price value; both are looked up from the item id.
  BuildingState::Of(BuildingModule::Get()).ChandleryForm->AddEntry(EstateItemName(item), item, static_cast<uint32_t>(price),
                                                SalesPriceValue(item), itemByte, word);
  BuildingState::Of(BuildingModule::Get()).ChandleryForm->FitRows(
      BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->SalesCount : 0);
}

void OnSalesGoodsRemoved(const std::string& rest) {
  const FieldReader r(rest, "goods taken off (0xBC 27)");
  // These six bytes are read but not used. The row to take off is the one selected in the home
  // handle.
  r.Span(0, 6, "goods");
  const uint8_t key = BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->SelectedSalesKey : 0;
  // A missing home handle gives key 0, which is refused here. That is why HomeHandle can be used
  // further down without another test.
  if (key == 0 || key > TPelk_StallRows::kRows) r.BadValue(0, key, "selected goods key");
  if (BuildingState::Of(BuildingModule::Get()).ChandleryForm) {
    auto& rows = BuildingState::Of(BuildingModule::Get()).ChandleryForm->Entries;
    // The rows below the removed one move up by one and are renumbered. With key 3, row index 3
    // goes to index 2 and gets number 3, since the copy brought its old number along.
    for (size_t i = key; i < rows.size(); ++i) {
      rows[i - 1] = rows[i];
      rows[i - 1].Number = static_cast<uint8_t>(i);
    }
    // The last row was copied upwards, or was itself the one removed, so it is emptied; it keeps
    // its own position as number.
    rows.back() = StallSaleEntry{};
    rows.back().Number = static_cast<uint8_t>(rows.size());
  }
  TPelk_homeHandle& home = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  // The count is tested before it is lowered, so it cannot go below zero. It belongs to the home
  // and drops even when the keeper's window does not exist.
  if (home.SalesCount == 0) r.BadValue(0, 0, "goods count");
  --home.SalesCount;
  if (!BuildingState::Of(BuildingModule::Get()).ChandleryForm) return;
  TPelk_ChandleryForm& window = *BuildingState::Of(BuildingModule::Get()).ChandleryForm;
  // The list has one row fewer, so the view moves up one row unless it already starts at the top.
  if (window.TopRow > 0) --window.TopRow;
  const int32_t count = home.SalesCount;
  window.RowCount = count;
  window.RowsShown = window.TopRow + TPelk_StallRows::kRowsShown <= count + 1 ? TPelk_StallRows::kRowsShown : count;
}

void OnGoodsBought(const std::string& rest) {
  (void)rest;
  // The handler reads nothing from the message. Without the buyer's window there is no purchase to
  // finish, and no note is shown.
  if (!BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm) return;
  BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm->FinishPurchase();
  AddNote("你已成功买入点选物品", 0);
}

void OnGoodsBuyRefused(const std::string& rest) {
  FieldReader r(rest, "buying refused (0xBC 29)");
  const uint8_t reason = r.NextU8("reason");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const uint8_t key = r.NextU8("goods key");
    r.Skip(5, "goods");
    // The key is checked even when no window exists, and before it serves as an index. Keys count
    // from 1, so key 4 clears the choice on Entries[3].
    if (key == 0 || key > TPelk_StallRows::kRows) r.BadValue(at, key, "goods key");
    if (BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm) BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm->Entries[key - 1].Chosen = 0;
  }
  if (reason == 1) AddNote("你的金钱不足, 购买失败", 0);
  if (reason == 2) AddNote("你的物品太多放不下 交易失败", 0);
  // The basket is emptied for every reason, including those without a line, after the listed rows
  // have lost their mark.
  if (BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm) BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm->ClearBasket();
}

void OnGoodsSold(const std::string& rest) {
  FieldReader r(rest, "own stall sold (0xBC 30)");
  const int32_t buyer = r.NextI32("buyer id");
  if (buyer < 0) r.BadValue(0, buyer, "buyer id");
  const int32_t money = r.NextI32("money");
  if (money < 0) r.BadValue(4, money, "money");
  std::string line = EstatePlayerName(buyer) + "已成功向你买入";
  // A sold item takes five bytes: its id and three that are skipped. The count starts at 1, so a
  // thirteenth record ends the message before the note is shown or the money changed.
  for (int n = 1; r.Remaining() > 0; ++n) {
    const size_t at = r.Position();
    const uint16_t item = r.NextU16("item id");
    r.Skip(3, "goods");
    if (n > 12) r.BadValue(at, n, "goods count");
    line += EstateItemName(item) + " ";
  }
  AddNote(line, 0);
  // The money comes early in the message but is applied last, once all the records have been read.
  SetEstateMoney(money);
}
