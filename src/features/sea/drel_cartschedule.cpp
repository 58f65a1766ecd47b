/*
 * Builds a timetable as two parallel text columns, stop and time, and draws a scrolling window of
 * up to seven rows of them. OpenAt creates and registers the one window, and Open fills the route
 * list. A pick there goes through ChooseEntry to ShowRun (fixed departure) or ShowCurrentRun
 * (departure from the game clock). Both refill the columns and then call ResetRows, which takes
 * its row count from them. Scrolling moves FirstShownRow, and the thumb position is converted to
 * and from it.
 */
#include "features/sea/drel_cartschedule.h"

#include <algorithm>
#include <array>

#include "features/sea/drel_cartwindow.h"
#include "features/sea/sea_state.h"
#include "gamedata/cart_lines.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr const char* kCoachNote12 = "(每日的丑时到酉时，每隔一个时辰发一班车)";
constexpr const char* kCoachNote34 = "(每日的丑时到戌时，每隔一个时辰发一班车)";
constexpr const char* kFerryNote = "(每日的丑时到戌时，每隔半个时辰发一艘船)";

struct RunTime {
  uint8_t K, Q;  // double-hours after the departure, quarter
};
// The coach routes' run times by position 1..12.
constexpr std::array<std::array<RunTime, 12>, 4> kRunTimes = {{
    {{{0, 0}, {0, 1}, {0, 2}, {0, 5}, {0, 6}, {1, 0}, {1, 2}, {1, 5}, {2, 0}, {2, 1}, {0, 0}, {0, 0}}},
    {{{0, 0}, {0, 1}, {0, 4}, {0, 7}, {1, 1}, {1, 3}, {1, 4}, {1, 6}, {2, 0}, {2, 2}, {0, 0}, {0, 0}}},
    {{{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 7}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 7}}},
    {{{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 7}, {1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}},
}};

// The stops where a route's vehicle comes by on the run one double-hour
// earlier than the current one.
bool LateStop(int route, int station) {
  // These are station codes, not positions along the route.
  static constexpr int kRoute4[] = {3, 6, 7, 8, 11}, kRoute3[] = {1, 9, 10, 13};
  if (route == 4) return std::find(std::begin(kRoute4), std::end(kRoute4), station) != std::end(kRoute4);
  if (route == 3) return std::find(std::begin(kRoute3), std::end(kRoute3), station) != std::end(kRoute3);
  return false;
}

}  // namespace

TDrel_CartSchedule::TDrel_CartSchedule() {
  SetBounds(290, 85, 260, 350);
  SetBorder(8);
  LoadBorder2();
  Picture = WidgetCanvas().FindPicture("add010");
  TrackPicture = WidgetCanvas().FindPicture("scr004");
  FieldPicture = WidgetCanvas().FindPicture("yes003");
  Tqm_Button* close = NewCloseButton(this, 223, 5, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  Tqm_Button* up = NewPictureButton(this, "scr007", 230, 140, 12, 12);
  up->OnMouseDown = [this] { RowUp(); };
  Tqm_Button* down = NewPictureButton(this, "scr008", 230, Height - 32, 12, 12);
  down->OnMouseDown = [this] { RowDown(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(231, kThumbLowest, 10, 10);
  Thumb->Picture = WidgetCanvas().FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kThumbLowest);
  Thumb->SetMaxPos(ThumbHighest());
  Thumb->SetVisible(true);
  // Dragging scrolls the rows as the thumb moves; on release PlaceThumb snaps it to the exact
  // place of the first shown row.
  Thumb->OnMove = [this] { ThumbMoved(Thumb->Top); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  // The list is a form of its own, not a child, so the destructor has to free it.
  RoutePop = new TDrel_CartSchedulePop();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(RoutePop);
  RoutePop->OnChoose = [this](int32_t entry) { ChooseEntry(entry); };
  Tqm_Button* arrow = NewPictureButton(this, "ivt005", 200, 46, 20, 17);
  arrow->OnMouseDown = [this] { RoutePop->Popup(Left + 94, Top + 73); };
  SetVisible(true);
}

TDrel_CartSchedule::~TDrel_CartSchedule() {
  FreeManagedForm(RoutePop);
  // Lets go of the global if it still holds this window, so that it neither dangles nor deletes
  // the window a second time.
  if (SeaState::Of(SeaModule::Get()).CartSchedule.get() == this) SeaState::Of(SeaModule::Get()).CartSchedule.release();
}

void TDrel_CartSchedule::OpenAt(uint8_t station) {
  // An open timetable stays as it is, even when another station is asked for.
  if (SeaState::Of(SeaModule::Get()).CartSchedule) return;
  if (station < 1 || station > CartLines::kStationCount) return;
  SeaState::Of(SeaModule::Get()).CartSchedule.reset(new TDrel_CartSchedule());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).CartSchedule.get());
  SeaState::Of(SeaModule::Get()).CartSchedule->Open(station);
}

// A day is 96 quarters and a double-hour 8 of them: clock 200 leaves 8 after the day is taken off,
// which is double-hour 1.
int TDrel_CartSchedule::CurrentDoubleHour() { return static_cast<int>(GameQuarterClock % 96 / 8); }

void TDrel_CartSchedule::Open(uint8_t station) {
  StationCode = station;
  RouteEntries.clear();
  if (CartLines::IsPort(station)) {
    // The ferry branch of ShowCurrentRun does not touch the mark, so this value serves both ferry
    // routes.
    MarkedPosition = station == 14 ? 1 : 2;
    ShowCurrentRun(1);
    RouteEntries = {CartLines::RouteName(5), CartLines::RouteName(6)};
  } else {
    MarkedPosition = station;
    // The order is what ChooseEntry decodes: entries 0 to 8 are route 1 at departures 1 to 9, 9 to
    // 17 are route 2, 18 is route 4 and 19 is route 3. A change here needs the same change there
    // and in ShowRun.
    for (int route : {1, 2})
      for (int d = 1; d <= 9; ++d)
        RouteEntries.push_back(CartLines::RouteName(route) + "(" + CartLines::DoubleHourName(d) + ")");
    RouteEntries.push_back(CartLines::RouteName(4));
    RouteEntries.push_back(CartLines::RouteName(3));
  }
  RoutePop->SetEntries(RouteEntries);
  ResetRows();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_CartSchedule::ChooseEntry(int32_t entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= RouteEntries.size()) return;
  // At a port entries 0 and 1 become n 1 and 2. Elsewhere entry 18 becomes n 3 (route 4) and 19
  // becomes n 4 (route 3).
  if (CartLines::IsPort(StationCode) && entry < 2) ShowCurrentRun(entry + 1);
  else if (entry < 18) ShowRun(entry);
  else ShowCurrentRun(entry - 15);
}

// Adds each stop's run time to the departure. Route 1 leaving at d 3 reaches position 8, table
// entry {1, 5}, in double-hour 4 at quarter 5. The table has 12 places a route, so StopCount must
// not exceed 12. Both vectors grow together, so one index serves both; a route outside 1 to 4
// leaves them empty.
void TDrel_CartSchedule::CoachRows(int route, int d, std::vector<std::string>& stops, std::vector<std::string>& times) {
  stops.clear();
  times.clear();
  if (route < 1 || route > 4) return;
  for (int p = 1; p <= CartLines::StopCount(route); ++p) {
    const RunTime t = kRunTimes[static_cast<size_t>(route - 1)][static_cast<size_t>(p - 1)];
    stops.push_back(std::to_string(p) + "." + CartLines::StopName(route, p));
    times.push_back("约 " + CartLines::DoubleHourName((d + t.K) % 12) + "时" + " " + std::to_string(t.Q) + " " + "刻");
  }
}

void TDrel_CartSchedule::ShowRun(int32_t i) {
  if (i < 0 || i > 17) return;
  const int route = i <= 8 ? 1 : 2;
  // Entry 0 is route 1 at departure 1; entry 12 is route 2 at departure 4.
  const int d = i <= 8 ? i + 1 : i - 8;
  RouteTitle = CartLines::RouteShortName(route) + "(" + CartLines::DoubleHourName(d) + ")";
  Note = kCoachNote12;
  MarkedPosition = static_cast<uint8_t>(CartLines::PositionOf(route, StationCode));
  CoachRows(route, d, StopColumn, TimeColumn);
  ResetRows();
  Shown = 1;
}

void TDrel_CartSchedule::ShowCurrentRun(int32_t n) {
  const bool port = CartLines::IsPort(StationCode);
  int route = 0;
  if (port) route = n + 4;
  else if (n == 3) route = 4;
  else if (n == 4) route = 3;
  // Rejected before anything is changed, so a bad n leaves the shown timetable as it was.
  if (route < 3 || route > 6) return;
  Shown = static_cast<uint8_t>(n);
  const int h = CurrentDoubleHour();
  RouteTitle = CartLines::RouteName(route);
  if (route <= 4) {
    // The test on h keeps the earlier run from going below 0. On route 4 at station 3 in
    // double-hour 5 this gives run 4.
    const int run = LateStop(route, StationCode) && h > 0 ? h - 1 : h;
    // Coaches leave in double-hours 1 to 10; outside these the first departure, 1, is shown.
    const int d = run >= 1 && run <= 10 ? run : 1;
    Note = kCoachNote34;
    CoachRows(route, d, StopColumn, TimeColumn);
    MarkedPosition = static_cast<uint8_t>(CartLines::PositionOf(route, StationCode));
  } else {
    // The quarters for the second stop: stations 16 and 15 have fixed ones whatever the route, any
    // other port takes them from the route.
    const std::string island = StationCode == 16 ? "3,6" : StationCode == 15 ? "3,7" : route == 5 ? "3,6" : "3,7";
    int d = h;
    std::string first = "0,4", second = island;
    // In double-hours 0 and 11 the times of double-hour 1 are listed; in 10 each stop gets a
    // single quarter instead of two.
    if (h == 0 || h == 11) {
      d = 1;
    } else if (h == 10) {
      first = "0";
      second = "3";
    }
    Note = kFerryNote;
    StopColumn.clear();
    TimeColumn.clear();
    for (int p = 1; p <= 2; ++p) {
      StopColumn.push_back(std::to_string(p) + "." + CartLines::StopName(route, p));
      TimeColumn.push_back("约 " + CartLines::DoubleHourName(d) + "时" + (p == 1 ? first : second) + "刻");
    }
    // A blank third row goes into both columns, which must stay equal in length because Draw
    // indexes them with the same number.
    StopColumn.emplace_back();
    TimeColumn.emplace_back();
  }
  ResetRows();
}

void TDrel_CartSchedule::ResetRows() {
  RowCount = static_cast<int32_t>(StopColumn.size());
  FirstShownRow = 0;
  ShownRows = std::min(kShownRows, RowCount);
}

void TDrel_CartSchedule::RowUp() {
  if (FirstShownRow > 0) --FirstShownRow;
  PlaceThumb();
}

void TDrel_CartSchedule::RowDown() {
  // Stops when the last row is in view: ten rows allow a first row up to 3. With seven rows or
  // fewer the limit is not above 0, so nothing moves.
  if (FirstShownRow < RowCount - kShownRows) ++FirstShownRow;
  PlaceThumb();
}

void TDrel_CartSchedule::PlaceThumb() {
  // Short lists take this branch, which also keeps the division below from dividing by zero. With
  // Height 350 the thumb runs from 158 to 300, so ten rows with first row 1 put it at 158 + 142 *
  // 1 / 3 = 205.
  if (RowCount <= kShownRows) ThumbPos = kThumbLowest;
  else ThumbPos = kThumbLowest + (ThumbHighest() - kThumbLowest) * FirstShownRow / (RowCount - kShownRows);
  if (Thumb) Thumb->Top = ThumbPos;
}

void TDrel_CartSchedule::ThumbMoved(int32_t position) {
  if (RowCount <= kShownRows) return;
  ThumbPos = std::clamp(position, kThumbLowest, ThumbHighest());
  if (Thumb) Thumb->Top = ThumbPos;
  // The reverse of PlaceThumb, rounded down: with ten rows, position 206 gives 48 * 3 / 142 = 1,
  // and the last first row, 3, is reached at 300.
  FirstShownRow = (ThumbPos - kThumbLowest) * (RowCount - kShownRows) / (ThumbHighest() - kThumbLowest);
}

void TDrel_CartSchedule::Close() { DropCartWindow(this, SeaState::Of(SeaModule::Get()).CartSchedule); }

void TDrel_CartSchedule::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The scroll track and the route field.
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 165, TRect{0, 0, 10, 40}, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 205, TRect{0, 180, 10, 296}, true);
  c.DrawPictureRect(FieldPicture, Left + 90, Top + 48, TRect{0, 0, 106, 32}, true);
  // The field is shortened by leaving out picture columns 106 to 124; this right end starts where
  // the left piece stops, at 90 + 106.
  c.DrawPictureRect(FieldPicture, Left + 196, Top + 48, TRect{124, 0, 158, 32}, true);
  c.DrawText(2, Left + 64, Top + 15, 0, 0xFFE0, 0, 300, 20,
             CartLines::IsPort(StationCode) ? "渡轮时刻表" : "马车时刻表", true);
  c.DrawText(0, Left + 20, Top + 56, 0, 0xFFE0, 0, 300, 20, "查询路线", true);
  c.DrawText(0, Left + 15, Top + 85, 0, 0xFFFF, 0, 240, 20, Note, true);
  if (Shown) c.DrawText(0, Left + 145, Top + 130, 0, 0xFFE0, 0, 240, 20, "到站时间", true);
  c.DrawText(0, Left + 101, Top + 56, 0, 0x07FF, 0, 240, 20, RouteTitle, true);
}

void TDrel_CartSchedule::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  for (int32_t r = 0; r < ShownRows; ++r) {
    const int32_t e = FirstShownRow + r;
    if (e < 0 || e >= RowCount) break;
    // Positions count from 1 and rows from 0. Comparing e rather than r keeps the mark on its stop
    // while scrolling, and a mark of 0 matches no row.
    const uint16_t colour = MarkedPosition == e + 1 ? 0xF800 : 0x07FF;
    c.DrawText(0, Left + 15, Top + 160 + 25 * r, 0, colour, 0, 300, 20, StopColumn[static_cast<size_t>(e)], true);
    c.DrawText(0, Left + 135, Top + 160 + 25 * r, 0, colour, 0, 300, 20, TimeColumn[static_cast<size_t>(e)], true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
