#include "ui/mib_listbox.h"

#include <span>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_listbox.h"
#include "protocol/requests/item.h"

TMib_ListBox::TMib_ListBox(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Width = 20;
  Height = 20;
  SetFontSize(0);
}

void TMib_ListBox::Clear() {
  Items.clear();
  Marks.clear();
  ItemIndex = -1;
}

void TMib_ListBox::SetFontSize(uint8_t kind) {
  FontSizeKind = kind;
  Tqm_ListBox::SizesOf(kind, CharWidth, RowHeight);
}

void TMib_ListBox::AddItem(const std::string& text) {
  Items.push_back(text);
  Tqm_ListBox::GrowFor(*this, AutoSize, RowHeight, CharWidth, text);
}

void TMib_ListBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const TPoint o = ParentOrigin();
  const int32_t count = static_cast<int32_t>(Items.size());
  for (int32_t i = TopIndex; i < TopIndex + VisibleRows && i < count; ++i) {
    const int32_t y = o.Y + Top + 10 + (i - TopIndex) * RowHeight;
    if (i != ItemIndex) canvas.DrawText(0, o.X + Left + 20, y, 0, 0xF800, 0, Width, RowHeight, Items[i], true);
    const bool clear = i < static_cast<int32_t>(Marks.size()) && Marks[i] == "0";
    canvas.DrawText(0, o.X + Left + 5, y, 0, 0xF800, 0, Width, RowHeight, clear ? "_" : "X", true);
  }
  if (ItemIndex >= TopIndex && ItemIndex < TopIndex + VisibleRows && ItemIndex < count) {
    const int32_t y = o.Y + Top + 10 + (ItemIndex - TopIndex) * RowHeight;
    canvas.DrawText(0, o.X + Left + 20, y, 0, 0xFFE0, 0x001F, Width, RowHeight, Items[ItemIndex], false);
  }
  HoverIfInside(handler, ScreenRect());
}

void TMib_ListBox::MouseDown(TShiftState /*shift*/, int32_t x, int32_t y) {
  const TPoint o = ParentOrigin();
  const int32_t count = static_cast<int32_t>(Items.size());
  for (int32_t i = TopIndex; i < TopIndex + VisibleRows && i < count; ++i) {
    const int32_t top = o.Y + Top + 10 + (i - TopIndex) * RowHeight;
    const TRect text{o.X + Left + 40, top, o.X + Left + 20 + static_cast<int32_t>(Items[i].size()) * CharWidth, top + RowHeight};
    if (PointInRect(text, x, y)) {
      ItemIndex = i;
      // The request carries the row in one byte: a row above 255 sends nothing.
      if (i <= 255 && qm_MsgSender) {
        const uint8_t row = static_cast<uint8_t>(i);
        SendMailRead(*qm_MsgSender, std::span<const uint8_t>(&row, 1));
      }
      return;
    }
    const TRect mark{o.X + Left, top, o.X + Left + 20, top + RowHeight};
    if (PointInRect(mark, x, y)) {
      ItemIndex = i;
      if (static_cast<size_t>(i) >= Marks.size()) Marks.resize(static_cast<size_t>(i) + 1, "0");
      Marks[i].assign(1, Marks[i] == "1" ? '0' : '1');
      return;
    }
  }
}
