/*
 * Works out where label text sits, paints it and runs its blink. In Tqm_Label the setters go
 * through Measure, whose TextWidth and TextHeight give the label its size under AutoSize and its
 * caption offsets in SetAlignment. Paint only uses those stored results, so writing Caption or
 * DrawMode directly leaves the old measurements in force. Tqm_FixedLabel measures nothing and
 * works from byte counts and a cell size. Both advance the blink while painting, against
 * qm_NowTime.
 */
#include "graphics/widgets/qm_label.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace {
// 0xFFFF is no background: the font leaves out back pixels of the key colour.
int32_t LabelBack(uint16_t backColor) { return backColor == 0xFFFF ? 0 : backColor; }
}  // namespace

uint16_t LabelShadeColor(uint16_t c) {
  const int r = c >> 11, g = (c & 0x07E0) >> 5, b = c & 0x1F;
  // Green has 6 bits against 5 for red and blue, so it is halved on its way into red, and blue is
  // doubled on its way into green. Red 0xF800 becomes blue 0x001F.
  uint16_t shade = static_cast<uint16_t>(((g >> 1) << 11) + ((2 * b) << 5) + r);
  // A grey such as 0x4208 (8, 16, 8) rotates onto itself and would show no blink. Red and blue are
  // doubled instead, capped at 31 so they stay inside their fields, which gives 0x8110.
  if (shade == c)
    shade = static_cast<uint16_t>((std::min(2 * (g >> 1), 31) << 11) + (b << 5) + std::min(2 * r, 31));
  return shade;
}

namespace {

// The cell starts out holding fallback because GetFontCellSize leaves it untouched for a kind it
// does not know.
int32_t LineHeightOf(int kind, int32_t fallback) {
  TPoint cell{0, fallback};
  GetFontCellSize(kind, cell);
  return cell.Y;
}

}  // namespace

// ---- Tqm_Label -----------------------------------------------------------------------

Tqm_Label::Tqm_Label(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  BackColor = 0xFFFF;
  DrawTransparent = 1;
  FontKind = 2;
  ShadeColor = LabelShadeColor(TextColor);
}

void Tqm_Label::Measure() {
  // A kind above 2 has no cell size, so the last measurements stay in use.
  if (FontSizeKind > 2) return;
  TextWidth = WidgetCanvas().TextWidth(FontSizeKind, Caption, static_cast<uint8_t>(DrawMode));
  TextHeight = LineHeightOf(FontSizeKind, TextHeight);
}

// Hides the non-virtual setter of Tqm_GrBasic: a call through a base pointer stores the text
// without measuring or aligning it.
void Tqm_Label::SetCaption(std::string_view text) {
  if (text == Caption) return;
  Tqm_GrBasic::SetCaption(text);
  Measure();
  SetAlignment(Alignment);
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
}

void Tqm_Label::SetFontSize(uint8_t kind) {
  if (kind == FontSizeKind) return;
  FontSizeKind = kind;
  Measure();
  // The size is set before aligning, so under AutoSize Width equals TextWidth and CaptionX comes
  // out as 0 for alignments 0 to 2.
  if (AutoSize) {
    Width = TextWidth;
    Height = TextHeight;
  }
  SetAlignment(Alignment);
}

void Tqm_Label::SetAutoSize(bool flag) {
  AutoSize = flag ? 1 : 0;
  if (!flag) return;
  Measure();
  Width = TextWidth;
  Height = TextHeight;
  SetAlignment(Alignment);
}

// Stores the position as given, negatives included, where SetLeft and SetTop hold it at 0. Under
// AutoSize the label is also aligned again, so a centred one (alignment 1) loses x to its computed
// Left.
void Tqm_Label::MoveTo(int32_t x, int32_t y) {
  Left = x;
  Top = y;
  SetAutoSize(AutoSize != 0);
}

void Tqm_Label::SetLeft(int32_t value) {
  Tqm_GrBasic::SetLeft(value);
  SetAlignment(Alignment);
}

void Tqm_Label::SetTop(int32_t value) {
  Tqm_GrBasic::SetTop(value);
  SetAlignment(Alignment);
}

void Tqm_Label::SetTextColor(uint16_t value) {
  if (value == TextColor) return;
  TextColor = value;
  ShadeColor = LabelShadeColor(TextColor);
}

void Tqm_Label::SetBackColor(uint16_t value) {
  if (value == BackColor) return;
  BackColor = value;
  ShadeColor = LabelShadeColor(TextColor);
}

void Tqm_Label::SetAlignment(uint8_t align) {
  Alignment = align;
  // Without a window as parent, centring is done across the 800-pixel view.
  int32_t cw = 800;
  if (const Tqm_Form* form = Parent ? Parent->AsForm() : nullptr) {
    TRect r;
    form->GetClientRect(r);
    cw = r.Right - r.Left;
  }
  // Text as tall as the label or taller starts at its top edge instead of at a negative offset.
  CaptionY = TextHeight < Height ? (Height - TextHeight) / 2 : 0;
  switch (align) {
    case 0: CaptionX = 0; break;
    case 1:
      CaptionX = (Width - TextWidth) / 2;
      // Centring moves the label itself: a width of 100 in a client area of 400 puts Left at 150,
      // whatever it was before.
      Left = (cw - Width) / 2;
      break;
    case 2:
      CaptionX = Width - TextWidth;
      Left = Left + Width - TextWidth;
      break;
    default: break;
  }
}

void Tqm_Label::Paint() {
  const TPoint o = ParentOrigin();
  // The phase flips at most once per paint, when more than 250 ms have passed, so a hidden label
  // keeps its phase. The subtraction is done in 64 bits so that it cannot overflow.
  if (Blink && static_cast<int64_t>(qm_NowTime) - BlinkTick > 250) {
    BlinkTick = static_cast<int32_t>(qm_NowTime);
    BlinkOn = BlinkOn ? 0 : 1;
  }
  const uint16_t colour = (Blink && BlinkOn) ? ShadeColor : TextColor;
  WidgetCanvas().DrawText(FontSizeKind, o.X + Left + CaptionX, o.Y + Top + CaptionY, static_cast<uint8_t>(DrawMode),
                          colour, LabelBack(BackColor), TextWidth, TextHeight, Caption, DrawTransparent != 0);
}

void Tqm_Label::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}

// ---- Tqm_FixedLabel ---------------------------------------------------------------------

Tqm_FixedLabel::Tqm_FixedLabel(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  // Sets the 8 x 15 cell of kind 0.
  SetFontSize(0);
  FontKind = 2;
  BackColor = 0xFFFF;
  DrawTransparent = 1;
  ShadeColor = LabelShadeColor(TextColor);
}

void Tqm_FixedLabel::SetFontSize(uint8_t kind) {
  FontSizeKind = kind;
  TPoint cell{CharWidth, LineHeight};
  GetFontCellSize(kind, cell);
  CharWidth = cell.X;
  LineHeight = cell.Y;
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqm_FixedLabel::SetCaption(std::string_view text) {
  if (text == Caption) return;
  Tqm_GrBasic::SetCaption(text);
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqm_FixedLabel::SetLeft(int32_t value) {
  Tqm_GrBasic::SetLeft(value);
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqm_FixedLabel::SetTop(int32_t value) {
  Tqm_GrBasic::SetTop(value);
  if (AutoAlign) SetAlignment(Alignment);
}

void Tqm_FixedLabel::SetTextColor(uint16_t value) {
  if (value == TextColor) return;
  TextColor = value;
  ShadeColor = LabelShadeColor(TextColor);
}

void Tqm_FixedLabel::SetBackColor(uint16_t value) {
  if (value == BackColor) return;
  BackColor = value;
  ShadeColor = LabelShadeColor(TextColor);
}

void Tqm_FixedLabel::SetAlignment(uint8_t align) {
  Alignment = align;
  // Width counts bytes, so a two-byte GBK character takes two half-width cells. Ten bytes at 8
  // make 80; in a label 200 wide that gives CaptionX 60 centred and 120 at the right. Unlike in
  // Tqm_Label, Left is not moved.
  const int32_t w = static_cast<int32_t>(Caption.size()) * CharWidth;
  CaptionY = LineHeight < Height ? (Height - LineHeight) / 2 : 0;
  switch (align) {
    case 0: CaptionX = 0; break;
    case 1: CaptionX = (Width - w) / 2; break;
    case 2: CaptionX = Width - w; break;
    default: break;
  }
}

// Step 2 and 3 of the paint: the blink phase and the colour drawn.
uint16_t Tqm_FixedLabel::BlinkColour() {
  if (Blink && static_cast<int64_t>(qm_NowTime) - BlinkTick > 250) {
    BlinkTick = static_cast<int32_t>(qm_NowTime);
    BlinkOn = BlinkOn ? 0 : 1;
  }
  return (Blink && BlinkOn) ? ShadeColor : TextColor;
}

void Tqm_FixedLabel::Paint() {
  const TPoint o = ParentOrigin();
  const uint16_t colour = BlinkColour();
  WidgetCanvas().DrawText(FontSizeKind, o.X + Left + CaptionX, o.Y + Top + CaptionY, 0, colour, LabelBack(BackColor),
                          Width, LineHeight, Caption, DrawTransparent != 0);
}

void Tqm_FixedLabel::Draw(Tqm_MenuHandler&) {
  if (Visible) Paint();
}

// ---- TDrel_Label ------------------------------------------------------------------------------

void TDrel_Label::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}

void TDrel_Label::DrawHint() {
  const TPoint o = ParentOrigin();
  // Eight pixels per byte for size kind 0, plus 2 of margin on either side: a 10-byte hint gets a
  // box 84 wide.
  const int32_t w = static_cast<int32_t>(Hint.size()) * 8 + 4;
  const TRect box{o.X + Left, o.Y + Top + 20, o.X + Left + w, o.Y + Top + 20 + 19};
  WidgetCanvas().FillRect(box, 0xFFE0);
  WidgetCanvas().DrawText(0, box.Left + 2, box.Top + 2, 0, 0x0841, 0, w, 19, Hint, true);
}
