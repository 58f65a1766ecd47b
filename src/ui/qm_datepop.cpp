/*
 * Draws a grid of 30 numbers and keeps the last one clicked in Value; painting, the hover
 * highlight and clicks take their rectangles from Cell, so the number that lights up is the one a
 * click picks.
 */
#include "ui/qm_datepop.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_monthpop.h"

Tqm_DatePop* qm_DatePop = nullptr;

namespace {
constexpr int32_t kDays = 30;
}

Tqm_DatePop::Tqm_DatePop() {
  SetBounds(313, 187, 130, 150);
  Picture = WidgetCanvas().FindPicture("new012");
  Value = 1;
}

TRect Tqm_DatePop::Cell(int32_t n) const {
  // n counts from 1, so it is lowered before the split: 7 gives column 1, row 1, a cell from Left
  // + 35, Top + 37 to Left + 51, Top + 50.
  const int32_t c = (n - 1) % 5, r = (n - 1) / 5;
  return TRect{Left + 15 + 20 * c, Top + 17 + 20 * r, Left + 31 + 20 * c, Top + 30 + 20 * r};
}

void Tqm_DatePop::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, false);
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  for (int32_t n = 1; n <= kDays; ++n) DrawPickerLabel(Cell(n), n, PointInRect(Cell(n), mx, my));
}

void Tqm_DatePop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void Tqm_DatePop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler) return;
  for (int32_t n = 1; n <= kDays; ++n) {
    if (PointInRect(Cell(n), qm_MenuHandler->MouseX, qm_MenuHandler->MouseY)) {
      Value = n;
      return;
    }
  }
}
