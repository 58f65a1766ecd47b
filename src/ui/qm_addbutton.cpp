#include "ui/qm_addbutton.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

Tqm_AddButton::Tqm_AddButton(Tqm_GrBasic* parent) : Tqm_Button(parent) {}

void Tqm_AddButton::SetEnabledLook(bool flag) {
  Enabled = flag;
  Frame = flag ? kFrameNormal : kFrameDisabled;
  PressedPaints = 0;
}

void Tqm_AddButton::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled) return;
  Frame = kFramePressed;
  PressedPaints = 0;
  if (OnPress) OnPress(Value);
}

void Tqm_AddButton::Paint() {
  const int32_t shown = Frame;
  if (Frame == kFramePressed && ++PressedPaints >= 2) {
    Frame = kFrameNormal;
    PressedPaints = 0;
  }
  const TPoint o = ParentOrigin();
  if (Picture != -1) {
    const TRect src{shown * Width, 0, shown * Width + Width, Height};
    WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, src, true);
  }
  if (!Caption.empty())
    WidgetCanvas().DrawText(0, o.X + CaptionX, o.Y + CaptionY, 0, TextColor, BackColor, Width, LineHeight, Caption,
                            true);
}

void Tqm_AddButton::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  const int32_t shown = Frame;
  Paint();
  const TPoint o = ParentOrigin();
  const int32_t mx = handler.MouseX - o.X - Left;
  const int32_t my = handler.MouseY - o.Y - Top;
  if (mx >= 0 && mx < Width && my >= 0 && my < Height && WidgetCanvas().IsOpaqueAt(Picture, mx + Width * shown, my))
    handler.Hover = this;
}
