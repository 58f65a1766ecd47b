/*
 * Paints the numbers 1 to 12 and keeps the pressed one in Value, which the role-creation form
 * reads when it paints and when it builds its record. Painting, highlighting and presses share
 * Cell, so the number that lights up is the one a press takes.
 */
#include "ui/qm_monthpop.h"

#include <string>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

Tqm_MonthPop* qm_MonthPop = nullptr;

namespace {
constexpr int32_t kMonths = 12;
}

std::string PickerLabel(int32_t n) {
  std::string label(n < 10 ? 1 : 0, ' ');
  return label.append(std::to_string(n));
}

void DrawPickerLabel(const TRect& cell, int32_t n, bool hot) {
  if (hot) {
    WidgetCanvas().DrawText(0, cell.Left, cell.Top, 0, 0x07E0, 0xF800, 20, 15, PickerLabel(n), false);
  } else {
    WidgetCanvas().DrawText(0, cell.Left, cell.Top, 0, 0x0841, 0, 20, 15, PickerLabel(n), true);
  }
}

Tqm_MonthPop::Tqm_MonthPop() {
  SetBounds(194, 187, 40, 220);
  Picture = WidgetCanvas().FindPicture("new011");
  Value = 1;
}

TRect Tqm_MonthPop::Cell(int32_t n) const {
  // Number 12 starts at Top + 4 + 11 * 18 = Top + 202. Cells are 15 high at a step of 18, so a
  // press in the 3 rows between two of them leaves Value unchanged.
  const int32_t top = Top + 4 + (n - 1) * 18;
  return TRect{Left + 12, top, Left + 28, top + 15};
}

void Tqm_MonthPop::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, false);
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  for (int32_t n = 1; n <= kMonths; ++n) DrawPickerLabel(Cell(n), n, PointInRect(Cell(n), mx, my));
}

void Tqm_MonthPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void Tqm_MonthPop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler) return;
  for (int32_t n = 1; n <= kMonths; ++n) {
    if (PointInRect(Cell(n), qm_MenuHandler->MouseX, qm_MenuHandler->MouseY)) {
      Value = n;
      return;
    }
  }
}
