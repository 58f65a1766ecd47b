/*
 * Draws the pop-up for the current Mode and turns a click on a person's row into a talk target.
 * Draw reads the crew, ship and ride data afresh from SeaState on each call, so no list is cached
 * here. RowRect is the shared geometry: Draw uses it to light the row under the mouse, and
 * MouseDown uses it to find the clicked place, which HolderOf then maps to a person's id. A change
 * to the layout, or to the people a mode lists, has to be made in all of these together.
 */
#include "features/sea/drel_workerpop.h"

#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_manmanager.h"

namespace {

constexpr std::array<const char*, 12> kWorkerHours = {"子", "丑", "寅", "卯", "辰", "巳",
                                                     "午", "未", "申", "酉", "戌", "亥"};

// A number outside the numeral table gives an empty string, so the label merely loses its number.
std::string WorkerNumeral(int32_t n) {
  return n >= 0 && n < static_cast<int32_t>(gamedata::ChineseNumerals.size())
             ? std::string(gamedata::ChineseNumerals[static_cast<size_t>(n)])
             : std::string();
}

std::string WorkerCalendarText() {
  if (!qm_SceneCtrl) return {};
  const Tqm_SceneCtrl& s = *qm_SceneCtrl;
  return TDrel_WorkerPop::GameTimeText(s.Month, s.Day, s.Period, s.Quarter);
}

}  // namespace

TDrel_WorkerPop::TDrel_WorkerPop() {
  SetBounds(181, 340, 435, 130);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("seaf55");
  MastPicture = c.FindPicture("seaf74");
  SailPictures = c.FindPicture("seaf56");
  SetVisible(false);
}

// Month 0, day 8, hour 6, quarter 3 gives " 1月  9日 午时 3刻": one-digit months and days get an extra
// space to keep the width steady. An hour above 11 leaves out its name but keeps the 时, which
// keeps the table index in range.
std::string TDrel_WorkerPop::GameTimeText(uint8_t month, uint8_t day, uint8_t hour, uint8_t quarter) {
  const int32_t m = month + 1, d = day + 1;
  std::string t = m < 10 ? " " : "";
  t += std::to_string(m) + "月" + (d < 10 ? "  " : " ") + std::to_string(d) + "日" + " ";
  t += hour < 12 ? kWorkerHours[hour] : "";
  t += "时 " + std::to_string(quarter) + "刻";
  return t;
}

// Mast rows are 30 apart, and their text starts at 75 to clear the mast picture. Modes 2 to 4 put
// places 1 to 4 in the left column and the rest in the right: place 6 gives x 230, y 35, so the
// rectangle is 230, 35, 414, 51.
TRect TDrel_WorkerPop::RowRect(int32_t i) const {
  if (Mode == 1) {
    const int32_t y = 15 + 30 * (i - 1);
    return TRect{75, y + 5, 283, y + 21};
  }
  if (Mode >= 2 && Mode <= 4) {
    const int32_t x = i <= 4 ? 25 : 230, y = i <= 4 ? 15 + 20 * (i - 1) : 15 + 20 * (i - 5);
    return TRect{x, y, x + 184, y + 16};
  }
  if (Mode == 5 && i == 1) return TRect{25, 15, 193, 31};
  return TRect{0, 0, 0, 0};
}

// Places are 1-based, like the indices used on the lists. Rejecting i below 1 comes before the
// cast to size_t, which would turn a negative number into a huge index.
uint32_t TDrel_WorkerPop::HolderOf(int32_t i) const {
  const TDrel_CtrlBoat* p = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get();
  if (!p || i < 1) return 0;
  const size_t k = static_cast<size_t>(i);
  switch (Mode) {
    case 1: return i <= 4 ? p->Masts[k].Id : 0;
    case 2: return i <= 7 ? p->Guns[k].Id : 0;
    case 3: return i <= 7 ? p->RepairRooms[k].Id : 0;
    case 4: return i <= 7 ? p->Standby[k].Id : 0;
    case 5: return i == 1 ? p->Crew[1].Id : 0;
    default: return 0;
  }
}

void TDrel_WorkerPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // Positions are relative to the pop-up; the row is moved to screen positions before the mouse
  // test. A null row marks plain text that never lights up.
  const auto text = [&](int32_t x, int32_t y, const std::string& s, const TRect* row) {
    const bool lit = row && PointInRect(TRect{Left + row->Left, Top + row->Top, Left + row->Right, Top + row->Bottom}, mx, my);
    if (lit) c.DrawText(0, Left + x, Top + y, 0, 0x001F, 0xFFFF, 300, 15, s, false);
    else c.DrawText(0, Left + x, Top + y, 0, 0xFFFF, 0, 300, 15, s, true);
  };
  const TDrel_CtrlBoat* p = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get();
  if (p && Mode == 1) {
    for (int32_t i = 1; i <= 4; ++i) {
      const TDrel_Sailor& m = p->Masts[static_cast<size_t>(i)];
      // An empty place is skipped without closing the gap, so the rows below keep the numbers that
      // RowRect and HolderOf use.
      if (m.Id == 0) continue;
      const int32_t y = 15 + 30 * (i - 1);
      c.DrawPicture(MastPicture, Left + 30, Top + y, true);
      const int32_t s = m.Post;
      // The sail sheet holds two rows of eight cells, 22 wide and 23 high. Post 10 takes the
      // second cell of the lower row: 22, 23, 44, 46. Posts outside 1 to 16 compute a cell too,
      // but the next check keeps it from being drawn.
      const TRect cell = s <= 8 ? TRect{22 * (s - 1), 0, 22 * s, 23} : TRect{22 * (s - 9), 23, 22 * (s - 8), 46};
      if (s >= 1 && s <= 16) c.DrawPictureRect(SailPictures, Left + 33, Top + y + 2, cell, true);
      const TRect row = RowRect(i);
      text(75, y + 5, "第" + WorkerNumeral(i) + "桅杆" + "_" + m.Name, &row);
    }
  } else if (p && Mode >= 2 && Mode <= 4) {
    const auto& list = Mode == 2 ? p->Guns : Mode == 3 ? p->RepairRooms : p->Standby;
    for (int32_t i = 1; i <= 7; ++i) {
      const TDrel_Sailor& m = list[static_cast<size_t>(i)];
      if (m.Id == 0) continue;
      std::string label;
      if (Mode == 2) {
        // GunParts counts from 0 while Guns counts from 1, so gun 1 takes its name from
        // GunParts[0].
        const size_t g = static_cast<size_t>(i - 1);
        label = g < p->GunParts.size() ? p->PartName(p->GunParts[g]) : std::string();
      } else {
        label = (Mode == 3 ? "修复室" : "待命") + WorkerNumeral(i);
      }
      const TRect row = RowRect(i);
      text(row.Left, row.Top, label + ":" + m.Name, &row);
    }
  } else if (Mode == 5) {
    // This mode needs no qm_CtrlBoat to draw. Without a boat manager or own ship the names stay
    // blank and the position shows just the scene's offset.
    const TDrel_BoatManager* b = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
    const TDrel_Boat* ship = b ? b->OwnShip : nullptr;
    const int32_t ox = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetX : 0, oy = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetY : 0;
    const TRect row = RowRect(1);
    text(25, 15, "船长：" + (b ? b->CaptainName : std::string()), &row);
    text(225, 15, "船号_" + (ship ? ship->Name : std::string()), nullptr);
    text(25, 35, "海域：" + (b ? b->ZoneName : std::string()), nullptr);
    text(25, 55, "座标：" + std::to_string((ship ? ship->X : 0) + ox) + "_" + std::to_string((ship ? ship->Y : 0) + oy),
         nullptr);
    text(25, 75, "时辰：" + WorkerCalendarText(), nullptr);
  } else if (Mode == 7) {
    const int32_t ox = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetX : 0, oy = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetY : 0;
    // The position comes from the ride, not from the player's own ship as in mode 5.
    const int32_t x = SeaState::Of(SeaModule::Get()).CartManager ? SeaState::Of(SeaModule::Get()).CartManager->RideX : 0,
                  y = SeaState::Of(SeaModule::Get()).CartManager ? SeaState::Of(SeaModule::Get()).CartManager->RideY : 0;
    text(25, 15, PlaceText, nullptr);
    text(25, 35, "座标：" + std::to_string(x + ox) + "_" + std::to_string(y + oy), nullptr);
    text(25, 55, "时辰：" + WorkerCalendarText(), nullptr);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_WorkerPop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler || !SeaState::Of(SeaModule::Get()).qm_CtrlBoat || Mode == 7) return;
  // RowRect works in pop-up positions, so the mouse is made relative first.
  const int32_t mx = qm_MenuHandler->MouseX - Left, my = qm_MenuHandler->MouseY - Top;
  const int32_t places = Mode == 1 ? 4 : Mode == 5 ? 1 : 7;
  for (int32_t i = 1; i <= places; ++i) {
    if (!PointInRect(RowRect(i), mx, my)) continue;
    const uint32_t id = HolderOf(i);
    // The captain's row does nothing when the captain is the player.
    if (Mode == 5 && id == static_cast<uint32_t>(OwnMan() ? OwnMan()->Id : 0)) return;
    if (id != 0) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->SetTalkTarget(static_cast<int32_t>(id));
    // The first row hit ends the search, even when nobody holds that place.
    return;
  }
}
