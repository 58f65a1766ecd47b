/*
 * Lets the player gather up to 24 identical items from the bags into the auction pool and ask a
 * price for them. Items come in by dragging a bag cell or by a right click that asks for a
 * quantity; both ways end in AddToBatch, which checks the item, stores it and marks the bag entry.
 * The pool belongs to the auction state, so this window only fills and empties it. AskPrice hands
 * it over to PriceAnswer, while cancelling and closing give the items back.
 */
#include "features/auction/wex_sellsselectobjform.h"

#include <algorithm>
#include <string>

#include "features/auction/auction_state.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_util.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_tabtop.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kBeltPouch = 40943;
// The state of a bag entry whose item is in the pool or on offer. AddToBatch sets it, and
// CollectIdentical skips such entries.
constexpr uint8_t kPooledState = 21;
constexpr uint8_t kQuickBarState = 20;

Tqm_Button* SelectButton(Tqm_Button* b, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                         std::function<void()> press) {
  b->SetBounds(x, y, w, h);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

// The item's 32-bit price in the item table.
int32_t SelectItemPrice(uint16_t id) {
  // The cast makes a stored value of 0x80000000 or more negative; AddToBatch turns such items
  // away.
  return static_cast<int32_t>(gamedata::ItemRecordOfId(id).U32(179));
}

}  // namespace

// A tab change recounts the scroll ranges.
TWex_SellsSelectObjForm::TWex_SellsSelectObjForm() : Tqm_BagTabsForm(true) {
  SetBounds(100, 30, 549, 435);
  Visible = true;
  Enabled = true;
  Picture = WidgetCanvas().FindPicture("ivt001");
  SelectButton(new Tqm_CloseButton(this), 484, 38, 16, 16, "cls002", [this] { CloseClick(); });
  AuctionButton = SelectButton(new Tqm_Button(this), 333, 342, 56, 30, "saf001", [this] { AskPrice(); });
  SelectButton(new Tqm_Button(this), 405, 342, 56, 30, "saf002", [this] { CancelClick(); });
  MakeBagTabs(66, 187);
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 5; ++column)
      new Wex_SellsItemImage(this, Wex_SellsItemImage::kBagCell, column, row);
  // The group is the column and the slot the row, so the 24 records show as four columns of six.
  for (int32_t group = 0; group < Wex_SellsHandle::kGroups; ++group)
    for (int32_t slot = 0; slot < Wex_SellsHandle::kGroupSlots; ++slot)
      new Wex_SellsItemImage(this, Wex_SellsItemImage::kPoolCell, group, slot);
  MakeBagScrollBar(269, 205);
  // Called once the tabs and the scroll bar exist.
  UpdateScrollRange();
}

void TWex_SellsSelectObjForm::Paint() {
  const TPoint o = Origin();
  WidgetCanvas().DrawPicture(Picture, o.X, o.Y, true);
}

void TWex_SellsSelectObjForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildrenTabOnTop(*this, handler, ShownTab());
}

// Turns a cell position into an index in the current tab. Cells past the used part of the
// container give -1, which callers take as an empty cell.
int32_t TWex_SellsSelectObjForm::EntryOf(int32_t column, int32_t row) const {
  const int32_t entry = BagSlotAt(column, row);
  if (entry < 0 || !qm_Role1) return -1;
  return entry < qm_Role1->UsedOf(Tab) && entry < Tqm_Role::kContainerSlots ? entry : -1;
}

bool TWex_SellsSelectObjForm::CellShowsEntry(int32_t entry) const { return ItemOfferable(Tab, entry); }

void TWex_SellsSelectObjForm::AskQuantity(int32_t container, int32_t index) {
  if (!qm_Role1 || !AuctionState::Of(AuctionModule::Get()).SellsHandle || container < 1 || container > 4 || index < 0 ||
      index >= Tqm_Role::kContainerSlots)
    return;
  const RoleItemRec& entry = qm_Role1->Slot(container, index);
  // The picked id, word and byte are what CollectIdentical compares with, so they are set before
  // it runs.
  PickedId = entry.ItemId;
  PickedWord = entry.Word;
  PickedByte = entry.ItemByte;
  if (container == 3 && PickedId == kBeltPouch && qm_Role1->HasBeltItems()) {
    AddNote("请先卸下霹雳腰包上的东西", 0);
    return;
  }
  if (!ItemMayBeStored(PickedId, 0)) {
    AddNote("此物品不可拍卖", 0);
    return;
  }
  const std::string name = AuctionItemName(PickedId);
  PickedContainer = static_cast<uint8_t>(container);
  const int32_t used = AuctionState::Of(AuctionModule::Get()).SellsHandle->UsedPoolRecords();
  const int32_t n = CollectIdentical(container);
  if (used >= Wex_SellsHandle::kPoolSize) return;
  // The limit is the smaller of the free records and the matching entries: with 20 records used
  // and 7 matches the player may ask for 4.
  LargestQuantity = static_cast<uint8_t>(std::min(Wex_SellsHandle::kPoolSize - used, n));
  // The prompt can outlast this window, so the callback finds the window through the auction state
  // and does nothing once it is gone.
  AskText("请输入要拍卖" + name + "的数量" + "(1.." + std::to_string(LargestQuantity) + ")", 0,
          [](bool ok, int32_t quantity) {
            if (AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm)
              AuctionState::Of(AuctionModule::Get()).Wex_SellsSelectObjForm->QuantityAnswer(ok, quantity);
          });
}

// Fills Identical with the indices of the entries equal to the picked item, in container order and
// at most 24. QuantityAnswer later takes them from the front.
int32_t TWex_SellsSelectObjForm::CollectIdentical(int32_t container) {
  Identical.clear();
  if (!qm_Role1 || container < 1 || container > 4) return 0;
  const int32_t count = std::min(qm_Role1->UsedOf(container), Tqm_Role::kContainerSlots);
  for (int32_t i = 0; i < count && static_cast<int32_t>(Identical.size()) < Wex_SellsHandle::kPoolSize; ++i) {
    const RoleItemRec& s = qm_Role1->Slot(container, i);
    if (s.ItemId != PickedId || s.Word != PickedWord || s.ItemByte != PickedByte) continue;
    // Entries already pooled or in state 20 are not free to offer, so they do not count towards
    // the quantity.
    if (s.State == kPooledState || s.State == kQuickBarState) continue;
    Identical.push_back(i);
  }
  return static_cast<int32_t>(Identical.size());
}

void TWex_SellsSelectObjForm::QuantityAnswer(bool ok, int32_t quantity) {
  if (!ok) return;
  // Too large an answer is lowered to the limit, not refused: 9 with a limit of 4 adds 4. With a
  // limit of 0 nothing is added.
  quantity = std::min<int32_t>(quantity, LargestQuantity);
  if (quantity <= 0) return;
  // The loop runs over a copy, so it does not depend on Identical staying unchanged during the
  // calls.
  const std::vector<int32_t> entries = Identical;
  int32_t calls = 0;
  for (const int32_t entry : entries) {
    if (calls >= quantity) break;
    AddToBatch(PickedContainer, entry);
    // Counts the entries tried, so one that is turned away is not made up for by a later one.
    ++calls;
  }
}

// Moves one bag entry into the pool. The checks are lambdas joined with &&, so the first failure
// ends the chain and at most one of the notes below appears.
void TWex_SellsSelectObjForm::AddToBatch(int32_t container, int32_t index) {
  if (!qm_Role1 || !AuctionState::Of(AuctionModule::Get()).SellsHandle || container < 1 || container > 4 || index < 0 ||
      index >= Tqm_Role::kContainerSlots)
    return;
  // A reference into the role's bags, because the state set at the end must reach the real entry.
  RoleItemRec& entry = qm_Role1->Bags[static_cast<size_t>(container - 1)][static_cast<size_t>(index)];
  const uint16_t id = entry.ItemId;
  const auto beltPouch = [&] {
    if (id != kBeltPouch || !qm_Role1->HasBeltItems()) return true;
    AddNote("请先卸下霹雳腰包上的东西", 0);
    return false;
  };
  const auto tradeClass = [&] {
    if (ItemMayBeStored(id, 0)) return true;
    AddNote("此物品不可拍卖", 0);
    return false;
  };
  // This check fails without a note.
  const auto price = [&] { return SelectItemPrice(id) >= 0; };
  const auto sameBatch = [&] {
    // An empty pool matches everything, so the first item decides what the rest of the batch must
    // be.
    if (AuctionState::Of(AuctionModule::Get()).SellsHandle->MatchesBatch(id, entry.Word, entry.ItemByte)) return true;
    AddNote("同一批之拍卖物品必须完全相同", 0);
    return false;
  };
  const auto activation = [&] { return !ItemAlreadyActivated(id, entry.Word, entry.ItemByte); };
  bool passed = false;
  // The container decides which checks run and in which order, and so which note the player sees.
  // Only container 3 looks at the belt pouch, and it has no price check.
  switch (container) {
    case 1: case 2: passed = tradeClass() && price() && sameBatch() && activation(); break;
    case 3: passed = beltPouch() && tradeClass() && activation() && sameBatch(); break;
    default: passed = tradeClass() && activation() && price() && sameBatch(); break;
  }
  // A full pool must be caught here, since AddOwnOffer returns without a sign and the entry would
  // then be marked without being pooled.
  if (!passed || AuctionState::Of(AuctionModule::Get()).SellsHandle->PoolCount >= Wex_SellsHandle::kPoolSize) return;
  AuctionState::Of(AuctionModule::Get()).SellsHandle->AddOwnOffer(id, entry.Word, entry.ItemByte);
  entry.State = kPooledState;
}

void TWex_SellsSelectObjForm::CellDragEnd(const Wex_SellsItemImage& cell) {
  if (!AuctionState::Of(AuctionModule::Get()).SellsHandle) return;
  if (cell.Kind == Wex_SellsItemImage::kBagCell) {
    // Dragging a bag cell adds one entry and asks for no quantity.
    if (AuctionState::Of(AuctionModule::Get()).SellsHandle->PoolCount >= Wex_SellsHandle::kPoolSize) return;
    const int32_t entry = EntryOf(cell.Column, cell.Row);
    if (entry >= 0) AddToBatch(Tab, entry);
    return;
  }
  if (cell.Kind != Wex_SellsItemImage::kPoolCell) return;
  TSellsObjType& r =
      AuctionState::Of(AuctionModule::Get()).SellsHandle->Pool[static_cast<size_t>(cell.Column & 3)]
                                            [static_cast<size_t>(cell.Row % Wex_SellsHandle::kGroupSlots)];
  if (r.ItemId == 0) return;
  if (AuctionState::Of(AuctionModule::Get()).SellsHandle->PoolCount > 0) --AuctionState::Of(AuctionModule::Get()).SellsHandle->PoolCount;
  // The record r is a reference into the pool, so its fields must be used before the next line
  // empties it.
  ClearItemSellMark(r.ItemId, r.Word, r.ItemByte);
  r = TSellsObjType{};
}

void TWex_SellsSelectObjForm::AskPrice() {
  if (qm_MenuHandler) {
    // The modal hold is released and the window hidden first, so neither stands in the way of the
    // prompt.
    if (qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddHideForm(this);
  }
  AskText("请输入拍卖金额", 0, [](bool ok, int32_t price) {
    // A cancelled prompt comes here too, with ok false, and PriceAnswer then releases the pool.
    // The main window is made active again in either case.
    if (AuctionState::Of(AuctionModule::Get()).SellsHandle) AuctionState::Of(AuctionModule::Get()).SellsHandle->PriceAnswer(ok, price);
    if (AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm) AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm->Activate();
  });
}

// Empties the pool but leaves the window open, so a new batch can be started at once.
void TWex_SellsSelectObjForm::CancelClick() {
  if (AuctionState::Of(AuctionModule::Get()).SellsHandle) AuctionState::Of(AuctionModule::Get()).SellsHandle->ClearOwnOffers();
}

void TWex_SellsSelectObjForm::CloseClick() {
  // Released only if this window holds it, so another window's modal hold is left alone; the main
  // window then takes it over.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  if (AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm) AuctionState::Of(AuctionModule::Get()).Wex_SellsMainForm->Activate();
  // Items still pooled were not offered, so their marks are released on closing.
  if (AuctionState::Of(AuctionModule::Get()).SellsHandle) AuctionState::Of(AuctionModule::Get()).SellsHandle->ClearOwnOffers();
}
