/*
 * Draws one item cell that serves three different windows and routes its clicks. The home handle's
 * ItemCellMode decides at every call which list the cell reads, so one cell object can change its
 * meaning without being rebuilt. EntryIndex turns the grid place into a list index and Shown
 * fetches the item, giving an empty one when the window or entry is missing. Presses in mode 2
 * copy the entry into the home handle before a confirm window opens.
 */
#include "features/building/pelk_furnitureitemimage.h"

#include "base/qm_frameclock.h"
#include "features/building/building_state.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/zor_kdraw.h"
#include "features/items/items_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_noteform.h"

// The caller passes the pixel position apart from column and row, because the grids start at
// different places in their windows.
TPelk_FurnitureItemImage::TPelk_FurnitureItemImage(Tqm_GrBasic* parent, int32_t column, int32_t row, int32_t left,
                                                   int32_t top)
    : Tqm_Image(parent), Column(column), Row(row) {
  SetBounds(left, top, 36, 36);
  Enabled = true;
  Visible = true;
}

namespace {

// Without a home handle the cells behave as in mode 1, the furniture list.
uint8_t HomeCellMode() { return BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->ItemCellMode : 1; }

}  // namespace

int32_t TPelk_FurnitureItemImage::EntryIndex() const {
  // Only the furniture list scrolls and has four columns: first row 3, row 2, column 1 gives (3 +
  // 2) * 4 + 1 = 21. The two-column grids do not scroll, so row 5, column 1 is entry 11, the last
  // place of a full basket.
  if (HomeCellMode() == 1)
    return ((BuildingState::Of(BuildingModule::Get()).HomeAttForm ? BuildingState::Of(BuildingModule::Get()).HomeAttForm->FirstRow : 0) + Row) * 4 + Column;
  return Row * 2 + Column;
}

HomeCellItem TPelk_FurnitureItemImage::Shown() const {
  const int32_t k = EntryIndex();
  if (k < 0) return {};
  const size_t i = static_cast<size_t>(k);
  switch (HomeCellMode()) {
    case 1:
      if (!BuildingState::Of(BuildingModule::Get()).HomeAttForm || i >= BuildingState::Of(BuildingModule::Get()).HomeAttForm->Furniture.size()) return {};
      return BuildingState::Of(BuildingModule::Get()).HomeAttForm->Furniture[i];
    case 2: {
      if (!BuildingState::Of(BuildingModule::Get()).RegraterForm || i >= BuildingState::Of(BuildingModule::Get()).RegraterForm->Slots.size()) return {};
      const PurchaseWantSlot& s = BuildingState::Of(BuildingModule::Get()).RegraterForm->Slots[i];
      return {s.ItemId, 0, s.ItemByte, s.PriceValue};  // a wanted kind has no second word
    }
    case 3: {
      // Compared with BasketCount and not with the array's size, so places beyond the chosen goods
      // stay empty.
      if (!BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm || i >= BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm->BasketCount)
        return {};
      const StallBasketEntry& b = BuildingState::Of(BuildingModule::Get()).ChandleryBuyerForm->Basket[i];
      return {b.ItemId, b.Word, b.ItemByte, b.PriceValue};
    }
    default: return {};
  }
}

// A static lookup that gives 0 for an index outside the list or when the attribute window does not
// exist.
uint8_t TPelk_FurnitureItemImage::FurnitureKindOfEntry(int32_t index) {
  if (!BuildingState::Of(BuildingModule::Get()).HomeAttForm || index < 0 ||
      static_cast<size_t>(index) >= BuildingState::Of(BuildingModule::Get()).HomeAttForm->Furniture.size())
    return 0;
  return TPelk_homeAttForm::FurnitureKindOf(
      BuildingState::Of(BuildingModule::Get()).HomeAttForm->Furniture[static_cast<size_t>(index)].ItemId);
}

void TPelk_FurnitureItemImage::Paint() {
  // CellsCreated holds back painting until a window has declared its cells ready; the press
  // handlers test it too.
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle || !BuildingState::Of(BuildingModule::Get()).HomeHandle->CellsCreated) return;
  const HomeCellItem item = Shown();
  if (item.ItemId == 0) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, item.ItemId, true);
  ShownWord = item.Word;
  ShownValue = item.Value;
  // Checked on each paint, so the description comes up by itself once the mouse has rested for
  // kRestMs. Clearing Hovering and setting InfoShown makes it a single request per rest.
  if (Hovering && !InfoShown && MsSince(HoverStart) >= kRestMs) {
    Hovering = false;
    InfoShown = true;
    ItemsModule::Get().ShowItemInfo(item.ItemId, item.Word, item.ItemByte, o.X + Left, o.Y + Top,
                  static_cast<int32_t>(item.Value));
  }
}

void TPelk_FurnitureItemImage::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}

void TPelk_FurnitureItemImage::MouseEnter() {
  // Keeps the start time of a hover already running, so repeated enter calls do not postpone the
  // description.
  if (Hovering) return;
  Hovering = true;
  InfoShown = false;
  HoverStart = qm_NowTime;
}

void TPelk_FurnitureItemImage::MouseLeave() {
  Hovering = false;
  InfoShown = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

// Expects the home handle to exist; both callers test it first. The handle's fields are
// overwritten even for an empty slot, and the return value tells whether there is an item to
// confirm.
bool TPelk_FurnitureItemImage::TakeStallEntry() const {
  const int32_t k = EntryIndex();
  if (!BuildingState::Of(BuildingModule::Get()).RegraterForm || k < 0 ||
      static_cast<size_t>(k) >= BuildingState::Of(BuildingModule::Get()).RegraterForm->Slots.size())
    return false;
  const PurchaseWantSlot& s = BuildingState::Of(BuildingModule::Get()).RegraterForm->Slots[static_cast<size_t>(k)];
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  h.StallEntry = s.Position;
  h.SelectedPurchaseItem = s.ItemId;
  h.StallItemName = s.Name;
  h.StallQuantity = s.Quantity;
  h.StallTotal = s.Amount;
  return s.ItemId != 0;
}

void TPelk_FurnitureItemImage::MouseDown(TShiftState, int32_t, int32_t) {
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle || !BuildingState::Of(BuildingModule::Get()).HomeHandle->CellsCreated) return;
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  if (h.ItemCellMode == 1) {
    // Read before the window is closed below, because the lookup goes through that window's
    // furniture list.
    Kind = FurnitureKindOfEntry(EntryIndex());
    RequestHomeArrange(HomeSender(), Kind);
    if (BuildingState::Of(BuildingModule::Get()).HomeAttForm) BuildingState::Of(BuildingModule::Get()).HomeAttForm->Close();
    // Leaves at once, as closing the attribute window may take this cell with it.
    return;
  }
  // Basket cells, mode 3, stop here: a press on them does nothing.
  if (h.ItemCellMode != 2) return;
  // The two buttons split the roles: the left one is refused to the stall's keeper and the right
  // one to everybody else.
  if (h.IsOwnPlayer(h.StallKeeper())) return AddNote("你是收购摊主人 无法点选此栏位左键", 0);
  h.ConfirmMode = 3;
  if (TakeStallEntry()) OpenHomeConfirm(3);
}

void TPelk_FurnitureItemImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle || !BuildingState::Of(BuildingModule::Get()).HomeHandle->CellsCreated ||
      BuildingState::Of(BuildingModule::Get()).HomeHandle->ItemCellMode != 2)
    return;
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  if (!h.IsOwnPlayer(h.StallKeeper())) return AddNote("你不是收购摊主人 无法点选此栏位右键", 0);
  // Mode 4 asks the keeper's question and mode 3 the visitor's; both work on the same entry fields
  // filled by TakeStallEntry.
  h.ConfirmMode = 4;
  if (TakeStallEntry()) OpenHomeConfirm(4);
}
