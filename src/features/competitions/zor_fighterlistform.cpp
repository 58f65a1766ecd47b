/*
 * Holds the frame, paging and figure animation, while derived windows supply the drawing order,
 * the page count and the two button actions. The button handlers call the virtual OkClick and
 * Close at press time, so the derived versions run.
 */
#include "features/competitions/zor_fighterlistform.h"

#include "base/qm_frameclock.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/qm_canvas.h"
#include "world/mainrole.h"

Tzor_FighterListForm::Tzor_FighterListForm() {
  SetBounds(100, 60, 599, 422);
  Picture = WidgetCanvas().FindPicture("merc02");
  OkButton = NewPictureButton(this, "saf001", 165, 350, 56, 30);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = NewPictureButton(this, "saf002", 365, 350, 56, 30);
  CancelButton->OnMouseDown = [this] { Close(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels the choice too
  for (Tqm_Button* b : {OkButton, CancelButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  UpArrow_ = WidgetCanvas().FindPicture("map013");
  DownArrow_ = WidgetCanvas().FindPicture("map014");
  FrameClock = qm_NowTime;
}

void Tzor_FighterListForm::PaintFrame(const std::string& pageText) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(UpArrow_, 640, 140, TRect{0, 0, 25, 25}, true);
  c.DrawPictureRect(DownArrow_, 640, 380, TRect{0, 0, 25, 25}, true);
  c.DrawText(0, 586, 155, 0, 0xFFFF, 0, 64, 15, pageText, true);
}

// The hit areas repeat the screen positions at which PaintFrame draws the arrows; move both
// together. With 3 pages, the lower arrow goes from 3 to 1 and the upper from 1 to 3.
bool Tzor_FighterListForm::TurnPageAt(int32_t x, int32_t y, uint8_t pages) {
  if (x < 640 || x > 665) return false;
  if (y >= 380 && y <= 405) Page = static_cast<uint8_t>(Page >= pages ? 1 : Page + 1);
  else if (y >= 140 && y <= 165) Page = static_cast<uint8_t>(Page <= 1 ? pages : Page - 1);
  else return false;
  return true;
}

void Tzor_FighterListForm::DrawFigure(int32_t figure) {
  // Frame runs from 0 to 6. A late call advances one frame only, so a pause never skips any.
  if (qm_NowTime - FrameClock > 150) {
    Frame = Frame >= 6 ? 0 : Frame + 1;
    FrameClock = qm_NowTime;
  }
  if (MainRole && DXDraw) MainRole->DrawRoleInWindow(525, 300, 0, figure, 1, 4, Frame, *DXDraw, TRect{}, 0);
}
