/*
 * Moves items between the role and the belt bag by way of a selection. OpenBeltBag checks the
 * role, replaces an open window and calls Fill; picks, drops and CancelSelection then work on the
 * two grids, and Confirm sends the request. The constructor loads the grids and binds their events
 * by Mode. Storing is limited by places, counted from BagKeys plus the selected cells; taking out
 * is limited by the carried count and by PickedWeight on top of the role's load.
 */
#include "features/bank/drel_superpili.h"

#include <algorithm>
#include <cstdio>

#include "features/bank/bank_state.h"
#include "gamedata/item_table.h"
#include "gamedata/storage_sort.h"
#include "graphics/kits/pya_util.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/itemactions.h"
#include "ui/qm_noteform.h"
#include "ui/role_bag.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kBeltBagItem = 58276;
constexpr uint16_t kSuperPiLiPouch = 40943;

// An id whose table index is 0 weighs 0. The result is the weight in the item's record, with no
// stack count in it.
int32_t SuperPiLiWeight(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Weight() : 0;
}

TDrel_Grid* SuperPiLiGrid(TDrel_SuperPiLi* owner, int32_t left, uint8_t gridOwner, bool roleBag) {
  auto* grid = new TDrel_Grid(owner);
  grid->SetBounds(left, 118, 185, 202);
  grid->SetPicture("market03");
  if (roleBag) {
    grid->Setup(0, 0, 0, gridOwner);
    grid->LoadFromRole(OwnRoleBag());
  } else {
    grid->Setup(5, 5, 1, gridOwner);
    for (Tqm_TabButton* tab : grid->TabButtons) tab->SetVisible(false);
  }
  return grid;
}

void RemakeSuperPiLiScrollBar(TDrel_Grid* grid) {
  if (grid->ScrollBar) return;
  grid->CreateScrollBar(TRect{205, 0, 27, 168}, "scr002", TRect{209, 5, 18, 20}, "scr003", TRect{209, 144, 18, 20},
                        "scr001", TRect{206, 27, 24, 20}, 168, 5);
}

// Reads only the first page, the one the selection is put on, and skips empty cells. The result is
// a copy, so a caller may change the grid while walking it.
std::vector<ItemEntry> SelectedEntries(TDrel_Grid* grid) {
  std::vector<ItemEntry> entries;
  if (grid->Cells.empty()) return entries;
  for (const GridCell& c : grid->Cells[0])
    if (c.ItemId != 0) entries.push_back({c.ItemId, c.Count, c.Kind});
  return entries;
}

}  // namespace

TDrel_SuperPiLi::TDrel_SuperPiLi(uint8_t mode) : Mode(mode) {
  SetBounds(170, 80, 520, 361);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("cwugon3");
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(175, 300, 48, 20);
  OkButton->Picture = canvas.FindPicture("yes001");
  OkButton->OnMouseDown = [this] { Confirm(); };
  SecondButton = new Tqm_Button(this);
  SecondButton->SetBounds(300, 300, 48, 20);
  SecondButton->Picture = canvas.FindPicture("yes002");
  SecondButton->OnMouseDown = [this] { CancelSelection(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(490, 15, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
  const bool store = Mode == kStore;
  LeftGrid = SuperPiLiGrid(this, 23, 1, store);
  RightGrid = SuperPiLiGrid(this, 264, 2, false);
  if (store) {
    LeftGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
      PickToStore(id, count, kind, index);
    };
    LeftGrid->OnDropCheck = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
      return DropOnRole();
    };
    RightGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
      UnpickStored(id, count, kind, index);
    };
    RightGrid->OnDropCheck = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t, const std::string&) {
      // The activation test comes first: DropOnSelection already changes FreeSpace, which a
      // refused item must leave as it was.
      return DropNotActivated(id, count, kind) && DropOnSelection(id);
    };
  } else {
    LeftGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
      PickToTakeOut(id, count, kind, index);
    };
    RightGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t index, int32_t) {
      UnpickTakeOut(id, count, kind, index);
    };
    RightGrid->OnDropCheck = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
      return DropOnTakeOut(id);
    };
    RemakeSuperPiLiScrollBar(LeftGrid);
  }
  RemakeSuperPiLiScrollBar(RightGrid);
  if (qm_Role1) qm_Role1->GetLoad();
  SortButton = new Tqm_Button(this);
  SortButton->SetBounds(236, 100, 12, 12);
  SortButton->Picture = canvas.FindPicture("scr009");
  SortButton->Caption = "s";
  // Every page of the left grid is sorted by item id, the empty cells and
  // the cells whose sixth byte (the state byte, Flag) is 17, an item in
  // use, going towards the end.
  SortButton->OnMouseDown = [this] {
    for (size_t tab = 0; tab < LeftGrid->Cells.size(); ++tab) {
      const size_t count = tab < LeftGrid->CellCounts.size() ? LeftGrid->CellCounts[tab] : 0;
      SortStoragePage(LeftGrid->Cells[tab], count, [](const GridCell& c) { return c.ItemId; },
                      [](const GridCell& c) { return c.Flag; });
    }
  };
}

// The ids 58404 to 58406 are let through before the class test, so they may be stored whatever
// their class. An id with table index 0 counts as class 0 and is storable too, unless it is the
// pouch id. The class is byte 176 of the item record.
bool TDrel_SuperPiLi::IsUnstorable(uint16_t itemId) {
  if (itemId >= 58404 && itemId <= 58406) return false;
  if (itemId == kSuperPiLiPouch) return true;
  const uint8_t itemClass = gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).U8(176) : 0;
  return itemClass == 4 || itemClass == 8 || itemClass == 12;
}

// Appends to BagKeys without clearing it, so it must run once on a new window; a second call would
// count the entries twice.
void TDrel_SuperPiLi::Fill(const std::vector<BagEntry>& entries) {
  for (const BagEntry& e : entries) {
    char key[16];
    // Each number is padded to its type's widest value, so a key is 13 characters and fits the
    // buffer: id 58404, count 3, byte 7 gives 5840400003007.
    std::snprintf(key, sizeof key, "%.5d%.5d%.3d", e.ItemId, e.Count, e.Byte);
    BagKeys.emplace_back(key);
    if (Mode == kTakeOut) LeftGrid->PutItem(1, e.ItemId, e.Count, e.Byte, 0);
  }
  // More than 100 entries show 0 free, not a negative number.
  FreeSpace = std::max(0, kBagPlaces - BagCount());
  Visible = true;
  RaiseServiceWindow(this, this);
}

// Counts cells, not pieces: a stack of 20 takes one place.
int32_t TDrel_SuperPiLi::SelectedCount() const {
  if (RightGrid->Cells.empty()) return 0;
  return static_cast<int32_t>(std::count_if(RightGrid->Cells[0].begin(), RightGrid->Cells[0].end(),
                                            [](const GridCell& c) { return c.ItemId != 0; }));
}

void TDrel_SuperPiLi::UpdateFreeSpace() { FreeSpace = kBagPlaces - BagCount() - SelectedCount(); }

// Both the bag's entries and the cells already selected use up places: with 97 stored and 3
// selected the next item is refused.
bool TDrel_SuperPiLi::StoreAllowed(uint16_t id) {
  if (BagCount() + SelectedCount() >= kBagPlaces) {
    AddNote("数量过多", 0);
    return false;
  }
  if (IsUnstorable(id)) {
    AddNote("此物品不可存放", 0);
    return false;
  }
  return true;
}

void TDrel_SuperPiLi::PickToStore(uint16_t id, uint16_t count, uint8_t kind, int32_t index) {
  if (id == 0 || !StoreAllowed(id) || ItemAlreadyActivated(id, count, kind)) return;
  LeftGrid->RemoveItem(id, count, kind, LeftGrid->Value + 1, index);
  RightGrid->AddItemToTab(1, id, count, kind, 1);
  // Counted after the move, so the item just picked is included: 40 stored and 5 selected leave
  // 55.
  UpdateFreeSpace();
}

void TDrel_SuperPiLi::UnpickStored(uint16_t id, uint16_t count, uint8_t kind, int32_t index) {
  if (id == 0) return;
  RightGrid->RemoveItem(id, count, kind, 1, index);
  LeftGrid->AddItem(id, count, kind, 0, 1);
  UpdateFreeSpace();
}

bool TDrel_SuperPiLi::DropOnSelection(uint16_t id) {
  if (!StoreAllowed(id)) return false;
  // The dropped item is not in the selection yet, so one place is taken off ahead: 40 stored and 5
  // selected give 54.
  FreeSpace = kBagPlaces - 1 - BagCount() - SelectedCount();
  return true;
}

bool TDrel_SuperPiLi::DropNotActivated(uint16_t id, uint16_t count, uint8_t kind) {
  return !ItemAlreadyActivated(id, count, kind);
}

bool TDrel_SuperPiLi::DropOnRole() {
  FreeSpace = kBagPlaces - 1 - BagCount() - SelectedCount();
  return true;
}

// The weight is added before the tests, so each refusal must take it off again. With a maximum
// load of 1000, a load of 900 and 80 picked, an item of 30 makes 1010: it is refused and
// PickedWeight returns to 80.
void TDrel_SuperPiLi::PickToTakeOut(uint16_t id, uint16_t count, uint8_t kind, int32_t index) {
  if (id == 0 || !qm_Role1) return;
  const int32_t weight = SuperPiLiWeight(id);
  PickedWeight += weight;
  // The sum is made in 64 bits so that adding the two weights can't overflow. Reaching the maximum
  // exactly is still allowed.
  if (static_cast<int64_t>(qm_Role1->GetMaxLoad()) < static_cast<int64_t>(qm_Role1->GetLoad()) + PickedWeight) {
    AddNote("身上负重已满", 0);
    PickedWeight -= weight;
    return;
  }
  if (qm_Role1->CountCarriedItems(false) + SelectedCount() >= kMostCarried) {
    AddNote("空间不足", 0);
    PickedWeight -= weight;
    return;
  }
  LeftGrid->RemoveItem(id, count, kind, 1, index);
  RightGrid->AddItemToTab(1, id, count, kind, 1);
}

void TDrel_SuperPiLi::UnpickTakeOut(uint16_t id, uint16_t count, uint8_t kind, int32_t index) {
  if (id == 0) return;
  RightGrid->RemoveItem(id, count, kind, 1, index);
  LeftGrid->AddItemToTab(1, id, count, kind, 1);
  // The item put back no longer weighs on the role.
  PickedWeight = std::max(0, PickedWeight - SuperPiLiWeight(id));
}

// Unlike a click, a drop adds its weight to PickedWeight only once both tests have passed, so a
// refusal has nothing to undo.
bool TDrel_SuperPiLi::DropOnTakeOut(uint16_t id) {
  if (!qm_Role1) return false;
  const int32_t weight = SuperPiLiWeight(id);
  if (static_cast<int64_t>(qm_Role1->GetMaxLoad()) <
      static_cast<int64_t>(qm_Role1->GetLoad()) + PickedWeight + weight) {
    AddNote("负重不足", 0);
    return false;
  }
  if (qm_Role1->CountCarriedItems(true) + SelectedCount() + 1 > kMostCarried) {
    AddNote("空间不足", 0);
    return false;
  }
  PickedWeight += weight;
  return true;
}

void TDrel_SuperPiLi::Confirm() {
  const std::vector<ItemEntry> entries = SelectedEntries(RightGrid);
  if (!entries.empty() && qm_MsgSender) {
    if (Mode == kStore) {
      SendBeltBagStore(*qm_MsgSender, entries);
    } else {
      SendBeltBagTakeOut(*qm_MsgSender, entries);
      // LeftGrid now holds what stays in the bag, so the mark becomes 0 when every item was picked
      // and 1 when something remains.
      if (qm_Role1) qm_Role1->BeltBagMark = SelectedEntries(LeftGrid).empty() ? 0 : 1;
    }
  }
  Close();
}

void TDrel_SuperPiLi::CancelSelection() {
  // The loop runs over a copy of the selection, since RemoveItem changes the cells being read.
  for (const ItemEntry& e : SelectedEntries(RightGrid)) {
    RightGrid->RemoveItem(e.Id, e.Word, e.Byte, 1, -1);
    if (Mode == kStore) LeftGrid->AddItem(e.Id, e.Word, e.Byte, 0, 1);
    else LeftGrid->AddItemToTab(1, e.Id, e.Word, e.Byte, 1);
  }
  PickedWeight = 0;
  // Only store mode paints FreeSpace; with the selection emptied it becomes 100 less the stored
  // entries.
  if (Mode == kStore) UpdateFreeSpace();
}

void TDrel_SuperPiLi::Close() {
  if (BankState::Of(BankModule::Get()).DrelSuperPiLi.get() == this)
    CloseServiceWindow(BankState::Of(BankModule::Get()).DrelSuperPiLi);
  else ReleaseServiceWindow(this);
}

void TDrel_SuperPiLi::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  PaintGrids(*this);
  if (Mode == kStore) {
    canvas.DrawText(2, Left + 330, Top + 50, 0, 0, 0x001F, 200, 24, "存放物品", true);
    canvas.DrawText(0, Left + 330, Top + 101, 0, 0x0841, 0, 200, 18, "剩余空间：" + std::to_string(FreeSpace), true);
  } else {
    canvas.DrawText(2, Left + 106, Top + 50, 0, 0, 0x001F, 200, 24, "百纳袋", true);
    canvas.DrawText(2, Left + 330, Top + 50, 0, 0, 0x001F, 200, 24, "取出物品", true);
  }
}

void TDrel_SuperPiLi::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void OpenBeltBag(uint8_t mode, const std::vector<TDrel_SuperPiLi::BagEntry>& entries) {
  if (!qm_Role1 || !qm_Role1->CompareItemCount(kBeltBagItem, 0, 1)) return;
  if (mode != TDrel_SuperPiLi::kStore && mode != TDrel_SuperPiLi::kTakeOut) return;
  if (mode == TDrel_SuperPiLi::kTakeOut) {
    if (qm_Role1->GetMaxLoad() < qm_Role1->GetLoad()) {
      AddNote("身上负重已满", 0);
      return;
    }
    if (qm_Role1->CountCarriedItems(false) >= TDrel_SuperPiLi::kMostCarried) {
      AddNote("空间不足", 0);
      return;
    }
  }
  // The refusals above come before the old window is closed, so a refused opening leaves it as it
  // was.
  if (BankState::Of(BankModule::Get()).DrelSuperPiLi) CloseServiceWindow(BankState::Of(BankModule::Get()).DrelSuperPiLi);
  // The mode goes to the constructor because the grids and their events depend on it; Fill puts
  // items into the LeftGrid made there and so comes last.
  BankState::Of(BankModule::Get()).DrelSuperPiLi.reset(new TDrel_SuperPiLi(mode));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(BankState::Of(BankModule::Get()).DrelSuperPiLi.get());
  BankState::Of(BankModule::Get()).DrelSuperPiLi->Fill(entries);
}
