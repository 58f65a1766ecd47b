/*
 * Ties a list of text rows to its scroll bar: the list keeps the items and the selection, the bar
 * keeps the position, and both drawing and hit-testing count their rows from that position. A
 * change of bounds, font size or row gap passes through the methods here, which lay the bar out
 * again and, when the row step may have changed, hand the bar the new one. Adding an item updates
 * the bar's range.
 */
#include "graphics/widgets/scroll_listbox.h"

#include <algorithm>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TScrollListBox::TScrollListBox(Tqm_GrBasic* parent) : TScrollListBoxBar(parent), Tqm_ListBox(parent) {
  // The shared constructor's virtual calls reached the base only: lay the bar out now.
  SetFontSize(FontSizeKind);
  LayoutBar();
}

void TScrollListBox::LayoutBar() {
  const int32_t w = ScrollBar->TrackWidth;
  // The bar lies inside the list's own bounds, against the right edge: with Left 100, Width 200
  // and a track 16 wide it starts at 284.
  ScrollBar->SetBounds(Left + Width - w, Top, w, Height);
}

void TScrollListBox::SetVisible(bool value) {
  Tqm_ListBox::SetVisible(value);
  // The bar is a sibling of the list and not its child, so it has to be shown and hidden along
  // with it.
  ScrollBar->ShowParts(value);
}

void TScrollListBox::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_ListBox::SetBounds(left, top, width, height);
  LayoutBar();
}

void TScrollListBox::SetFontSize(uint8_t kind) {
  Tqm_ListBox::SetFontSize(kind);
  // The bar keeps the step in one byte. Without the clamp a step of 260 would wrap to 4; here it
  // stays at 255.
  ScrollBar->RowStep = static_cast<uint8_t>(std::clamp(RowStep(), 0, 255));
  LayoutBar();
}

void TScrollListBox::SetRowGap(int32_t gap) {
  RowGap = gap;
  ScrollBar->RowStep = static_cast<uint8_t>(std::clamp(RowStep(), 0, 255));
  LayoutBar();
}

void TScrollListBox::SetTrack(std::string_view name, int32_t width, int32_t height) {
  ScrollBar->SetTrackPicture(name);
  ScrollBar->TrackWidth = static_cast<uint16_t>(std::clamp(width, 0, 65535));
  ScrollBar->TrackPictureHeight = static_cast<uint16_t>(std::clamp(height, 0, 65535));
  LayoutBar();
}

void TScrollListBox::SetUpButton(std::string_view name, int32_t width, int32_t height) {
  ScrollBar->SetUpPicture(name);
  ScrollBar->UpButton->SetWidth(width);
  ScrollBar->UpButton->SetHeight(height);
}

void TScrollListBox::SetDownButton(std::string_view name, int32_t width, int32_t height) {
  ScrollBar->SetDownPicture(name);
  ScrollBar->DownButton->SetWidth(width);
  ScrollBar->DownButton->SetHeight(height);
}

void TScrollListBox::SetThumb(std::string_view name, int32_t width, int32_t height) {
  ScrollBar->SetThumbPicture(name);
  ScrollBar->Thumb->SetWidth(width);
  ScrollBar->Thumb->SetHeight(height);
}

void TScrollListBox::Clear() {
  Tqm_ListBox::Clear();
  ScrollBar->ResetPosition();
}

void TScrollListBox::AddItem(const std::string& text) {
  Tqm_ListBox::AddItem(text);
  // The bar is given the last index, not the number of items: the first item sets 0, the third
  // sets 2.
  ScrollBar->SetCount(static_cast<int32_t>(Items.size()) - 1);
}

void TScrollListBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t top = TopIndex();
  const int32_t count = static_cast<int32_t>(Items.size());
  // Page is inclusive, so a Page of 9 draws up to ten rows.
  for (int32_t r = 0; r <= ScrollBar->Page; ++r) {
    const int32_t i = top + r;
    if (i < 0 || i >= count) break;
    // The selected row is left to the block after the loop, which draws it in its own colours.
    if (i == ItemIndex) continue;
    const TRect rect = RowTextRect(r, Items[i], 20, RowStep());
    DrawMarkupText(rect.Left, rect.Top, Width, NormalColor, 0, FontSizeKind, Items[i]);
    if (HoverMark) {
      // The markup is taken out so that the hover box is measured on the same text that is drawn
      // in it.
      const std::string plain = StripMarkup(Items[i]);
      const TRect hover = RowTextRect(r, plain, 20, RowStep());
      if (PointInRect(hover, handler.MouseX, handler.MouseY))
        canvas.DrawText(0, hover.Left, hover.Top, 0, HoverTextColor, HoverBackColor, Width, RowHeight, plain, true);
    }
  }
  // With the top at 5, item 12 falls on row 7, while item 3 gives -2 and is not drawn because it
  // is scrolled out of view.
  const int32_t sel = ItemIndex - top;
  if (ItemIndex >= 0 && ItemIndex < count && sel >= 0 && sel <= ScrollBar->Page) {
    const std::string plain = StripMarkup(Items[ItemIndex]);
    const TRect rect = RowTextRect(sel, plain, 20, RowStep());
    canvas.DrawText(0, rect.Left, rect.Top, 0, SelTextColor, SelBackColor, Width, RowHeight, plain, false);
  }
  TRect hit = ScreenRect();
  // The strip under the bar is cut off, so that pointing at the bar does not count as pointing at
  // the list.
  hit.Right -= ScrollBar->Width;
  HoverIfInside(handler, hit);
}

void TScrollListBox::MouseDown(TShiftState /*shift*/, int32_t x, int32_t y) {
  if (!Selectable) return;
  const int32_t top = TopIndex();
  for (int32_t r = 0; r <= ScrollBar->Page; ++r) {
    const int32_t i = top + r;
    if (i < 0 || i >= static_cast<int32_t>(Items.size())) break;
    if (PointInRect(RowTextRect(r, Items[i], 20, RowStep()), x, y)) {
      ItemIndex = i;
      break;
    }
  }
  // Runs even when the press hit no row; the callback then gets the index that was selected
  // before.
  if (OnSelect) OnSelect(ItemIndex);
}
