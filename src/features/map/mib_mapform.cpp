/*
 * Draws the world map as a window onto a large picture, with labels and blinking markers placed in
 * world coordinates and shifted by the origin of the current view. Draw drives everything: it
 * decides once per showing whether the region map takes over, picks the view from the character's
 * map until an arrow is pressed, then paints sheets, labels and markers in that order. ViewColumn
 * and ViewRow hold the view, ViewChosen protects the player's choice, and HandOver holds the
 * region map decision; hiding the window resets the last two.
 */
#include "features/map/mib_mapform.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/map/map_module.h"
#include "features/map/map_state.h"
#include "features/map/pya_mapform.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Left, top, right and bottom inside the picture: this is the second 12 by 12 cell, while the
// located marker uses the first.
constexpr TRect kMarkerFrame{12, 0, 24, 12};
constexpr TRect kLocatedFrame{0, 0, 12, 12};
constexpr TWorldPoint kFixedMarks[] = {{438, 240}, {1033, 231}, {557, 342}, {1097, 449}};

uint8_t SceneKind() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : uint8_t{0}; }

// The character's map wins over the scene's; with neither present the result is 0.
uint16_t OwnMap() {
  if (const Tqm_Man* own = OwnMan()) return own->MapNo;
  return qm_SceneCtrl ? qm_SceneCtrl->MapId : uint16_t{0};
}

// The position of the scheduled cart or ferry the role rides, when the cart
// manager holds it: true with x and y set.
bool RiddenCartPosition(int32_t& x, int32_t& y) {
  // A carriage id of 0 means no ride. On this early return x and y stay untouched, which Draw
  // relies on to keep the character's own position.
  if (!qm_Role1 || qm_Role1->FCarriageId == 0 || !MapHooks.RidePosition) return false;
  return MapHooks.RidePosition(qm_Role1->FCarriageId, x, y);
}

// An entry past the end of its table gives an empty text instead of reading outside it; table
// numbers other than 0 to 2 use the scene names.
std::string_view LabelText(const worldmap::Label& l) {
  switch (l.Table) {
    case 0: return l.Entry < gamedata::MapPlaceNames.size() ? gamedata::MapPlaceNames[l.Entry] : "";
    case 1: return l.Entry < gamedata::MapVillageNames.size() ? gamedata::MapVillageNames[l.Entry] : "";
    case 2: return l.Entry < gamedata::MapCaveNames.size() ? gamedata::MapCaveNames[l.Entry] : "";
    default: return l.Entry < gamedata::SceneNameTexts.size() ? gamedata::SceneNameTexts[l.Entry] : "";
  }
}

}  // namespace

TMib_MapForm::TMib_MapForm() {
  Enabled = true;
  Tqm_Form::SetBounds(0, 0, 800, 600);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  OwnMarkerPicture = canvas.FindPicture("inf005");
  MarkPicture = canvas.FindPicture("inf006");
  LocatedPicture = canvas.FindPicture("fpoint");
  struct ButtonSpec {
    Tqm_Button** Slot;
    const char* Picture;
    int32_t Left, Top;
    void (TMib_MapForm::*Handler)();
  };
  const ButtonSpec specs[] = {{&LeftButton, "map011", 25, 270, &TMib_MapForm::ScrollLeft},
                              {&RightButton, "map012", 750, 270, &TMib_MapForm::ScrollRight},
                              {&UpButton, "map013", 750, 240, &TMib_MapForm::ScrollUp},
                              {&DownButton, "map014", 750, 300, &TMib_MapForm::ScrollDown}};
  for (const ButtonSpec& s : specs) {
    auto* b = new Tqm_Button(this);
    b->Enabled = true;
    b->SetBounds(s.Left, s.Top, 25, 25);
    b->Picture = canvas.FindPicture(s.Picture);
    // The member pointer is copied because the specs array ends with the constructor, while the
    // button's callback runs much later.
    const auto handler = s.Handler;
    b->OnMouseDown = [this, handler] { (this->*handler)(); };
    *s.Slot = b;
  }
  SetVisible(false);
}

// ---- arrows ------------------------------------------------------------------

void TMib_MapForm::ScrollLeft() {
  // These views of column 2 have no way left. Elsewhere the row is normally kept, so column 3, row
  // 1 leads to column 2, row 1.
  if (ViewColumn == 2 && (ViewRow == -2 || ViewRow == -1 || ViewRow == 1)) return;
  if (ViewColumn >= 2 && ViewRow < -1) ViewRow = 0;
  ViewColumn = std::max(ViewColumn - 1, -1);
  // From now on Draw leaves the view alone instead of choosing it from the character's map, until
  // the window is hidden.
  ViewChosen = 1;
}

void TMib_MapForm::ScrollRight() {
  if ((ViewColumn == 2 && (ViewRow == -2 || ViewRow == -1)) || (ViewColumn == 0 && ViewRow == 1)) return;
  ViewColumn = std::min(ViewColumn + 1, ColumnCount - 1);
  // Moving right returns to row 0, with two exceptions: entering column 0 keeps the row, and so
  // does going from column 2, row 1 to column 3, row 1. For example, column 0, row -1 leads to
  // column 1, row 0.
  if (ViewColumn != 0 && !(ViewColumn == 3 && ViewRow == 1)) ViewRow = 0;
  ViewChosen = 1;
}

void TMib_MapForm::ScrollUp() {
  // Rows above 0 exist in two columns: up to -1 in column 0 and up to -2 in column 2. Other
  // columns stop at row 0.
  const int32_t lowest = ViewColumn == 0 ? -1 : ViewColumn == 2 ? -2 : 0;
  ViewRow = std::max(ViewRow - 1, lowest);
  ViewChosen = 1;
}

void TMib_MapForm::ScrollDown() {
  ViewRow = std::min(ViewRow + 1, RowCount - 1);
  ViewChosen = 1;
}

void TMib_MapForm::ChooseView() { worldmap::ChooseView(SceneKind(), OwnMap(), ViewColumn, ViewRow); }

void TMib_MapForm::CheckSpecialMap() {
  // Set before the tests, so each early return below leaves the world map drawing itself and Draw
  // does not ask again during this showing.
  HandOver = 1;
  if (SceneKind() != 1) return;
  const uint16_t map = OwnMap();
  // Maps are grouped by hundreds: map 1368 falls in group 13 and goes on to AcceptsMap, while map
  // 1400 falls in group 14 and stays with the world map.
  const int32_t group = map / 100;
  if (group != 0 && group != 13 && group != 28 && group != 33 && group != 81 && group != 82) return;
  if (!MapState::Of(MapModule::Get()).PyaMapForm) {
    MapState::Of(MapModule::Get()).PyaMapForm.reset(new TPya_MapForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(MapState::Of(MapModule::Get()).PyaMapForm.get());
  }
  if (MapState::Of(MapModule::Get()).PyaMapForm->AcceptsMap(map)) {
    HandOver = 2;
    MapState::Of(MapModule::Get()).PyaMapForm->ShowMap();
  }
}

bool SpecialMapOffset(uint16_t map, int32_t x, int32_t y, TWorldPoint& offset) {
  // Cleared first, so a false result comes with a zero offset. For map 1640 and position (200,
  // 100) the result is (15, -14).
  offset = {};
  // A position from outside may lie anywhere: the difference is taken wide
  // and wraps to 32 bits, never overflows.
  auto from = [x, y](int64_t px, int64_t py) {
    return TWorldPoint{static_cast<int32_t>(px - x), static_cast<int32_t>(py - y)};
  };
  if (map == 1368 || map == 1640 || (map >= 15935 && map <= 15950)) {
    offset = from(215, 86);
    return true;
  }
  if (map >= 16081 && map <= 16100) {
    offset = from(-250, 110);
    return true;
  }
  return false;
}

// ---- drawing -------------------------------------------------------------------

void TMib_MapForm::DrawSheets() {
  std::array<worldmap::Sheet, 3> sheets{};
  const int32_t n = worldmap::ViewSheets(ViewColumn, ViewRow, sheets);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t i = 0; i < n; ++i) {
    const worldmap::Sheet& s = sheets[static_cast<size_t>(i)];
    canvas.DrawPicture(canvas.FindPicture(s.Name), s.X, s.Y, false);
  }
}

void TMib_MapForm::DrawLabels(int32_t ox, int32_t oy) {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (const worldmap::Label& l : worldmap::Labels)
    canvas.DrawText(0, l.X - ox, l.Y - oy, 0, l.Colour, 0, 100, 15, LabelText(l), true);
}

void TMib_MapForm::DrawMarks() {
  const TWorldPoint o = worldmap::ViewOrigin(ViewColumn, ViewRow);
  // The count is capped at the array's size, so a larger MarkCount cannot index past Marks.
  const int32_t n = std::min<int32_t>(MarkCount, kMarkCount);
  for (int32_t i = 0; i < n; ++i) {
    const Mark& m = Marks[static_cast<size_t>(i)];
    if (auto p = worldmap::MarkPoint(m.Id, m.A, m.B))
      WidgetCanvas().DrawPictureRect(MarkPicture, p->X - o.X, p->Y - o.Y, kMarkerFrame, true);
  }
}

void TMib_MapForm::DrawLocated() {
  // Drawn when the clock value is even, on top of the blinking in Draw, which already skips every
  // other drawn frame.
  if (!qm_SceneCtrl || qm_NowTime % 2 != 0) return;
  const TWorldPoint o = worldmap::ViewOrigin(ViewColumn, ViewRow);
  if (auto p = worldmap::LocatedPoint(qm_SceneCtrl->LocatedMap, qm_SceneCtrl->LocatedX, qm_SceneCtrl->LocatedY))
    WidgetCanvas().DrawPictureRect(LocatedPicture, p->X + 5 - o.X, p->Y + 5 - o.Y, kLocatedFrame, true);
}

void TMib_MapForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) {
    ViewChosen = 0;
    HandOver = 0;
    // The region map stands in for this window, so it must be hidden along with it.
    if (MapState::Of(MapModule::Get()).PyaMapForm && MapState::Of(MapModule::Get()).PyaMapForm->Visible)
      handler.AddHideForm(MapState::Of(MapModule::Get()).PyaMapForm.get());
    return;
  }
  const uint8_t kind = SceneKind();
  if (kind == 2) {
    ViewChosen = 0;
    return;
  }
  if (HandOver == 0) CheckSpecialMap();
  // The region map is showing instead; returning here also leaves the hover to it.
  if (HandOver == 2) return;
  const bool vertical = ViewColumn == 0 || ViewColumn == 2 || ViewColumn == 3;
  UpButton->SetEnabled(vertical);
  DownButton->SetEnabled(vertical);
  // Chosen again on each drawn frame until an arrow is used, so the view follows the character to
  // another map. It must precede the drawing, which takes its sheets and origin from the view.
  if (ViewChosen == 0) ChooseView();
  DrawSheets();
  const TWorldPoint o = worldmap::ViewOrigin(ViewColumn, ViewRow);
  DrawLabels(o.X, o.Y);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t fixedMark = canvas.FindPicture("Map018");
  for (const TWorldPoint& m : kFixedMarks) canvas.DrawPicture(fixedMark, m.X - o.X, m.Y - o.Y, true);
  Blink = Blink ? 0 : 1;
  if (Blink) {
    const Tqm_Man* own = OwnMan();
    int32_t x = own ? own->X : 0, y = own ? own->Y : 0;
    // The result can be ignored: a ride's position replaces x and y, and without a ride they keep
    // the character's own.
    RiddenCartPosition(x, y);
    const auto ownPoint = worldmap::OwnPoint(kind, OwnMap(), x, y);
    if (qm_SceneCtrl) {
      if (qm_NowTime - qm_SceneCtrl->LocatedTime < kLocatedShowTime)
        DrawLocated();
      else
        qm_SceneCtrl->LocatedTime = 0;
    }
    if (ownPoint) canvas.DrawPictureRect(OwnMarkerPicture, ownPoint->X - o.X, ownPoint->Y - o.Y, kMarkerFrame, true);
    DrawMarks();
  }
  // Set before the children are drawn, so an arrow under the mouse can take the hover over. A
  // press closes the map when the hover is still this window.
  handler.Hover = this;
  DrawChildren(handler);
}
