/*
 * Draws the maze picture and, over it, those of its 18 room pictures whose entry in the control
 * panel's maze areas is not zero.
 */
#include "features/competitions/zor_showmap.h"

#include <string>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"

Tzor_ShowMap::Tzor_ShowMap() {
  SetBounds(200, 100, 0, 0);
  Picture = WidgetCanvas().FindPicture("maze");
  // Room numbers index the array directly, so entry 0 stays unused.
  for (size_t n = 1; n <= 18; ++n) Rooms_[n] = WidgetCanvas().FindPicture("maze_" + std::to_string(n));
}

// Rooms fill rows of six: room 8 is in row 1, column 2, at Left + 112, Top + 120.
TPoint Tzor_ShowMap::RoomPlace(int n) const {
  const int row = (n - 1) / 6, column = (n - 1) % 6 + 1;
  return TPoint{Left - 8 + 60 * column, Top + 30 + 90 * row};
}

void Tzor_ShowMap::Open() {
  if (!qm_MenuHandler) return SetVisible(true);
  qm_MenuHandler->MazeMapOpen = true;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->ShowForm(this, true);
}

void Tzor_ShowMap::Draw(Tqm_MenuHandler& handler) {
  if (!Visible || (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2)) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (qm_ControlForm)
    for (int n = 1; n <= 18; ++n) {
      // The areas count from 0, the rooms from 1.
      if (qm_ControlForm->MazeAreas[static_cast<size_t>(n - 1)] == 0) continue;
      const TPoint p = RoomPlace(n);
      c.DrawPicture(Rooms_[static_cast<size_t>(n)], p.X, p.Y, true);
    }
  handler.Hover = this;
  DrawChildren(handler);
}
