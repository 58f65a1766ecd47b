/*
 * Draws a scrolled grid of item icons and tracks which entry the mouse rests on. Each Draw runs
 * HitTest and compares the result with HoverIndex: a change hides the popup and, on a new entry,
 * restarts the timer, while a long enough rest opens the description through KitHooks. A right
 * press reports the HoverIndex left by the last Draw instead of testing the mouse again. The owner
 * has to fill in the cell positions after SetLayout.
 */
#include "graphics/kits/b_itemgrid.h"

#include "base/qm_frameclock.h"
#include "graphics/kits/kit_hooks.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TB_ItemGrid::TB_ItemGrid(Tqm_GrBasic* owner) : Tqm_GrBasic(owner) {
  Visible = true;
  Enabled = true;
}

void TB_ItemGrid::SetLayout(uint8_t cols, uint8_t rows) {
  if (cols == 0 || rows == 0) Cells.clear();
  Cols = cols;
  Rows = rows;
  // Cells that remain keep their old positions; added ones have zero size until the owner places
  // them.
  Cells.resize(rows);
  for (auto& row : Cells) row.resize(cols);
  TopRow = 1;
}

void TB_ItemGrid::AddEntry(const TB_GridEntry& entry) { Entries.push_back(entry); }

void TB_ItemGrid::DeleteEntry(uint16_t index) {
  if (index < Entries.size()) Entries.erase(Entries.begin() + index);
}

void TB_ItemGrid::Clear() {
  Entries.clear();
  HoverStart = 0;
}

TB_GridEntry TB_ItemGrid::GetEntry(int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return Entries[static_cast<size_t>(index)];
}

int32_t TB_ItemGrid::HitTest() const {
  if (Entries.empty() || TopRow < 1) return -1;
  const TPoint origin = ParentOrigin();
  const int32_t base = (TopRow - 1) * Cols;
  for (int32_t r = 0; r < Rows && r < static_cast<int32_t>(Cells.size()); ++r)
    for (int32_t c = 0; c < Cols && c < static_cast<int32_t>(Cells[r].size()); ++c) {
      // Entries run row by row from the first visible one. With TopRow 3 and five columns the base
      // is 10, so row 1, column 2 holds entry 17.
      const int32_t k = r * Cols + base + c;
      // Later cells would have still higher indexes, so the first one past the end stops the
      // search.
      if (k >= Count()) return -1;
      const TB_GridCell& cell = Cells[r][c];
      const TRect rect{origin.X + cell.X, origin.Y + cell.Y, origin.X + cell.X + cell.Width,
                       origin.Y + cell.Y + cell.Height};
      if (qm_MenuHandler && PointInRect(rect, qm_MenuHandler->MouseX, qm_MenuHandler->MouseY)) return k;
    }
  return -1;
}

int32_t TB_ItemGrid::ItemAtMouse() const { return Enabled && !Entries.empty() ? HitTest() : -1; }

void TB_ItemGrid::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  const int32_t k = HitTest();
  // Hover state is left as it is when there is nothing to draw.
  if (Entries.empty() || Cols == 0 || Rows == 0 || TopRow == 0) return;
  if (k >= 0) handler.Hover = this;
  const TPoint origin = ParentOrigin();
  if (k < 0) {
    if (HoverIndex >= 0) {
      HoverIndex = -1;
      if (KitHooks.HideItemPopup) KitHooks.HideItemPopup();
      InfoShown = false;
    }
  } else if (k != HoverIndex) {
    HoverIndex = k;
    // Moving to another entry starts the rest time anew, even if a description was already open.
    HoverStart = qm_NowTime;
    InfoShown = false;
    if (KitHooks.HideItemPopup) KitHooks.HideItemPopup();
  } else if (!InfoShown && qm_NowTime - HoverStart > 2000) {
    // Turns the entry index back into a cell: entry 17 with TopRow 3 and five columns is local 7,
    // thus row 1, column 2.
    const int32_t local = k - (TopRow - 1) * Cols;
    const TB_GridCell& cell = Cells[local / Cols][local % Cols];
    const TB_GridEntry& e = Entries[static_cast<size_t>(k)];
    if (KitHooks.ShowItemInfo)
      KitHooks.ShowItemInfo(e.ItemId, e.ItemWord, e.ItemByte, origin.X + cell.X, origin.Y + cell.Y, -1);
    InfoShown = true;
  }
  const int32_t base = (TopRow - 1) * Cols;
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c) {
      const int32_t i = r * Cols + base + c;
      if (i >= Count()) return;
      const TB_GridCell& cell = Cells[r][c];
      WidgetCanvas().DrawItem(origin.X + cell.X, origin.Y + cell.Y, Entries[static_cast<size_t>(i)].ItemId, true);
    }
}

void TB_ItemGrid::Fire(const TIndexEvent& event) {
  if (Enabled && !Entries.empty() && HoverIndex >= 0 && event) event(HoverIndex);
}

void TB_ItemGrid::RightMouseDown(TShiftState, int32_t, int32_t) { Fire(OnClick); }
