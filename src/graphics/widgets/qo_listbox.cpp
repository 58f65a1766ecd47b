/*
 * A list that finds its row from the point in QoHandle, remembers the hovered and the selected
 * one, and draws its rows with the hovered one in other colours.
 */
#include "graphics/widgets/qo_listbox.h"

#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qo_handle.h"

void TQo_ListBox::Show() {
  Visible = 1;
  HoverIndex = -1;
  SelectedIndex = -1;
}

void TQo_ListBox::SetBounds(int32_t left, int32_t top, int32_t /*sourceX*/, int32_t /*sourceY*/, int32_t width,
                            int32_t height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

bool TQo_ListBox::HitTest() const {
  const int32_t x = QoHandle.X, y = QoHandle.Y;
  return Left < x && x < Left + Width && Top < y && y < Top + Height;
}

int32_t TQo_ListBox::ItemAt() const {
  const int32_t x = QoHandle.X, y = QoHandle.Y;
  for (int32_t r = 0; r < Rows(); ++r) {
    // Both edges are excluded: with Top 100 and rows of 18, row 0 ends at 112 and row 1 covers 114
    // to 130, so 113 hits no row.
    if (Left < x && x < Left + Width && Top + r * RowHeight - 5 < y && y < Top + (r + 1) * RowHeight - 5) return r;
  }
  return -1;
}

bool TQo_ListBox::MouseDown() {
  if (!HitTest()) return false;
  // A press inside the rectangle but on no row clears the earlier selection.
  SelectedIndex = ItemAt();
  return SelectedIndex != -1;
}

void TQo_ListBox::MouseMove() {
  if (!Visible) return;
  HoverIndex = HitTest() ? ItemAt() : -1;
}

void TQo_ListBox::FitItems() {
  // A width of 80 gives 9 bytes; below 8 the result is negative and the rows stay as they are.
  const int32_t n = Width / 8 - 1;
  if (n < 0) return;
  for (int32_t r = 0; r < Rows(); ++r) Items[r].resize(static_cast<size_t>(n), ' ');
}

void TQo_ListBox::Draw() {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t r = 0; r < Rows(); ++r) {
    const bool hovered = r == HoverIndex;
    canvas.DrawText(0, Left, Top + r * RowHeight, 0, hovered ? HoverTextColor : NormalColor,
                    hovered ? HoverBackColor : 0, Width, RowHeight, Items[r], true);
  }
}
