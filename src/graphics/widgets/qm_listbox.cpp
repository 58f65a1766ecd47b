/*
 * Shows a column of text rows, highlights the one under the mouse and lets a click select one.
 * Draw and MouseDown both get their row rectangles from RowTextRect with the same indent and row
 * height, which is what makes a click land on the row that is seen; change them together.
 * ItemIndex carries the selection between them, with -1 for none.
 */
#include "graphics/widgets/qm_listbox.h"

#include "base/qm_textutil.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

}  // namespace

// A kind other than 0, 1 or 2 leaves both outputs as they were.
void Tqm_ListBox::SizesOf(uint8_t kind, int32_t& charWidth, int32_t& rowHeight) {
  if (kind == 0) {
    charWidth = 8;
    rowHeight = 15;
  } else if (kind == 1) {
    charWidth = 10;
    rowHeight = 19;
  } else if (kind == 2) {
    charWidth = 12;
    rowHeight = 24;
  }
}

void Tqm_ListBox::GrowFor(Tqm_GrBasic& w, uint8_t autoSize, int32_t rowHeight, int32_t charWidth,
                          const std::string& text) {
  if (!autoSize) return;
  w.Height += rowHeight + 5;
  // The 16 is added to the text's width: a TextLen of 10 at 8 pixels asks for 96. Width only grows
  // here, so the longest text decides it.
  const int32_t width = TextLen(text) * charWidth + 16;
  if (width > w.Width) w.Width = width;
}

Tqm_ListBox::Tqm_ListBox(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Tqm_GrBasic::SetBounds(0, 0, 50, 50);
  SizesOf(0, CharWidth, RowHeight);
}

void Tqm_ListBox::SetFontSize(uint8_t kind) {
  FontSizeKind = kind;
  SizesOf(kind, CharWidth, RowHeight);
}

void Tqm_ListBox::Clear() {
  Items.clear();
  ItemIndex = -1;
}

void Tqm_ListBox::AddItem(const std::string& text) {
  Items.push_back(text);
  GrowFor(*this, AutoSize, RowHeight, CharWidth, text);
}

TRect Tqm_ListBox::RowTextRect(int32_t r, const std::string& text, int32_t d, int32_t s) const {
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left + d;
  // Rows start 10 pixels below the top: with s at 15, row 2 covers offsets 40 to 54. The rectangle
  // is only as wide as the text, so the space to its right does not react to the mouse.
  const int32_t y = o.Y + Top + 10 + r * s;
  return TRect{x, y, x + TextLen(text) * CharWidth, y + s};
}

void Tqm_ListBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const TRect box = ScreenRect();
  canvas.FillRect(box, 0x07E0);
  for (int32_t i = 0; i < static_cast<int32_t>(Items.size()); ++i) {
    // The selected row is left for last and drawn with its own colours and an opaque background.
    if (i == ItemIndex) continue;
    const TRect r = RowTextRect(i, Items[i], 20, RowHeight);
    const bool hovered = PointInRect(r, handler.MouseX, handler.MouseY);
    canvas.DrawText(0, r.Left, r.Top, 0, hovered ? 0x07E0 : 0xF800, hovered ? 0xF800 : 0x0000, Width, RowHeight,
                    Items[i], true);
  }
  if (ItemIndex >= 0 && ItemIndex < static_cast<int32_t>(Items.size())) {
    const TRect r = RowTextRect(ItemIndex, Items[ItemIndex], 20, RowHeight);
    canvas.DrawText(0, r.Left, r.Top, 0, 0xFFE0, 0x001F, Width, RowHeight, Items[ItemIndex], false);
  }
  HoverIfInside(handler, box);
}

void Tqm_ListBox::MouseDown(TShiftState /*shift*/, int32_t x, int32_t y) {
  for (int32_t i = 0; i < static_cast<int32_t>(Items.size()); ++i) {
    if (PointInRect(RowTextRect(i, Items[i], 20, RowHeight), x, y)) {
      ItemIndex = i;
      break;
    }
  }
  // Fires on a miss too, with the selection unchanged, so a handler must accept -1, as after
  // Clear.
  if (OnSelect) OnSelect(ItemIndex);
}
