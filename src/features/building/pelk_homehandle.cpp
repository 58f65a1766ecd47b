/*
 * Turns the plot records of a settlement map into the plot list and answers questions about houses
 * and their floors. SetLands rebuilds the list and ChangeLand alters one plot; both then place the
 * map texts again. SelectCurrentHouse copies a list entry into CurrentHouse, and that copy does
 * not follow later list changes until it is selected again.
 */
#include "features/building/pelk_homehandle.h"

#include <utility>

#include "base/qm_fieldreader.h"
#include "features/building/building_state.h"
#include "protocol/requests/sender.h"

Tqm_MsgSender* HomeSender() {
  return BuildingState::Of(BuildingModule::Get()).HomeHandle && BuildingState::Of(BuildingModule::Get()).HomeHandle->Sender
             ? BuildingState::Of(BuildingModule::Get()).HomeHandle->Sender
             : qm_MsgSender;
}

RPelk_LandInfo RPelk_LandInfo::Read(FieldReader& r) {
  RPelk_LandInfo land;
  // The reads must follow the wire order. The numbers take 13 bytes, which leaves 17 of the 30 for
  // the name field.
  land.Owner = r.NextU32("owner id");
  land.Renter = r.NextU32("tenant id");
  land.Plot = r.NextU8("plot number");
  land.HouseKind = r.NextU8("house style");
  land.GroundDoor = r.NextU8("first-floor door");
  land.UpperDoor = r.NextU8("second-floor door");
  land.Signboard = r.NextU8("signboard");
  land.OwnerName = r.NextShort(kNameMax, nullptr, "owner name");
  return land;
}

void TPelk_homeHandle::SetLands(uint16_t w, std::vector<RPelk_LandInfo> lands) {
  LandList = std::move(lands);
  PlotList.assign(LandList.size(), RPelk_EmptySpace{});
  for (size_t i = 0; i < LandList.size(); ++i) FillFromLand(PlotList[i], w, LandList[i]);
  UpdateLabelPositions();
  UpdateSignPositions();
}

void TPelk_homeHandle::ChangeLand(uint16_t w, const RPelk_LandInfo& land) {
  LandList.assign(1, land);
  std::vector<RPelk_EmptySpace>& plots = PlotList;
  // A new plot keeps its owner name whole.
  const auto append = [&plots, w, &land] {
    plots.emplace_back();
    FillFromLand(plots.back(), w, land);
  };
  // An owned plot fills every entry of its number again; a plot without an
  // owner takes the first of them off the list.
  bool found = false;
  for (size_t i = 0; i < plots.size(); ++i) {
    if (plots[i].Plot != land.Plot) continue;
    found = true;
    if (land.Owner == 0) {
      plots.erase(plots.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    FillFromLand(plots[i], w, land);
  }
  // Adds only a plot number the loop did not find. A plot without an owner goes in only when the
  // list was empty from the start, not when the erase above has just emptied it, because found is
  // then true.
  if (!found && (land.Owner != 0 || plots.empty()) && plots.size() < kMaxPlots) append();
  UpdateLabelPositions();
  UpdateSignPositions();
}

// Village 21003, plot 5 gives 300 + 23000 + 9 = 23309, with the upper floor at 23310. Ground
// floors are odd numbers and upper floors even.
int32_t TPelk_homeHandle::HouseMapOf(int32_t w, int32_t p) {
  if (p < 1 || p > 23) p = 1;
  const int32_t k = (w % 20000) / 1000;
  const int32_t base = k == 1 ? (w - 21000) * 100 + 23000 : k == 2 ? (w - 22000) * 100 + 24000 : 0;
  return base + 2 * p - 1;
}

// Leaves the address, loan count and text positions of the entry alone, as the land record has
// none of them.
void TPelk_homeHandle::FillFromLand(RPelk_EmptySpace& e, uint16_t w, const RPelk_LandInfo& land) {
  e.Map = w;
  e.Owner = land.Owner;
  e.Renter = land.Renter;
  e.Plot = land.Plot;
  e.HouseKind = land.HouseKind;
  e.GroundDoor = land.GroundDoor;
  e.UpperDoor = land.UpperDoor;
  e.Signboard = land.Signboard;
  const int32_t ground = HouseMapOf(w, land.Plot);
  e.GroundScene = static_cast<uint16_t>(ground);
  e.UpperScene = static_cast<uint16_t>(ground + 1);
  e.OwnerName = land.OwnerName;
  e.SignText = land.OwnerName.substr(0, 15);
}

void TPelk_homeHandle::SelectCurrentHouse(int32_t mapNumber) {
  for (size_t i = 0; i < PlotList.size(); ++i) {
    const RPelk_EmptySpace& e = PlotList[i];
    if (e.GroundScene != mapNumber && e.UpperScene != mapNumber) continue;
    CurrentPlot = static_cast<uint8_t>(i);
    // The loan count is kept across the copy because list entries are filled from land records,
    // which do not carry it.
    const uint8_t loanLeft = CurrentHouse.LoanLeft;
    CurrentHouse = e;
    CurrentHouse.LoanLeft = loanLeft;
    FillCurrentStyle();
    return;
  }
}

bool TPelk_homeHandle::IsHouseOpen(int32_t houseMap) const {
  for (const RPelk_EmptySpace& e : PlotList)
    if ((e.GroundScene == houseMap && e.GroundDoor == 1) || (e.UpperScene == houseMap && e.UpperDoor == 1)) return true;
  return false;
}

// Undoes HouseMapOf: 23309 and 23310 both give map 21003 and plot 5, as 10 / 2 and 11 / 2 are 5.
// Outside the two house ranges PlaceMap keeps its value but PlacePlot still changes.
void TPelk_homeHandle::SetPlaceFromHouseMap(int32_t houseMap) {
  const int32_t m = houseMap % 20000;
  const int32_t k = m / 1000;
  if (k == 3) PlaceMap = static_cast<uint16_t>(21000 + (m % 1000) / 100);
  if (k == 4) PlaceMap = static_cast<uint16_t>(22000 + (m % 1000) / 100);
  PlacePlot = static_cast<uint8_t>((m % 100 + 1) / 2);
}

uint8_t TPelk_homeHandle::GetUpperDoorState(uint16_t groundScene) const {
  for (const RPelk_EmptySpace& e : PlotList)
    if (e.GroundScene == groundScene) return e.UpperDoor;
  return 0;
}
