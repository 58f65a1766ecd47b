/*
 * Draws the headquarters work and store lists and the chest menu, and turns clicks into selections
 * and requests. The paged lists share DrawPage and take their page number from the owner window,
 * while the chest menu has no pages, so its ItemIndex is the item itself. A click in the work list
 * only records the row and resets the owner's mode; a later Draw passes the entry to the owner.
 * The chest menu acts during the click itself and then gives up its form.
 */
#include "features/building/mib_listboxes.h"

#include <algorithm>
#include <string>

#include "features/bank/bank_module.h"
#include "features/building/building_state.h"
#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/listbox_rows.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be local to this file.
const char* const kStoreListHeading = "物品名称        全部数量       剩余数量";

namespace {

constexpr uint16_t kPlain = 0xF800, kHoverText = 0x07E0, kHoverBack = 0xF800, kSelText = 0xFFE0, kSelBack = 0x001F,
                   kWhite = 0xFFFF;

int32_t Count(const Tqm_ListBox& list) { return static_cast<int32_t>(list.Items.size()); }

}  // namespace

namespace listbox_rows {

int64_t DrawPage(Tqm_ListBox& list, Tqm_MenuHandler& handler, int32_t page, int32_t pageSize, uint16_t plainColor,
                 bool selectedShown, int64_t emptyFrom) {
  const int32_t rows = PageRows(list.Items.size(), page, pageSize);
  for (int32_t r = 0; r < rows; ++r) {
    // The selected row is left for after the loop, so its colours are not painted over by a
    // neighbour. With selectedShown false it is drawn here like the others.
    if (selectedShown && r == list.ItemIndex) continue;
    const std::string& text = list.Items[static_cast<size_t>(PageEntry(page, pageSize, r))];
    const bool hovered = RowHovered(list, handler, r, text, 0);
    DrawRow(list, r, text, 0, hovered ? kHoverText : plainColor, hovered ? kHoverBack : 0, list.Width, true);
  }
  // ItemIndex can point past a short page: row 7 on a page of 3 rows highlights nothing and gives
  // -1.
  if (list.ItemIndex < 0 || list.ItemIndex >= rows) return -1;
  const int64_t selected = PageEntry(page, pageSize, list.ItemIndex);
  if (selectedShown) {
    const bool empty = emptyFrom >= 0 && selected >= emptyFrom;
    const std::string text = empty ? std::string() : list.Items[static_cast<size_t>(selected)];
    DrawRow(list, list.ItemIndex, text, 0, kSelText, kSelBack, list.Width, false);
  }
  return selected;
}

void WorkListClick(Tqm_ListBox& list, int32_t page, int32_t pageSize, uint8_t* ownerMode, int32_t x, int32_t y) {
  const int32_t rows = PageRows(list.Items.size(), page, pageSize);
  for (int32_t r = 0; r < rows; ++r) {
    const std::string& text = list.Items[static_cast<size_t>(PageEntry(page, pageSize, r))];
    // The first row hit wins. Mode 0 is below 2, which is what lets TMib_ListBox5::Draw hand the
    // new entry to the owner.
    if (RowClicked(list, r, text, 0, 20, x, y)) {
      list.ItemIndex = r;
      if (ownerMode) *ownerMode = 0;
      break;
    }
  }
  // After a miss this passes the previous ItemIndex, so a handler cannot take the call as proof of
  // a new choice.
  if (list.OnSelect) list.OnSelect(list.ItemIndex);
}

void DrawStoreHeading(const Tqm_ListBox& list) {
  const TPoint o = list.ParentOrigin();
  // On one line: the heading is a little wider than the list.
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t width = std::max(list.Width, canvas.TextWidth(0, kStoreListHeading, 0) + 8);
  // The heading sits above the rows: with a RowHeight of 20 it starts 10 above the list's top.
  canvas.DrawText(0, o.X + list.Left, o.Y + list.Top + list.RowHeight - 30, 0, kSelText, 0, width, list.RowHeight,
                  kStoreListHeading, true);
}

}  // namespace listbox_rows

using namespace listbox_rows;

// ---- the headquarters work list ---------------------------------------------------

void TMib_ListBox5::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  TMib_ZoneWorkForm* owner = BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.get();
  const int64_t selected = DrawPage(*this, handler, owner ? owner->Page : 0, kPageSize, kPlain, true, -1);
  // The choice is made while drawing and repeats on each Draw as long as the mode is below 2. The
  // upper bound keeps the cast to 16 bits from turning a large entry into a different one.
  if (owner && ItemIndex != -1 && owner->Mode < 2 && selected >= 0 && selected <= 0xFFFF)
    owner->ChooseEntry(static_cast<uint16_t>(selected));
  HoverIfInside(handler, ShiftedRect(*this, 0, 10));
}

void TMib_ListBox5::MouseDown(TShiftState /*shift*/, int32_t x, int32_t y) {
  TMib_ZoneWorkForm* owner = BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.get();
  WorkListClick(*this, owner ? owner->Page : 0, kPageSize, owner ? &owner->Mode : nullptr, x, y);
}

// ---- the headquarters store list ----------------------------------------------------

void TMib_ListBox6::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  DrawStoreHeading(*this);
  // Without a store window the first argument falls back to page 0. No row is singled out as
  // selected, since this list has no click handling of its own.
  DrawPage(*this, handler, BuildingState::Of(BuildingModule::Get()).ZoneStoreForm ? BuildingState::Of(BuildingModule::Get()).ZoneStoreForm->Page : 0,
           kPageSize, kWhite, false, -1);
  // Never the widget under the mouse, so never clicked.
}

// ---- the chest menu -------------------------------------------------------------------

void TMib_ListBox7::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  for (int32_t r = 0; r < Count(*this); ++r) {
    if (r == ItemIndex) continue;
    const std::string& text = Items[static_cast<size_t>(r)];
    const bool hovered = RowHovered(*this, handler, r, text, 0);
    DrawRow(*this, r, text, 0, hovered ? kHoverText : kPlain, hovered ? kWhite : 0, Width, true);
  }
  if (ItemIndex >= 0 && ItemIndex < Count(*this))
    DrawRow(*this, ItemIndex, Items[static_cast<size_t>(ItemIndex)], 0, kSelText, kSelBack, Width, false);
  HoverIfInside(handler, ShiftedRect(*this, 0, 10));
}

void TMib_ListBox7::MouseDown(TShiftState /*shift*/, int32_t x, int32_t y) {
  int32_t hit = -1;
  for (int32_t r = 0; r < Count(*this); ++r) {
    if (RowClicked(*this, r, Items[static_cast<size_t>(r)], 0, 20, x, y)) {
      hit = r;
      break;
    }
  }
  if (hit >= 0) {
    ItemIndex = hit;
    if (hit == 0) {
      // One bank window at a time: an open one is shown again.
      BankModule::Get().ShowDeposit();
    } else if (hit == 1) {
      // ClickZoneBuilding sets ChestFlag to 1 for a locked cabinet and 0 for an unlocked one. The
      // view is given its length because a flag of 0 would otherwise read as an empty C string.
      const char flag = KDraw && KDraw->ChestFlag ? 1 : 0;
      if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 10, 0, std::string_view(&flag, 1));
    }
  }
  // Runs after a miss as well, with the ItemIndex from before the click.
  if (OnSelect) OnSelect(ItemIndex);
  // The menu closes after any click inside its list.
  if (BuildingState::Of(BuildingModule::Get()).BoxSelectMenu) {
    if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(BuildingState::Of(BuildingModule::Get()).BoxSelectMenu.get());
    // release empties the pointer without running the form's destructor, so the form is not
    // destroyed in the middle of its own list's click.
    BuildingState::Of(BuildingModule::Get()).BoxSelectMenu.release();
  }
}
