/*
 * Shows a scrolling list of text rows with selection, hover colours and its own scroll bar. The
 * arrows, track and thumb are children of the owner, so their positions include the list's Left
 * and Top, whereas RowRects are relative to the list. TopRow and the thumb's Top describe one
 * scroll position: SetTopRow moves the thumb after the row, and a drag in Draw moves the thumb and
 * recomputes the row. Draw paints the rows first, then the scroll bar parts, and handles the drag
 * last.
 */
#include "graphics/kits/b_listbox.h"

#include <cmath>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TB_ListBox::TB_ListBox(Tqm_GrBasic* owner) : Tqm_GrBasic(owner) {
  Enabled = true;
  ShowHint = false;
  UpButton = new Tqm_Button(owner);
  Track = new TB_Image(owner);
  Thumb = new TB_Image(owner);
  DownButton = new Tqm_Button(owner);
  // The four parts must exist before this, as LayoutRows reads the track. The background comes
  // first because the parts are placed from the Left and Top it sets.
  SetBackground("lote02", TRect{0, 0, 263, 312});
  SetUpButton("ash013", TRect{245, 7, 12, 12});
  SetTrack("ash011", TRect{246, 7, 10, 296});
  SetThumb("tel006", TRect{246, 19, 10, 10});
  SetDownButton("ash014", TRect{245, 293, 12, 12});
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Track->OnMouseDown = [this](int32_t) { TrackClick(); };
  Thumb->OnMouseDown = [this](int32_t) { ThumbDown(); };
  Thumb->OnMouseUp = [this](int32_t) { ThumbUp(); };
}

// Right and Bottom of b carry a width and a height, not edges; the Set calls for the parts read it
// the same way. An empty name means no picture.
void TB_ListBox::SetBackground(std::string_view name, const TRect& b) {
  Picture = name.empty() ? -1 : WidgetCanvas().FindPicture(name);
  Left = b.Left, Top = b.Top, Width = b.Right, Height = b.Bottom;
  LayoutRows();
}

void TB_ListBox::PlacePart(Tqm_GrBasic* part, std::string_view name, const TRect& b) {
  part->Picture = WidgetCanvas().FindPicture(name);
  part->SetBounds(Left + b.Left, Top + b.Top, b.Right, b.Bottom);
}

void TB_ListBox::SetUpButton(std::string_view name, const TRect& b) { PlacePart(UpButton, name, b); }
void TB_ListBox::SetDownButton(std::string_view name, const TRect& b) { PlacePart(DownButton, name, b); }
void TB_ListBox::SetThumb(std::string_view name, const TRect& b) { PlacePart(Thumb, name, b); }

void TB_ListBox::SetTrack(std::string_view name, const TRect& b) {
  PlacePart(Track, name, b);
  // Rows end at the track's left edge, so moving the track changes their width.
  LayoutRows();
}

void TB_ListBox::SetPosition(int32_t x, int32_t y) {
  Left = x;
  Top = y;
  for (Tqm_GrBasic* part : {static_cast<Tqm_GrBasic*>(UpButton), static_cast<Tqm_GrBasic*>(Track),
                            static_cast<Tqm_GrBasic*>(Thumb), static_cast<Tqm_GrBasic*>(DownButton)})
    part->SetBounds(part->Left + x, part->Top + y, part->Width, part->Height);
}

void TB_ListBox::LayoutRows() {
  RowRects.clear();
  if (!Track) return;
  // A partial row at the bottom is dropped. With a Margin of 4, a height of 312 leaves 304 pixels
  // and gives 19 rows of 16.
  const int32_t n = (Height - 2 * Margin) / 16;
  for (int32_t i = 0; i < n; ++i)
    RowRects.push_back(TRect{Margin, Margin + 16 * i, Track->Left - Left - Margin, Margin + 16 * (i + 1)});
}

int32_t TB_ListBox::AddItem(std::string_view text) {
  ++Count;
  // Rows can be longer than Count after SetCapacity, and such spare rows are filled before the
  // vector grows. Resetting the row below clears any colour or selection set on it earlier.
  if (static_cast<int64_t>(Rows.size()) < Count) Rows.resize(static_cast<size_t>(Count));
  TB_ListRow& row = Rows[static_cast<size_t>(Count - 1)];
  row = TB_ListRow{};
  row.Text = CutAtCharacter(text, kRowBytes);
  // TopRow stays the same, but the thumb's place depends on Count and has to be worked out again.
  SetTopRow(TopRow);
  return static_cast<int32_t>(Count - 1);
}

void TB_ListBox::DeleteRow(int64_t index) {
  if (index < 0 || index >= Count) return;
  Rows.erase(Rows.begin() + index);
  --Count;
  // Trims spare rows too: with capacity 10 and three rows added, a delete leaves exactly two.
  Rows.resize(static_cast<size_t>(Count));
}

void TB_ListBox::Clear() {
  Count = 0;
  TopRow = 0;
  Rows.clear();
  // The thumb is set directly because TopToThumb does nothing for fewer than two rows.
  Thumb->Top = UpButton->Top + UpButton->Height;
}

// Prepares blank rows but leaves Count at zero, so they are neither drawn nor hit until AddItem
// claims them. A negative n counts as zero.
void TB_ListBox::SetCapacity(int32_t n) {
  Count = 0;
  Rows.assign(static_cast<size_t>(n < 0 ? 0 : n), TB_ListRow{});
}

TB_ListRow TB_ListBox::GetRow(int64_t index) const {
  // The limit is the size of Rows, not Count, so spare rows can be read and set before they are in
  // use.
  if (index < 0 || index >= static_cast<int64_t>(Rows.size())) return {};
  return Rows[static_cast<size_t>(index)];
}

void TB_ListBox::SetRow(int64_t index, const TB_ListRow& row) {
  if (index < 0 || index >= static_cast<int64_t>(Rows.size())) return;
  Rows[static_cast<size_t>(index)] = row;
  Rows[static_cast<size_t>(index)].Text = CutAtCharacter(row.Text, kRowBytes);
}

void TB_ListBox::SetRowText(int64_t index, std::string_view text) {
  if (index >= 0 && index < static_cast<int64_t>(Rows.size()))
    Rows[static_cast<size_t>(index)].Text = CutAtCharacter(text, kRowBytes);
}

void TB_ListBox::SetRowColor(int64_t index, uint16_t colour) {
  if (index >= 0 && index < static_cast<int64_t>(Rows.size())) Rows[static_cast<size_t>(index)].Color = colour;
}

// The row is stored without a range check; ScrollUp, ScrollDown and TrackClick work out their
// limits before calling.
void TB_ListBox::SetTopRow(uint32_t row) {
  TopRow = row;
  TopToThumb();
}

int64_t TB_ListBox::RowAtMouse() const {
  if (!qm_MenuHandler) return -1;
  // Brings the mouse from screen to list coordinates, the system RowRects use.
  const int32_t x = qm_MenuHandler->MouseX - Left - OwnerLeft();
  const int32_t y = qm_MenuHandler->MouseY - Top - OwnerTop();
  for (size_t i = 0; i < RowRects.size(); ++i) {
    const int64_t r = static_cast<int64_t>(TopRow) + static_cast<int64_t>(i);
    if (r > Count - 1) break;
    if (PointInRect(RowRects[i], x, y)) return r;
  }
  return -1;
}

void TB_ListBox::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Count < 1) return;
  const int64_t r = RowAtMouse();
  RowPressed = r >= 0;
  if (r >= 0) {
    // Runs before the selection changes, so the callback still sees the old one. It must not
    // remove rows, because r is used as an index afterwards.
    if (OnRowMouseDown) OnRowMouseDown(static_cast<int32_t>(r));
    // Mode 0 clears the other rows and toggles this one, so pressing the selected row again leaves
    // none selected. Mode 1 toggles rows independently. Other modes change just SelectedIndex,
    // which is set in every mode, even when the row was toggled off.
    if (SelectMode == 0) {
      for (int64_t i = 0; i < Count; ++i)
        if (i != r) Rows[static_cast<size_t>(i)].Selected = false;
      Rows[static_cast<size_t>(r)].Selected = !Rows[static_cast<size_t>(r)].Selected;
    } else if (SelectMode == 1) {
      Rows[static_cast<size_t>(r)].Selected = !Rows[static_cast<size_t>(r)].Selected;
    }
    SelectedIndex = static_cast<int32_t>(r);
  }
  if (OnMouseDown) OnMouseDown();
}

void TB_ListBox::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Count < 1) return;
  const int64_t r = RowAtMouse();
  if (r >= 0 && OnRowClick) OnRowClick(static_cast<int32_t>(r));
  if (OnClick) OnClick();
}

void TB_ListBox::DblClick() {
  // RowPressed comes from the last press, so a double click on empty space below the rows is not
  // reported.
  if (Enabled && RowPressed && OnDblClick) OnDblClick();
}

void TB_ListBox::ScrollUp() {
  if (TopRow >= 1) SetTopRow(TopRow - 1);
}

void TB_ListBox::ScrollDown() {
  const int64_t n = VisibleRowCount();
  // The last row stops at the bottom of the view: with 30 rows and 19 visible, TopRow ends at 11.
  if (Count >= 1 && static_cast<int64_t>(TopRow) < Count - n) SetTopRow(TopRow + 1);
}

void TB_ListBox::TrackClick() {
  if (Count < 2 || !qm_MenuHandler) return;
  const int64_t n = VisibleRowCount();
  const int32_t y = qm_MenuHandler->MouseY - OwnerTop();
  int64_t top = TopRow;
  // Both values are relative to the owner, so they compare directly. A click above the thumb goes
  // back a page, any other goes forward.
  if (y < Thumb->Top) {
    top = top <= n ? 0 : top - n;
  } else {
    // The last page is kept full: with 30 rows and 10 visible, top 5 moves to 15, and 15 moves to
    // 20 instead of 25.
    top = top + 2 * n < Count ? top + n : Count - n;
    if (top < 0) top = 0;
  }
  SetTopRow(static_cast<uint32_t>(top));
}

void TB_ListBox::TopToThumb() {
  const int64_t n = VisibleRowCount();
  // When all rows fit the thumb is not moved, which also keeps the divisor below above zero.
  if (Count < 2 || n >= Count) return;
  const int32_t travel = DownButton->Top - UpButton->Top - DownButton->Height - Thumb->Height;
  // With the default layout the travel is 293 - 7 - 12 - 10 = 264. For 30 rows with 19 visible,
  // TopRow 5 gives 5 * 264 / 11 = 120, so the thumb's top is 19 + 120 = 139.
  Thumb->Top = UpButton->Top + UpButton->Height +
               static_cast<int32_t>(std::nearbyint(static_cast<double>(TopRow) * travel / (Count - n)));
}

void TB_ListBox::ThumbToTop() {
  if (Count < 2) return;
  const int64_t n = VisibleRowCount();
  const int32_t travel = DownButton->Top - UpButton->Top - UpButton->Height - Thumb->Height;
  if (travel <= 0) return;  // a thumb with no room to move takes no step
  const int32_t pos = Thumb->Top - UpButton->Top - UpButton->Height;
  const double t = std::nearbyint(static_cast<double>(Count - n) * (static_cast<double>(pos) / travel));
  // Negative results, from a list shorter than the view for example, become 0 before the cast to
  // unsigned.
  TopRow = t < 1 ? 0 : static_cast<uint32_t>(t);
}

void TB_ListBox::ThumbDown() {
  Dragging = true;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : 0;
  // The mouse's distance from the thumb's top; Draw subtracts the same terms again, so the thumb
  // keeps its place under the mouse.
  GrabOffset = my - OwnerTop() - Top - Thumb->Top;
}

void TB_ListBox::ThumbUp() { Dragging = false; }

void TB_ListBox::Paint() {
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, TRect{0, 0, Width, Height}, true);
  PaintRows();
}

void TB_ListBox::PaintRows() {
  RowHovered = false;
  if (RowRects.empty() || Count < 1) return;
  const int32_t rowWidth = RowRects[0].Right - RowRects[0].Left;
  // Reckons eight pixels per byte, so a row 224 pixels wide holds 28 bytes.
  const size_t maxBytes = rowWidth > 0 ? static_cast<size_t>(rowWidth / 8) : 0;
  const int32_t dx = OwnerLeft() + Left, dy = OwnerTop() + Top;
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  for (size_t i = 0; i < RowRects.size(); ++i) {
    const int64_t r = static_cast<int64_t>(TopRow) + static_cast<int64_t>(i);
    if (r >= Count || r >= static_cast<int64_t>(Rows.size())) break;
    const TB_ListRow& row = Rows[static_cast<size_t>(r)];
    // Colour 0 stands for the default text colour, so a row cannot ask for 0 itself.
    const uint16_t text = row.Color ? row.Color : 0x0841;
    uint16_t back = row.Selected ? 0x07FF : 0x0000;
    // Characters whose 1-based start lies below maxBytes.
    std::string shown;
    for (size_t p = 0; p < row.Text.size() && p + 1 < maxBytes;) {
      // A byte above 0x7E starts a two-byte character, which is copied whole. With a limit of 28,
      // the last start allowed is offset 26, so even a two-byte character ends within it. A lone
      // lead byte at the end of the text is harmless, as append stops at the string's end.
      const size_t step = static_cast<uint8_t>(row.Text[p]) > 0x7E ? 2 : 1;
      shown.append(row.Text, p, step);
      p += step;
    }
    const TRect rect{RowRects[i].Left + dx, RowRects[i].Top + dy, RowRects[i].Left + dx + rowWidth,
                     RowRects[i].Top + dy + 16};
    if (PointInRect(rect, mx, my) && HoverHighlight) {
      back = HoverBackColor;
      if (OnRowHover) {
        // With a hover callback set, moving onto a highlighted row ends a thumb drag.
        Dragging = false;
        OnRowHover(static_cast<int32_t>(r));
      }
      RowHovered = true;
    }
    WidgetCanvas().DrawText(0, rect.Left, rect.Top, 0, text, back, rowWidth, 16, shown, true);
  }
}

void TB_ListBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // PaintRows has just renewed RowHovered, so -1 tells the callback in each draw that no row is
  // under the mouse.
  if (!RowHovered && OnRowHover) OnRowHover(-1);
  const TPoint o = ParentOrigin();
  HoverIfInside(handler, TRect{o.X + Left, o.Y + Top, o.X + Left + Width, o.Y + Top + Height});
  // The track comes first so that the arrows and the thumb are drawn over it.
  for (Tqm_GrBasic* part : {static_cast<Tqm_GrBasic*>(Track), static_cast<Tqm_GrBasic*>(UpButton),
                            static_cast<Tqm_GrBasic*>(DownButton), static_cast<Tqm_GrBasic*>(Thumb)})
    part->Draw(handler);
  if (Dragging) {
    const int32_t y = handler.MouseY - GrabOffset - OwnerTop() - Top;
    // A position outside the track is ignored, not clamped, so the thumb stays at its last valid
    // place. With the default layout the range is 19 to 283. The parts are already drawn, so the
    // move shows in the next frame.
    if (y >= UpButton->Top + UpButton->Height && y <= DownButton->Top - Thumb->Height) Thumb->Top = y;
    ThumbToTop();
  }
}
