/*
 * Keeps up to 100 wrapped lines and paints them together with a notice ticker that has its own
 * queue. Incoming text goes through AddText, which cuts it and hands each piece to AppendLine;
 * Paint then draws the VisibleLines rows that begin at TopLine. Lines, LineInfo and LineCount
 * describe the same lines and must change together. TopLine and the thumb are two forms of one
 * scroll state: buttons and new text set TopLine and then place the thumb, while a dragged thumb
 * sets TopLine. Changes of height go through DragTopTo, which refits the rows, the lower button
 * and the thumb's range.
 */
#include "ui/qm_noteform2.h"

#include <algorithm>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_controlform.h"
#include "ui/qm_logscroll.h"

Tqm_NoteForm2* qm_NoteForm2 = nullptr;

namespace {

constexpr size_t kContinuationIndent = 4;

struct KindColours {
  uint16_t text, back;
  uint8_t style;
};
// Indexed by kind - 21, so the order of the rows is bound to the notice kinds: kind 24 reads row
// 3, text colour 0xF800. Only kind 21 has a style other than 0.
constexpr KindColours kNotice[8] = {{0x07E0, 0x001F, 1}, {0xFFE0, 0, 0}, {0xFFFF, 0, 0}, {0xF800, 0, 0},
                                    {0x0418, 0, 0},      {0x07E0, 0, 0}, {0xFC00, 0, 0}, {0x87FF, 0, 0}};


}  // namespace

Tqm_NoteForm2::Tqm_NoteForm2() {
  SetBounds(548, 492, 252, 108);
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TrackPicture = canvas.FindPicture("scr004");
  Picture = canvas.FindPicture("yu005");
  // SetBounds must come first, since Width and Height feed the layout: (252 - 32) / 8 gives 27
  // columns and (108 - 44) / 16 gives 4 rows. Dragging changes only the height, so Columns is not
  // worked out again.
  Columns = (Width - 32) / CharWidth;
  VisibleLines = (Height - 44) / (LineHeight + 1);
  LoadBorder2();
  TextColor = 0x001F;
  auto button = [this, &canvas](int32_t x, int32_t y, const char* picture, std::function<void()> onPress) {
    auto* b = new Tqm_Button(this);
    b->SetBounds(x, y, 12, 12);
    b->Picture = canvas.FindPicture(picture);
    b->OnMouseDown = std::move(onPress);
    return b;
  };
  ClearButton = button(230, 6, "scr009", [this] { ClearPressed(); });
  button(230, 20, "scr007", [this] { LineUp(); });
  DownButton = button(230, Height - 32, "scr008", [this] { LineDown(); });
  Thumb = new Tqm_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(230, 36, 10, 10);
  Thumb->Picture = canvas.FindPicture("scr005");
  Thumb->SetMinPos(ThumbLow());
  Thumb->SetMaxPos(ThumbHigh());
  Thumb->OnMove = [this] { ThumbMoved(); };
  SetVisible(true);
}

void Tqm_NoteForm2::GetOrigin(TPoint& p) const {
  p.X = Left;
  p.Y = Top + BorderWidth;
}

// ---- lines ----------------------------------------------------------------------------

size_t Tqm_NoteForm2::WrapPoint(const std::string& text) const {
  if (static_cast<int64_t>(text.size()) <= Columns) return 0;
  return CutToWidth(text, Columns).size();
}

size_t Tqm_NoteForm2::WrapPointNarrow(const std::string& text) const {
  const int32_t width = Columns - static_cast<int32_t>(kContinuationIndent);
  if (static_cast<int64_t>(text.size()) <= width) return 0;
  return CutToWidth(text, width).size();
}

void Tqm_NoteForm2::AddText(const std::string& text, uint8_t kind, int32_t tag) {
  const int32_t old = LineCount;
  if (kind == 9) tag = -1;
  std::string rest = text;
  bool continuation = false;
  while (!rest.empty()) {
    // With 27 columns, 60 single-byte characters of kind 21 are cut at 23: the lines hold 23
    // characters, then the indent and 19 more, then the indent and the last 18. A cut of 0 puts
    // the whole rest on one line.
    size_t cut = kind < 10 ? WrapPoint(rest) : WrapPointNarrow(rest);
    // Every cut must shorten the rest (a window too narrow for the indent).
    if (cut >= rest.size() || (continuation && cut <= kContinuationIndent)) cut = 0;
    if (cut == 0) {
      AppendLine(rest, kind, tag);
      break;
    }
    AppendLine(rest.substr(0, cut), kind, tag);
    rest = std::string(kContinuationIndent, ' ') + rest.substr(cut);
    continuation = true;
    // Only the first line of a message keeps the tag. Empty text never enters the loop and adds no
    // line.
    tag = -1;
  }
  // old is the count before this message, so the log follows new text only if the view already
  // reached the end; for a reader who has scrolled up, TopLine stays.
  if (TopLine + VisibleLines >= old) {
    ScrollToEnd();
    UpdateThumb();
  }
}

void Tqm_NoteForm2::AppendLine(const std::string& line, uint8_t kind, int32_t tag) {
  if (LineCount < Capacity) {
    ++LineCount;
  } else {
    if (!Lines.empty()) Lines.erase(Lines.begin());
    // At capacity the oldest line leaves both stores and LineCount stays at 100. The shift keeps
    // entry i of LineInfo beside Lines[i]; the last slot is overwritten below.
    std::move(LineInfo.begin() + 1, LineInfo.end(), LineInfo.begin());
  }
  Lines.push_back(line);
  LineInfo[static_cast<size_t>(LineCount - 1)] = {kind, tag};
}

void Tqm_NoteForm2::Clear() {
  LineCount = 0;
  Lines.clear();
  TopLine = 0;
  if (Thumb) Thumb->Top = ThumbLow();
}

void Tqm_NoteForm2::ClearPressed() {
  Clear();
  AddNote("荧幕对话清除", 0);
}

void Tqm_NoteForm2::ScrollToEnd() {
  TopLine = logscroll::EndTop(LineCount, VisibleLines);
  UpdateThumb();
}

void Tqm_NoteForm2::UpdateThumb() {
  const int32_t top = logscroll::ThumbFor(TopLine, LineCount, VisibleLines, ThumbLow(), ThumbHigh());
  if (Thumb) Thumb->Top = top;
}

void Tqm_NoteForm2::ThumbMoved() {
  // UpdateThumb is not called here, so the thumb stays where the mouse put it instead of jumping
  // to the place computed for TopLine.
  TopLine = logscroll::TopFor(Thumb ? Thumb->Top : ThumbLow(), LineCount, VisibleLines, ThumbLow(), ThumbHigh());
}

void Tqm_NoteForm2::LineUp() {
  if (logscroll::StepUp(TopLine)) UpdateThumb();
}

void Tqm_NoteForm2::LineDown() {
  if (logscroll::StepDown(TopLine, LineCount, VisibleLines)) UpdateThumb();
}

int32_t Tqm_NoteForm2::LineTop(int32_t i) const {
  return i >= 0 && i < VisibleLines ? 32 + i * (LineHeight + 1) : -1;
}

int32_t Tqm_NoteForm2::LineAtMouse(int32_t mouseX, int32_t mouseY) const {
  const int32_t mx = mouseX - Left - TextLeft;
  const int32_t my = mouseY - Top - LineTop(0);
  // Negative offsets must go before the division: -5 / 16 is 0 in C++ and would pass for row 0.
  // With Top at 492, a mouse y of 560 gives my = 36 and row 2. The result is a row of the window;
  // TopLine must be added to get a line.
  if (mx < 0 || mx >= CharWidth * Columns || my < 0 || my >= (LineHeight + 1) * VisibleLines) return -1;
  return my / (LineHeight + 1);
}

// ---- drawing ----------------------------------------------------------------------------

void Tqm_NoteForm2::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, 492, true);
  // The picture stands at 492 as the base and its upper 98 rows are drawn again from Top. At the
  // highest Top, 402, they reach down to 500, so no gap opens above the base.
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, 98}, true);
  c.DrawPictureRect(TrackPicture, 779, Top + 44, TRect{0, 0, 10, Height - 80}, true);
  c.DrawPictureRect(TrackPicture, 779, Top + Height - 36, TRect{0, 288, 10, 296}, true);
  StepNotices();
  DrawPieces(Columns, Left + TextLeft, Top + NoticeTop, LineHeight, Width);
  DrawLines();
}

void Tqm_NoteForm2::DrawLines() {
  const int32_t n = std::min(LineCount - TopLine, VisibleLines);
  if (n <= 0) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = LineAtMouse(MenuMouseX(), MenuMouseY());
  const int32_t x = Left + TextLeft;
  const int32_t step = LineHeight + 1;
  int32_t y = Top + 32;
  for (int32_t i = 0; i < n; ++i, y += step) {
    const int32_t line = TopLine + i;
    if (line < 0 || static_cast<size_t>(line) >= Lines.size()) break;
    const uint8_t k = LineInfo[static_cast<size_t>(line)].kind;
    const std::string& text = Lines[static_cast<size_t>(line)];
    // Tested before the hover case, so these notices keep their colours under the mouse.
    if (k >= 21 && k <= 28) {
      const KindColours& kc = kNotice[k - 21];
      c.DrawText(kFontSize, x, y, kc.style, kc.text, kc.back, Width, step, text, false);
    } else if (i == hover) {
      if (k == 14) c.DrawText(kFontSize, x, y, 0, 0x001F, 0xFFE0, Width, step, text, false);
      else c.DrawText(kFontSize, x, y, 0, Tqm_NoteForm::HighlightColour(k), 0, Width, step, text, false);
    } else if (k == 14) {
      c.DrawText(kFontSize, x, y, 1, Tqm_NoteForm::PlainColour(k), Tqm_NoteForm::HighlightColour(k), Width, step, text,
                 false);
    } else {
      c.DrawText(kFontSize, x, y, 0, Tqm_NoteForm::PlainColour(k), 0, Width, step, text, true);
    }
  }
}

void Tqm_NoteForm2::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (PointInRect(Rect(), handler.MouseX, handler.MouseY)) handler.Hover = this;
  DrawChildren(handler);
  WidgetCanvas().DrawText(0, 779, Top + 11, 0, 0x528A, 0, 16, 16, "c", true);
}

// ---- the mouse ----------------------------------------------------------------------------

int32_t Tqm_NoteForm2::GetTag() {
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  if (PointInRect(TRect{Left, Top, Left + Width, Top + 10}, mx, my) ||
      PointInRect(TRect{Left, Top + Height - 10, Left + Width, Top + Height}, mx, my))
    return -7;
  return Tqm_Form::GetTag();
}

void Tqm_NoteForm2::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (PointInRect(TRect{Left, Top, Left + Width, Top + 10}, x, y)) Dragging = 1;
}

void Tqm_NoteForm2::DragTopTo(int32_t y) {
  if (y > 492 || y < 402) return;
  Top = y;
  // The bottom stays at 600, so the height follows from y: 450 gives a height of 150 and 106 / 16
  // = 6 rows. ThumbHigh depends on Height, so the thumb is placed last.
  Height = 600 - y;
  VisibleLines = (Height - 44) / (LineHeight + 1);
  if (DownButton) DownButton->Top = Height - 32;
  if (Thumb) Thumb->SetMaxPos(ThumbHigh());
  UpdateThumb();
}

void Tqm_NoteForm2::MouseMove(TShiftState, int32_t, int32_t y) {
  if (!Dragging || y > 492 || y < 402) return;
  DragTopTo(y);
  // The control panel's log and bird buttons ride on this log's top edge.
  if (Tqm_ControlForm* panel = qm_ControlForm) {
    if (panel->LogModeButton) panel->LogModeButton->SetBounds(761, Top - 657, 19, 19);
    if (panel->BirdModeButton) panel->BirdModeButton->SetBounds(743, Top - 652, 18, 19);
  }
}

void Tqm_NoteForm2::MouseUp(TShiftState, int32_t, int32_t) {
  if (!Dragging) return;
  if (qm_Cursor) qm_Cursor->SetDragging(false);
  Dragging = 0;
}

void Tqm_NoteForm2::LoadFromStream(Tqm_Stream& stream) {
  // The height of a damaged file stays within what the edge can be dragged to.
  const int32_t height = std::clamp(stream.ReadI32(), 108, 198);
  // The top follows from the height alone. A stored 5000 becomes 198 and y = 402, which DragTopTo
  // still accepts.
  DragTopTo(600 - height);
}

void Tqm_NoteForm2::SaveToStream(Tqm_Stream& stream) { stream.WriteI32(Height); }
