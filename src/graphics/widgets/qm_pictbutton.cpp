/*
 * Draws a picture with an optional line of text as a button, and lets a window follow the mouse.
 * Bounds and alignment must be set before SetText, which works out the text's place from them;
 * Draw uses that place as it is. The window keeps its grab point from press to release and places
 * itself by it on each move.
 */
#include "graphics/widgets/qm_pictbutton.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TB_Image::TB_Image(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Enabled = true;
  BackColor = 0;
  TextColor = 0x0841;
  Picture = -1;
}

void TB_Image::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_GrBasic::SetBounds(left, top, width, height);
  SourceRect = TRect{0, 0, width, height};
}

void TB_Image::SetText(std::string_view text) {
  Text = text;
  // Eight pixels a byte, so a two-byte GBK character counts 16.
  TextWidth = static_cast<int32_t>(Text.size()) * 8;
  const int32_t px = Parent ? Parent->Left : 0;
  const int32_t py = Parent ? Parent->Top : 0;
  TextY = py + Top + (Height - TextHeight) / 2;
  switch (Alignment) {
    case 0: TextX = px + Left; break;
    case 1: TextX = px + Left + (Width - TextWidth) / 2; break;
    case 2: TextX = px + Left + Width - TextWidth; break;
    default: break;
  }
}

void TB_Image::Draw(Tqm_MenuHandler& handler) {
  // Without a picture the hover test is skipped too, so the button cannot be hit.
  if (!Visible || Picture < 0) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, SourceRect, true);
  if (!Text.empty())
    WidgetCanvas().DrawText(0, TextX, TextY, 0, TextColor, BackColor, TextWidth, TextHeight, Text, true);
  HoverIfInside(handler, ScreenRect());
}

void TB_Image::MouseDown(TShiftState, int32_t, int32_t) {
  if (Enabled && OnMouseDown) OnMouseDown(Value);
}

void TB_Image::MouseUp(TShiftState, int32_t, int32_t) {
  if (Enabled && OnMouseUp) OnMouseUp(Value);
}

void TPelk_FloatForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (Floatable && PointInRect(Rect(), x, y)) {
    Dragging = 1;
    // Pressed at x 130 with Left 100, GrabX is 30; a move to 150 then sets Left to 120.
    GrabX = x - Left;
    GrabY = y - Top;
  }
}

void TPelk_FloatForm::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (!Dragging) return;
  SetLeft(x - GrabX);
  SetTop(y - GrabY);
}

void TPelk_FloatForm::MouseUp(TShiftState, int32_t, int32_t) { Dragging = 0; }
