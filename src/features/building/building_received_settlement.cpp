// Code 188, the settlements: the owned plots of the village or town shown
// (sub-code 16, the whole settlement; 34, one plot that changed) kept by
// the home and drawn on the settlement map, and the player's own houses
// (31).
//
// Every plot has three picture slots on the settlement map: its house, the
// door of its first floor and its signboard, by a fixed layout per
// settlement kind. A slot holds an element id: the picture named by the id
// in decimal, 2 the slot's own picture, 5 hidden.
#include <string>
#include <utility>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/zor_kdraw.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_elm.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// The picture slots of one plot; base 0: the settlement's own house base.
struct PlotSlots {
  int house, door, sign;
  int32_t base;
};

constexpr int32_t kVillageB0 = 2100000, kVillageB6 = 2100600;
constexpr int32_t kTownB0 = 2200000, kTownB6 = 2200600;
constexpr int32_t kNoHouse = 3000000;

constexpr int kVillageFixed[] = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                 61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};
constexpr PlotSlots kVillageSlots[23] = {
    {0, 3, 8, 2100200},  {1, 4, 6, 2100200},  {7, 11, 12, 2100300}, {13, 14, 19, 0}, {20, 21, 27, 0}, {33, 34, 37, 0},
    {25, 26, 22, 0},     {32, 35, 31, 0},     {50, 51, 49, 0},      {57, 58, 56, 0}, {64, 66, 62, 0}, {67, 69, 65, 0},
    {72, 73, 71, 0},     {77, 78, 75, 0},     {84, 87, 81, 0},      {89, 94, 88, 0}, {85, 86, 83, 0}, {91, 92, 90, 0},
    {17, 18, 15, 0},     {29, 30, 28, 0},     {38, 40, 36, 0},      {45, 48, 46, 0}, {54, 55, 52, 2100300},
};
constexpr int kTownFixed[] = {5, 14, 19, 21, 23, 25, 28, 30, 33, 44, 55, 56, 60, 63, 72, 78, 80, 81, 83, 85, 86};
constexpr PlotSlots kTownSlots[22] = {
    {0, 3, 6, 2200700}, {7, 10, 13, 0},      {12, 18, 20, 0}, {22, 24, 26, 0}, {27, 29, 32, 0},      {35, 36, 38, 0},
    {41, 43, 47, 0},    {31, 37, 34, 0},     {39, 42, 40, 0}, {48, 51, 46, 0}, {71, 76, 79, 0},      {77, 82, 84, 0},
    {1, 4, 2, 0},       {8, 11, 9, 0},       {15, 17, 16, 2200700}, {45, 49, 50, 0}, {52, 54, 53, 0}, {57, 59, 58, 0},
    {61, 64, 62, 0},    {67, 70, 69, 2200700}, {65, 68, 66, 0}, {73, 75, 74, 0},
};
constexpr int kTownSpecialPlot = 13;

bool IsVillageMap(int32_t w) { return w >= 21000 && w <= 21009; }
bool IsTownMap(int32_t w) { return w >= 22000 && w <= 22006; }

// A fresh table of the settlement: every slot hidden, the fixed slots
// showing their own picture.
template <size_t N>
void ResetSettlementTable(std::vector<int32_t>& table, size_t size, const int (&fixed)[N]) {
  table.assign(size, 5);
  for (int k : fixed) table[static_cast<size_t>(k)] = 2;
}

// Writes the three slots of the plot into the table of settlement w (no
// slot for a plot the layout does not list; nothing for another map). A
// table shorter than the slot raises "invalid index".
void WritePlotSlots(std::vector<int32_t>& table, int32_t w, uint8_t plot, uint8_t style, uint8_t groundDoor,
                    uint8_t signboard) {
  const bool village = IsVillageMap(w), town = IsTownMap(w);
  if (!village && !town) return;
  const int32_t h = style == 0 ? kNoHouse : style;
  const bool closed = groundDoor == 2;
  const int32_t g = signboard == 0 ? 5 : 21030 + signboard;
  const auto put = [&table](int k, int32_t v) {
    if (static_cast<size_t>(k) >= table.size()) throw std::out_of_range("invalid index");
    table[static_cast<size_t>(k)] = v;
  };
  if (village) {
    if (plot < 1 || plot > 23) return;
    const PlotSlots& s = kVillageSlots[plot - 1];
    put(s.house, (s.base ? s.base : kVillageB0) + h);
    put(s.door, closed ? kVillageB6 + h : 5);
    put(s.sign, g);
    return;
  }
  if (plot < 1 || plot > 22) return;
  const PlotSlots& s = kTownSlots[plot - 1];
  if (plot == kTownSpecialPlot) {
    put(s.house, style != 0 ? 2200806 : 5200806);
    put(s.door, closed ? 2200606 : 5200606);
  } else {
    put(s.house, (s.base ? s.base : kTownB0) + h - 11);
    put(s.door, (closed ? kTownB6 + h : 16) - 11);
  }
  put(s.sign, g);
}

uint8_t SettlementSceneKind() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0; }

// The records of a land list after the settlement map: the remaining length
// div 30; more than 255 ends the handler.
size_t LandRecordCount(const FieldReader& r) {
  const size_t n = r.Remaining() / RPelk_LandInfo::kSize;
  if (n > 255) r.BadValue(r.Position(), static_cast<int64_t>(n), "plot record count");
  return n;
}

// True when the own character stands in the house of the plot: digits 4
// and 5 of its map number are a floor of that plot.
bool InOwnHouseOfPlot(int32_t plot) {
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  const std::string digits = std::to_string(own->MapNo);
  if (digits.size() < 4) return false;
  const int32_t d = std::stoi(digits.substr(3, 2));
  return (d + 1) / 2 == plot;
}

// The two steps of the land list (code 188 sub-code 16) and of one plot's
// change (sub-code 34), each run on the same rest: the home's plot lists,
// then the settlement map.
void OnLandList(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "land list (0xBC 16)");
  const uint16_t w = r.NextU16("settlement map");
  const size_t n = LandRecordCount(r);
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  std::vector<RPelk_LandInfo> lands;
  for (size_t i = 0; i < n; ++i) lands.push_back(RPelk_LandInfo::Read(r));
  BuildingState::Of(BuildingModule::Get()).HomeHandle->SetLands(w, std::move(lands));
}

void BuildVillageElements(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "settlement map (0xBC 16)");
  const uint16_t w = r.NextU16("settlement map");
  const size_t n = LandRecordCount(r);
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->MapLandList.resize(n);
  if (SettlementSceneKind() != 1) return;
  if (IsVillageMap(w)) ResetSettlementTable(BuildingState::Of(BuildingModule::Get()).VillageElements, 100, kVillageFixed);
  if (IsTownMap(w)) ResetSettlementTable(BuildingState::Of(BuildingModule::Get()).VillageElements, 87, kTownFixed);
  uint32_t lastOwner = 0;
  for (size_t i = 0; i < n; ++i) {
    const RPelk_LandInfo land = RPelk_LandInfo::Read(r);
    if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->MapLandList[i] = land;
    lastOwner = land.Owner;
    if (BuildingState::Of(BuildingModule::Get()).ZorKDraw && InOwnHouseOfPlot(land.Plot))
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->UpperDoor = land.UpperDoor;
    WritePlotSlots(BuildingState::Of(BuildingModule::Get()).VillageElements, w, land.Plot, land.HouseKind, land.GroundDoor, land.Signboard);
  }
  if (SceneHandle) SceneHandle->SetSortedLayerItems(BuildingState::Of(BuildingModule::Get()).VillageElements);
  // The owner field is a signed id: one with its top bit set is refused.
  if (lastOwner > 0x7FFFFFFFu)
    r.BadValue(r.Position() - RPelk_LandInfo::kSize, static_cast<int64_t>(lastOwner), "owner id");
}

void OnLandUpdate(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "plot change (0xBC 34)");
  const uint16_t w = r.NextU16("settlement map");
  const RPelk_LandInfo land = RPelk_LandInfo::Read(r);
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->ChangeLand(w, land);
}

void UpdateVillageElements(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "settlement map (0xBC 34)");
  const uint16_t w = r.NextU16("settlement map");
  const uint8_t kind = SettlementSceneKind();
  if (kind == 8) {
    r.Skip(8, "owner and tenant ids");
    const uint8_t plot = r.NextU8("plot number");
    r.Skip(2, "house style and first-floor door");
    const uint8_t upperDoor = r.NextU8("second-floor door");
    if (BuildingState::Of(BuildingModule::Get()).ZorKDraw && InOwnHouseOfPlot(plot)) BuildingState::Of(BuildingModule::Get()).ZorKDraw->UpperDoor = upperDoor;
    return;
  }
  if (kind != 1) return;
  const size_t at = r.Position();
  const int32_t owner = r.NonNegativeI32(at, "owner id");
  r.NonNegativeI32(at + 4, "tenant id");
  (void)owner;
  const uint8_t plot = r.U8(at + 8, "plot number");
  const uint8_t style = r.U8(at + 9, "house style");
  const uint8_t groundDoor = r.U8(at + 10, "first-floor door");
  const uint8_t signboard = r.U8(at + 12, "signboard");
  if (!IsVillageMap(w) && !IsTownMap(w)) return;
  WritePlotSlots(BuildingState::Of(BuildingModule::Get()).VillageElements, w, plot, style, groundDoor, signboard);
  if (!SceneHandle) return;
  const size_t slots = IsVillageMap(w) ? 100 : 87;
  for (size_t k = 0; k < slots && k < BuildingState::Of(BuildingModule::Get()).VillageElements.size(); ++k) {
    const int32_t id = BuildingState::Of(BuildingModule::Get()).VillageElements[k];
    if (id == 0) continue;
    TElmHandle& e = SceneHandle->Element(3, static_cast<int32_t>(k));
    if (id >= 21002 && id <= 2200806) {
      e.Name = std::to_string(id);
      e.State = 1;
      e.LoadPicture(e.Name);
    } else if (id == 5 || id >= 2200808) {
      e.State = 5;
    }
  }
}

}  // namespace

void OnSettlementLands(HandlerContext& ctx, const std::string& rest) {
  OnLandList(ctx, rest);
  BuildVillageElements(ctx, rest);
}

void OnSettlementLandChanged(HandlerContext& ctx, const std::string& rest) {
  OnLandUpdate(ctx, rest);
  UpdateVillageElements(ctx, rest);
}

void OnOwnHouseList(const std::string& rest) {
  FieldReader r(rest, "own houses (0xBC 31)");
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return;
  TPelk_homeHandle& home = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  home.OwnHouses.fill(RPelk_EmptySpace{});
  for (size_t k = 0; r.Remaining() > 0; ++k) {
    if (k >= TPelk_homeHandle::kOwnHouses) r.BadValue(r.Position(), static_cast<int64_t>(k + 1), "own house count");
    RPelk_EmptySpace& e = home.OwnHouses[k];
    e.Map = r.NextU16("settlement map");
    e.Plot = r.NextU8("plot number");
    const int32_t ground = TPelk_homeHandle::HouseMapOf(e.Map, e.Plot);
    e.GroundScene = static_cast<uint16_t>(ground);
    e.UpperScene = static_cast<uint16_t>(ground + 1);
    e.HouseKind = r.NextU8("house style");
  }
  home.MenuMode = 4;  // the house-tax menu
  if (!BuildingState::Of(BuildingModule::Get()).PickUpForm) BuildingState::Of(BuildingModule::Get()).PickUpForm.reset(new TPelk_PickUpForm());
  int32_t plots = 0, houses = 0;
  for (const RPelk_EmptySpace& e : home.OwnHouses) {
    if (e.Plot != 0) ++plots;
    if (e.HouseKind != 0) ++houses;
  }
  BuildingState::Of(BuildingModule::Get()).PickUpForm->PlotCount = plots;
  BuildingState::Of(BuildingModule::Get()).PickUpForm->HouseCount = houses;
  // Asked for by command 2030 or by the house item (63063).
  const bool asked = home.HouseListAsked || (qm_CommandForm && qm_CommandForm->HouseItemUsed);
  // A menu without a house is dropped.
  if (BuildingState::Of(BuildingModule::Get()).PickUpForm->HouseCount == 0) {
    if (asked) {
      if (qm_CommandForm) qm_CommandForm->HouseItemUsed = 0;
      AddNote("目前你没有任何房子 无法使用此指令", 0);
      home.HouseListAsked = 0;
    }
    FreeManagedForm(BuildingState::Of(BuildingModule::Get()).PickUpForm);
    return;
  }
  if (!asked) return;
  if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingState::Of(BuildingModule::Get()).PickUpForm.get());
  BuildingState::Of(BuildingModule::Get()).PickUpForm->ShowModal();
  home.HouseListAsked = 0;
}
