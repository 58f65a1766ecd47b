// Row helpers shared by the list boxes made for single feature windows:
// paging through the owner's current page, drawing one row, and the click
// span of a row.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_listbox.h"

namespace listbox_rows {

// The number of rows of the page that hold an entry (0 to pageSize).
int32_t PageRows(size_t count, int32_t page, int32_t pageSize);
// The entry shown in row r of the page.
int64_t PageEntry(int32_t page, int32_t pageSize, int32_t r);
// Draws a row's text at its place (text offset d) in plain mode.
void DrawRow(const Tqm_ListBox& list, int32_t r, const std::string& text, int32_t d, uint16_t textColor,
             uint16_t backColor, int32_t wrapWidth, bool transparent);
// Whether the mouse point of the handler lies on the row's text.
bool RowHovered(const Tqm_ListBox& list, const Tqm_MenuHandler& handler, int32_t r, const std::string& text,
                int32_t d);
// Whether (x, y) lies in the row's click span: from the list's left plus
// from, to the list's left plus to plus the text's width.
bool RowClicked(const Tqm_ListBox& list, int32_t r, const std::string& text, int32_t from, int32_t to, int32_t x,
                int32_t y);
// The list's rectangle on the screen moved by (dx, dy).
TRect ShiftedRect(const Tqm_ListBox& list, int32_t dx, int32_t dy);

}  // namespace listbox_rows
