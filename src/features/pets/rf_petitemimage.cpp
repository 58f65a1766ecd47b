/*
 * Shows one list entry per cell and passes mouse input on to the window that owns the list.
 * Painting runs from ListIndex, which turns the cell's place into an index, through ShownEntry,
 * which checks that index and copies the entry, to Paint, which draws it. The entry is looked up
 * again at each paint, so the cell follows scrolling and list changes without being told. Shop,
 * feed and trade windows are found through PetsState, the other kinds through the cell's parent.
 * Input is chosen by ActKind, while drawing and indexing go by ShowKind.
 */
#include "features/pets/rf_petitemimage.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petstoreform.h"
#include "features/pets/rf_pettradeform.h"
#include "features/pets/zor_petbankform.h"
#include "features/pets/zor_petlifeskillform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "ui/item_info_popup.h"
#include "world/item_trade_rules.h"
#include "world/qm_role.h"

namespace {

constexpr uint32_t kPetCellHoverMs = 400;

// The bag cell's container (the parent window's tab) and its first row.
bool PetCellBagView(const Tqm_GrBasic* parent, int32_t& tab, int32_t& top) {
  // The parent's real type decides where tab and first row come from. Tabs count from 1 and the
  // row arrays from 0; the clamp keeps the array access in range even for a tab outside 1 to 4,
  // while the tab itself is handed back unchanged for the caller to check.
  if (const auto* select = dynamic_cast<const Trf_ItemSelectForm*>(parent)) {
    tab = select->CurrentTab;
    top = select->TopRow[static_cast<size_t>(std::clamp(tab, 1, 4) - 1)];
    return true;
  }
  if (const auto* bank = dynamic_cast<const Tzor_PetBankForm*>(parent)) {
    tab = bank->CurrentTab;
    top = bank->FirstRow[static_cast<size_t>(std::clamp(tab, 1, 4) - 1)];
    return true;
  }
  return false;
}

Trf_PetItemImage::Entry PetCellEntryOf(const Rrf_ItemType& e) {
  return {e.ItemId, e.Word, e.Byte, static_cast<uint32_t>(e.Value)};
}

}  // namespace

Trf_PetItemImage::Trf_PetItemImage(Tqm_GrBasic* parent, uint8_t viewKind, int32_t column, int32_t row)
    : Tqm_HoverSlot(parent), Column(column), Row(row), ShowKind(viewKind), ActKind(viewKind) {
  SetVisible(true);
  Enabled = true;
}

// The index is not checked against the length of the list; ShownEntry does that before it reads. A
// window that is absent or of another type gives -1.
int32_t Trf_PetItemImage::ListIndex() const {
  switch (ShowKind) {
    case kShopView:
      return PetsState::Of(PetsModule::Get()).PetStoreForm ? PetsState::Of(PetsModule::Get()).PetStoreForm->Grid.IndexAt(Column, Row) : -1;
    case kFeedView:
      return PetsState::Of(PetsModule::Get()).PetForm ? PetsState::Of(PetsModule::Get()).PetForm->Grid.IndexAt(Column, Row) : -1;
    case kTradeView:
      return PetsState::Of(PetsModule::Get()).PetTradeForm ? PetsState::Of(PetsModule::Get()).PetTradeForm->Grid.IndexAt(Column, Row) : -1;
    case kBagView: {
      int32_t tab = 0, top = 0;
      // Bag rows are five slots wide: first row 2, cell row 1 and column 3 give (2 + 1) * 5 + 3 =
      // 18.
      return PetCellBagView(Parent, tab, top) ? (top + Row) * 5 + Column : -1;
    }
    case kChosenView:
      return dynamic_cast<const Trf_ItemSelectForm*>(Parent) ? Row * Trf_ItemSelectForm::kChosenColumns + Column : -1;
    case kPetBankView: {
      const auto* bank = dynamic_cast<const Tzor_PetBankForm*>(Parent);
      // This list runs down the columns, not along the rows. With 25 rows to a column, first row
      // 3, cell row 2 and column 1 give 25 + 3 + 2 = 30.
      return bank ? Column * Tzor_PetBankForm::kRows + bank->FirstPetRow + Row : -1;
    }
    case kErrandLeftView:
    case kErrandRightView: {
      const auto* errand = dynamic_cast<const Tzor_PetLifeSkillForm*>(Parent);
      if (!errand) return -1;
      // The two errand lists scroll independently, so each side has its own first row.
      const int32_t top = ShowKind == kErrandLeftView ? errand->FirstLeftRow : errand->FirstRightRow;
      return (top + Row) * Tzor_PetLifeSkillForm::kColumns + Column;
    }
    default:
      return -1;
  }
}

// Anything that cannot be shown comes back as an empty entry with id 0, which Paint takes as an
// empty cell. Each branch tests its window and the upper bound before it indexes the list;
// negative indexes are turned away here for all kinds.
Trf_PetItemImage::Entry Trf_PetItemImage::ShownEntry() const {
  const int32_t i = ListIndex();
  if (i < 0) return {};
  if (ShowKind == kShopView) {
    if (!PetsState::Of(PetsModule::Get()).PetStore || i >= PetsState::Of(PetsModule::Get()).PetStore->Count) return {};
    const PetStoreOffer& o = PetsState::Of(PetsModule::Get()).PetStore->Offers[static_cast<size_t>(i)];
    return {o.ItemId, o.Word, o.Byte, o.Price};
  }
  if (ShowKind == kFeedView) {
    if (!PetsState::Of(PetsModule::Get()).PetForm || i >= PetsState::Of(PetsModule::Get()).PetForm->FeedCount) return {};
    const PetItemRec& e = PetsState::Of(PetsModule::Get()).PetForm->FeedList[static_cast<size_t>(i)];
    return {e.ItemId, e.Word, e.Byte, e.Value};
  }
  if (ShowKind == kTradeView) {
    if (!PetsState::Of(PetsModule::Get()).PetTradeForm || i >= static_cast<int32_t>(PetsState::Of(PetsModule::Get()).PetTradeForm->ItemList.size()))
      return {};
    const Trf_PetTradeForm::ListedItem& e = PetsState::Of(PetsModule::Get()).PetTradeForm->ItemList[static_cast<size_t>(i)];
    // A pet keeps its index in the list and leaves its cell blank, so the entries after it do not
    // move up and WithdrawItem still gets the right index.
    if (Trf_PetTradeForm::IsPetKind(e.ItemId)) return {};
    return {e.ItemId, e.Word, e.Byte, 0};
  }
  if (ShowKind == kBagView) {
    int32_t tab = 0, top = 0;
    // The tab is tested here because PetCellBagView passes it on unclamped. The tests run left to
    // right, so ItemOfferable sees only a tab from 1 to 4 and a slot below the container's size.
    if (!qm_Role1 || !PetCellBagView(Parent, tab, top) || tab < 1 || tab > 4 || i >= Tqm_Role::kContainerSlots ||
        !ItemOfferable(tab, i))
      return {};
    const RoleItemRec& s = qm_Role1->Slot(tab, i);
    return {s.ItemId, s.Word, s.ItemByte, 0};
  }
  if (ShowKind == kChosenView) {
    const auto* select = dynamic_cast<const Trf_ItemSelectForm*>(Parent);
    if (!select || i >= Trf_ItemSelectForm::kChosenSlots) return {};
    const Trf_ItemSelectForm::Chosen& c = select->ChosenItems[static_cast<size_t>(i)];
    return {c.ItemId, c.Value, c.Byte, 0};
  }
  if (ShowKind == kPetBankView) {
    const auto* bank = dynamic_cast<const Tzor_PetBankForm*>(Parent);
    // Row and column are tested separately because a row past the end would still give a valid
    // index: with 25 rows, row 25 of column 0 is index 25, which is row 0 of column 1.
    if (!bank || Column < 0 || Column >= Tzor_PetBankForm::kColumns || bank->FirstPetRow + Row >= Tzor_PetBankForm::kRows)
      return {};
    return PetCellEntryOf(bank->Items[static_cast<size_t>(i)]);
  }
  if (ShowKind == kErrandLeftView || ShowKind == kErrandRightView) {
    const auto* errand = dynamic_cast<const Tzor_PetLifeSkillForm*>(Parent);
    if (!errand || errand->Mode > 4 || Column < 0 || Column >= Tzor_PetLifeSkillForm::kColumns) return {};
    // The chosen list is the same in each accepted mode, so it is settled before the mode picks
    // between the shop's and the pet's items.
    if (ShowKind == kErrandRightView)
      return i < Tzor_PetLifeSkillForm::kPetSlots ? PetCellEntryOf(errand->Chosen[static_cast<size_t>(i)]) : Entry{};
    if (errand->Mode == 0)
      return i < Tzor_PetLifeSkillForm::kShopSlots ? PetCellEntryOf(errand->ShopList[static_cast<size_t>(i)]) : Entry{};
    return i < Tzor_PetLifeSkillForm::kPetSlots ? PetCellEntryOf(errand->PetList[static_cast<size_t>(i)]) : Entry{};
  }
  return {};
}

// The range test relies on the draggable kinds having consecutive numbers, from kBagView to
// kErrandRightView; a new kind must be numbered with that in mind. MouseDown makes the same test
// on ActKind.
bool Trf_PetItemImage::Draggable() const { return ShowKind >= kBagView && ShowKind <= kErrandRightView; }

void Trf_PetItemImage::Paint() {
  // Returning before the lock below leaves the drag state and the carried Picture untouched while
  // a drag is under way.
  if (Dragging) return;
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const Entry e = ShownEntry();
  // The lock is set again at each paint and lifted only after an item has been drawn, so a slot
  // that has become empty does not keep the id of its former item.
  if (Draggable()) {
    // Only a cell that shows an item can be dragged; the drag carries its id.
    SetDragLocked(true);
    Picture = -1;
  }
  if (e.ItemId == 0) {
    // Hovering over an empty cell is dropped, so an item that appears there later does not open
    // its description at once.
    Hovering = 0;
    return;
  }
  WidgetCanvas().DrawItem(x, y, e.ItemId, true);
  if (Draggable()) {
    SetDragLocked(false);
    Picture = e.ItemId;
  }
  // The description is centred on the cell's own place in the window, not
  // on its place on the screen.
  if (Hovering && qm_NowTime - HoverSince > kPetCellHoverMs) {
    // Cleared before the popup opens, so that one rest of the mouse opens the description once and
    // not at each following paint.
    Hovering = 0;
    item_info_popup::Show(e.ItemId, e.Word, ShowKind == kShopView ? 0 : e.Byte, Left, Top,
                          Draggable() ? -1 : static_cast<int32_t>(e.Value));
  }
}

// Draggable kinds hand the press to the base class and give up the pending description. In the
// shop the press selects an offer; feed and trade cells ignore it, as they act on the right
// button.
void Trf_PetItemImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  if (ActKind >= kBagView && ActKind <= kErrandRightView) {
    Tqm_Image::MouseDown(shift, x, y);
    Hovering = 0;
    return;
  }
  if (ActKind != kShopView) return;
  const int32_t i = ListIndex();
  if (PetsState::Of(PetsModule::Get()).PetStoreForm && i >= 0) PetsState::Of(PetsModule::Get()).PetStoreForm->SelectOffer(i);
}

// Apart from the trade's early return, a right click on a cell of whatever kind ends the modal
// state, after the feed or trade action has run.
void Trf_PetItemImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (ActKind == kFeedView && PetsState::Of(PetsModule::Get()).PetForm) PetsState::Of(PetsModule::Get()).PetForm->UseItem(ListIndex());
  if (ActKind == kTradeView) {
    // A trade that may no longer change keeps its modal state.
    if (!PetsState::Of(PetsModule::Get()).PetTradeForm || !PetsState::Of(PetsModule::Get()).PetTradeForm->OwnConfirmation) return;
    PetsState::Of(PetsModule::Get()).PetTradeForm->WithdrawItem(ListIndex());
  }
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
}

// The bar starts with an empty range, so the caller has to set the real one when its list is
// known.
Tqm_ScrollBar* NewPetScrollBar(Tqm_GrBasic* parent, int32_t left, int32_t top, int32_t width, int32_t height,
                               const char* up, const char* down, const char* thumb, std::function<void()> onChange) {
  auto* bar = new Tqm_ScrollBar(parent);
  bar->UseWindowLook();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  bar->UpPicture = canvas.FindPicture(up);
  bar->DownPicture = canvas.FindPicture(down);
  bar->ThumbPicture = canvas.FindPicture(thumb);
  bar->SetBounds(left, top, width, height);
  // The track lies between the two arrows (28 pixels at each end).
  bar->TrackLength = std::max(height - 56, 0);
  bar->OnChange = std::move(onChange);
  bar->SetRange(0, 0, 0);
  bar->SetVisible(true);
  return bar;
}
