/*
 * Works out which entries fall on a page and where a row's text is drawn, hovered and clicked.
 * Nothing is stored: callers pass the list, the row and its text.
 */
#include "graphics/widgets/listbox_rows.h"

#include <algorithm>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace listbox_rows {

// Page 2 of 23 entries with 10 per page starts at 20 and holds 3; page 3 starts past the end and
// holds 0.
int32_t PageRows(size_t count, int32_t page, int32_t pageSize) {
  const int64_t first = static_cast<int64_t>(page) * pageSize;
  if (first < 0 || first >= static_cast<int64_t>(count)) return 0;
  return static_cast<int32_t>(std::min<int64_t>(pageSize, static_cast<int64_t>(count) - first));
}

int64_t PageEntry(int32_t page, int32_t pageSize, int32_t r) { return static_cast<int64_t>(page) * pageSize + r; }

void DrawRow(const Tqm_ListBox& list, int32_t r, const std::string& text, int32_t d, uint16_t textColor,
             uint16_t backColor, int32_t wrapWidth, bool transparent) {
  const TRect rect = list.RowTextRect(r, text, d, list.RowHeight);
  WidgetCanvas().DrawText(0, rect.Left, rect.Top, 0, textColor, backColor, wrapWidth, list.RowHeight, text,
                          transparent);
}

// Tests the same rectangle DrawRow places the text by, so d has to match.
bool RowHovered(const Tqm_ListBox& list, const Tqm_MenuHandler& handler, int32_t r, const std::string& text,
                int32_t d) {
  return PointInRect(list.RowTextRect(r, text, d, list.RowHeight), handler.MouseX, handler.MouseY);
}

// The width counts bytes, so a two-byte character takes two columns: with from 0, to 4, 6 bytes
// and CharWidth 8 the span is 52 wide.
bool RowClicked(const Tqm_ListBox& list, int32_t r, const std::string& text, int32_t from, int32_t to, int32_t x,
                int32_t y) {
  const TPoint o = list.ParentOrigin();
  const int32_t top = o.Y + list.Top + 10 + r * list.RowHeight;
  const TRect span{o.X + list.Left + from, top,
                   o.X + list.Left + to + static_cast<int32_t>(text.size()) * list.CharWidth, top + list.RowHeight};
  return PointInRect(span, x, y);
}

TRect ShiftedRect(const Tqm_ListBox& list, int32_t dx, int32_t dy) {
  TRect r = list.ScreenRect();
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
  return r;
}

}  // namespace listbox_rows
