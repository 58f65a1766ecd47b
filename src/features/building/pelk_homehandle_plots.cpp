// The plot catalogue of the villages and towns, plot clicks, the house
// points and the texts drawn over the plots.
#include <array>
#include <stdexcept>
#include <string>

#include "base/qm_filelog.h"
#include "features/building/building_state.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/pets/pets_module.h"
#include "graphics/qm_tpu_chin.h"
#include "protocol/requests/home.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The house points by plot (index plot - 1): town and village.
constexpr int32_t kTownPoints[22][2] = {
    {2274, 385},  {2716, 525},  {3156, 645},  {1736, 885},  {2176, 1025}, {2596, 1165}, {3036, 1325}, {116, 1047},
    {536, 1185},  {934, 1325},  {1516, 2185}, {1936, 2320}, {1256, 287},  {836, 447},   {396, 567},   {2356, 1347},
    {1896, 1485}, {1256, 1705}, {856, 1827},  {396, 1985},  {2876, 1925}, {2456, 2069}};
// Entry plot - 1 belongs to the plot, so the order must not change. The computed click areas, the
// signboards and the house exits all come from these points.
constexpr int32_t kVillagePoints[23][2] = {
    {3058, 311},  {960, 311},   {1436, 443},  {1876, 585},  {2280, 731}, {3056, 985},  {214, 689},  {656, 843},
    {1974, 1269}, {2374, 1409}, {2806, 1561}, {910, 1619},  {1336, 1765}, {1776, 1905}, {2202, 2061}, {2624, 2207},
    {316, 2085},  {756, 2225},  {2894, 521},  {1960, 813},  {1540, 965},  {936, 1185},  {496, 1325}};

// Indexed by map - 21000; the plot number is added to the name, so plot 5 of map 21003 reads
// 白云村5号.
constexpr const char* kVillagePlaceNames[10] = {"青石村", "柳溪村", "桃源村", "白云村", "清风村",
                                                "落霞村", "梅村",   "杏花村", "竹林村", "枫叶村"};
constexpr const char* kTownPlaceNames[7] = {"临江镇", "平安镇", "长乐镇", "永宁镇", "艋舺小镇", "太和镇", "安定镇"};

bool HomeIsVillageMap(int32_t map) { return map >= 21000 && map <= 21009; }
bool HomeIsTownMap(int32_t map) { return map >= 22000 && map <= 22006; }

// Builds the 384 rows in a fixed map order: 8 villages of 23 plots, 4 towns of 22, then 2 villages
// and 3 towns, or 184 + 88 + 46 + 66. The index at is not checked, so the plot counts and
// kCatalogueRows must change together.
std::array<RPelk_EmptySpace, TPelk_homeHandle::kCatalogueRows> MakeCatalogue() {
  std::array<RPelk_EmptySpace, TPelk_homeHandle::kCatalogueRows> rows{};
  size_t at = 0;
  auto addMap = [&rows, &at](uint16_t map) {
    const bool town = HomeIsTownMap(map);
    const int32_t plots = town ? 22 : 23;
    for (int32_t plot = 1; plot <= plots; ++plot) {
      RPelk_EmptySpace& r = rows[at++];
      r.Map = map;
      r.Plot = static_cast<uint8_t>(plot);
      r.Address = std::string(town ? kTownPlaceNames[map - 22000] : kVillagePlaceNames[map - 21000]) +
                  std::to_string(plot) + "号";
      r.Price = town ? 3000000 : 1000000;
      r.LandTax = town ? 1600000 : 800000;
      int32_t x = 0, y = 0;
      TPelk_homeHandle::HousePoint(town, plot, x, y);
      // The area is 160 by 60 and placed from the house point: village plot 3 at 1436, 443 gets
      // 1278..1438 by 252..312.
      r.Left = x - 158;
      r.Top = y - 191;
      r.Right = x + 2;
      r.Bottom = y - 131;
    }
  };
  // The maps are not in numeric order, and the row number is passed on to OpenHousePurchase, so
  // another order would renumber the plots. Row 185 is plot 1 of map 22000 and row 273 is plot 1
  // of map 21008.
  for (uint16_t m = 21000; m <= 21007; ++m) addMap(m);
  for (uint16_t m = 22000; m <= 22003; ++m) addMap(m);
  addMap(21008);
  addMap(21009);
  for (uint16_t m = 22004; m <= 22006; ++m) addMap(m);
  // The areas the maps were drawn around.
  auto setArea = [&rows](size_t row, int32_t l, int32_t t, int32_t r, int32_t b) {
    rows[row - 1].Left = l, rows[row - 1].Top = t, rows[row - 1].Right = r, rows[row - 1].Bottom = b;
  };
  // Rows count from 1 here. Row 2 ends up 68 pixels right of its computed area, and row 201, plot
  // 17 of map 22000, gets a larger area of 195 by 80.
  setArea(1, 2900, 120, 3060, 180);
  setArea(2, 870, 120, 1030, 180);
  setArea(201, 1515, 1405, 1710, 1485);
  return rows;
}

// Built once on first use and then shared, so the references CatalogueRow hands out stay valid.
const std::array<RPelk_EmptySpace, TPelk_homeHandle::kCatalogueRows>& Catalogue() {
  static const auto rows = MakeCatalogue();
  return rows;
}

}  // namespace

const RPelk_EmptySpace& TPelk_homeHandle::CatalogueRow(int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(kCatalogueRows)) throw std::out_of_range("invalid index");
  return Catalogue()[static_cast<size_t>(row - 1)];
}

// Rows count from 1, so 0 can stand for no match; callers must test for it, since CatalogueRow
// throws on 0.
int32_t TPelk_homeHandle::CatalogueRowOf(uint16_t map, uint8_t plot) {
  for (size_t i = 0; i < kCatalogueRows; ++i)
    if (Catalogue()[i].Map == map && Catalogue()[i].Plot == plot) return static_cast<int32_t>(i + 1);
  return 0;
}

// For a plot out of range x and y keep what the caller put there.
bool TPelk_homeHandle::HousePoint(bool town, int32_t plot, int32_t& x, int32_t& y) {
  if (plot < 1 || plot > (town ? 22 : 23)) return false;
  const int32_t* p = town ? kTownPoints[plot - 1] : kVillagePoints[plot - 1];
  x = p[0];
  y = p[1];
  return true;
}

void TPelk_homeHandle::SetHouseExit(uint16_t scene) {
  // Ground floors have odd numbers; an even one is an upper floor and changes nothing.
  if (scene % 2 == 0) return;
  SetPlotFromScene(scene);
  // Only the first entry of this plot counts. With no entry, or a kind of 0, HouseDirection keeps
  // its earlier value, while the house point below is still looked up.
  for (const RPelk_EmptySpace& e : PlotList) {
    if (e.Map != PlaceMap || e.Plot != PlacePlot) continue;
    const uint8_t kind = e.HouseKind;
    if ((kind >= 1 && kind <= 6) || (kind >= 12 && kind <= 16)) HouseDirection = 1;
    if ((kind >= 7 && kind <= 11) || (kind >= 17 && kind <= 20)) HouseDirection = 2;
    break;
  }
  HousePoint(HomeIsTownMap(PlaceMap), PlacePlot, HouseX, HouseY);
}

void TPelk_homeHandle::HomeClick(uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  const uint16_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  ClickMap(map, x, y);
}

// Clears the last click first, so ClickedRow 0 afterwards means that no plot was hit.
void TPelk_homeHandle::ClickMap(uint16_t map, int32_t x, int32_t y) {
  ClickedRow = 0;
  ClickedPlot = 0;
  ClickedMap = 0;
  if (!HomeIsVillageMap(map) && !HomeIsTownMap(map)) return;
  for (size_t i = 0; i < kCatalogueRows; ++i) {
    const RPelk_EmptySpace& r = Catalogue()[i];
    // The left and top edges belong to the area, the right and bottom ones do not, so x 1438
    // misses the area 1278..1438.
    if (r.Map != map || x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) continue;
    ClickedRow = static_cast<int32_t>(i + 1);
    ClickedPlot = r.Plot;
    ClickedMap = r.Map;
    // Set for a hit whatever ClickPlot then does, even when it opens nothing.
    Consumed = 1;
    break;
  }
  if (ClickedRow != 0) ClickPlot();
}

// On a miss ClickedOwner keeps its earlier value, so it has a meaning only after a true result.
bool TPelk_homeHandle::FindClickedPlot() {
  ClickedHasHouse = 0;
  for (const RPelk_EmptySpace& e : PlotList) {
    if (e.Plot != ClickedPlot || e.Map != ClickedMap) continue;
    ClickedOwner = e.Owner;
    ClickedHasHouse = e.HouseKind != 0 ? 1 : 0;
    return true;
  }
  return false;
}

// A plot missing from PlotList leads to the buy question. A listed one with a house does nothing,
// the player's own empty plot opens the plot menu, and someone else's gives the note.
void TPelk_homeHandle::ClickPlot() {
  if (!FindClickedPlot()) {
    if (Sender) SendOwnPlotsRequest(*Sender);
    ConfirmMode = 0;  // the buy question
    OpenHomeConfirm(0);
    return;
  }
  if (ClickedHasHouse) return;
  if (IsOwnPlayer(ClickedOwner)) {
    MenuMode = 5;  // the plot menu
    OpenHomeMenu(5);
    return;
  }
  AddNote("此空地不属于你的", 0);
}

void TPelk_homeHandle::ClickFurniture(uint8_t entry) {
  if (!BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC || entry >= TZOR_KBuildingNPC::kSlots ||
      BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->CurrentFloor >= TZOR_KBuildingNPC::kFloors)
    return;
  const uint16_t kind =
      BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->Floors[BuildingState::Of(BuildingModule::Get()).ZorKBuildingNPC->CurrentFloor][entry].Kind;
  const int32_t group = TZOR_KDraw::GroupOfKind(kind);
  if (group == 0) {
    LogWarning("house furniture: a piece of kind " + std::to_string(kind) + " (kinds are 1..77) clicked; nothing done");
    return;
  }
  ChosenEntry = static_cast<uint8_t>(entry + 1);
  ChosenGroup = group;
  // Groups outside these two sets record the choice above but open no window.
  if (group >= 1 && group <= 4) {  // use permissions
    MenuMode = 3;
    OpenHomeMenu(3);
  } else if (group == 7 || group == 8 || group == 22) {  // usage price
    InputMode = 6;
    OpenHomeInput(6);
  }
}

// Takes the corner of the click area, so the areas set by hand in the catalogue move the texts
// too. A plot without a row keeps its old position.
void TPelk_homeHandle::UpdateLabelPositions() {
  for (RPelk_EmptySpace& e : PlotList) {
    const int32_t row = CatalogueRowOf(e.Map, e.Plot);
    if (row == 0) continue;
    const RPelk_EmptySpace& c = CatalogueRow(row);
    e.LabelX = c.Left;
    e.LabelY = c.Top;
  }
}

void TPelk_homeHandle::UpdateSignPositions() {
  for (RPelk_EmptySpace& e : PlotList) {
    int32_t x = 0, y = 0;
    // Signs are placed from the house point, not the click area: village plot 3 gets 1461, 225.
    if (!HousePoint(e.Map >= 22000, e.Plot, x, y)) continue;
    e.SignX = x + 25;
    e.SignY = y - 218;
  }
}

bool TPelk_homeHandle::IsOwnPlayer(uint32_t id) const {
  const Tqm_Man* own = OwnMan();
  return own && static_cast<uint32_t>(own->Id) == id;
}

bool TPelk_homeHandle::OwnPlotsFull() const {
  int32_t used = 0;
  for (const RPelk_EmptySpace& e : OwnHouses)
    if (e.Plot != 0) ++used;
  // Entries with plot 0 are unused; three used ones count as full, though the array holds six.
  return used >= 3;
}

bool TPelk_homeHandle::IsHouseBuilt(uint16_t scene) const {
  for (const RPelk_EmptySpace& e : PlotList)
    if (e.GroundScene == scene && e.HouseKind != 0) return true;
  return false;
}

void TPelk_homeHandle::DrawSoldPlots(Tqm_MemSur& surface, int32_t originX, int32_t originY) {
  // A listed plot without a house is drawn as sold. Subtracting the origin turns map points into
  // surface points, as in the two methods below.
  for (const RPelk_EmptySpace& e : PlotList)
    if (e.HouseKind == 0)
      DrawText(e.LabelX + 30 - originX, e.LabelY + 20 - originY, 0, 0xFFFF, 0, 800, 20, "此空地已售出", surface, true);
}

void TPelk_homeHandle::DrawSignboards(Tqm_MemSur& surface, int32_t originX, int32_t originY) {
  for (const RPelk_EmptySpace& e : PlotList)
    if (!e.SignText.empty()) DrawText(e.SignX - originX, e.SignY - originY, 0, 0xFFE0, 0, 16, 20, e.SignText, surface, true);
}

void TPelk_homeHandle::DrawHouseTitle(Tqm_MemSur& surface, int32_t originX, int32_t originY) {
  for (RPelk_EmptySpace& e : PlotList) {
    if (e.GroundScene != HouseTitleScene) continue;
    const Tqm_Player* owner = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(e.Owner)) : nullptr;
    std::string text;
    if (owner) {
      e.Title = owner->GetName();
      text = e.Title + (e.HouseKind != 0 ? "的家" : "的空地");
    } else {
      // When the owner is not found, a house shows a fixed text, while an empty plot has no title
      // and shows only its address.
      e.Title = e.HouseKind != 0 ? "主人不在家" : "";
      text = e.Title;
    }
    const int32_t row = CatalogueRowOf(e.Map, e.Plot);
    const std::string address = row ? CatalogueRow(row).Address : std::string();
    const int32_t x = e.LabelX + 30 - originX;
    // Without the font nothing is drawn, though Title has already been updated. The address stands
    // at the label height and the title 30 pixels above it.
    if (ChineseFont) {
      if (!text.empty()) ChineseFont->DrawBigText(x, e.LabelY - 30 - originY, 0, 0xFFE0, 0, 800, 20, text, surface, true);
      ChineseFont->DrawBigText(x, e.LabelY - originY, 0, 0xFFE0, 0, 800, 20, address, surface, true);
      // A tester reads the owner's id above the title.
      if (TesterFlag)
        ChineseFont->DrawBigText(x, e.LabelY - 60 - originY, 0, 0xFFE0, 0, 800, 20, std::to_string(e.Owner), surface,
                                 true);
    }
    return;
  }
}

namespace {

constexpr TPelk_homeHandle::HomeStyleRow kVillageBig{"村庄大房子", 9000000, 20000, 1000000};
constexpr TPelk_homeHandle::HomeStyleRow kVillageSmall{"村庄小房子", 6000000, 12500, 500000};
constexpr TPelk_homeHandle::HomeStyleRow kTownBig{"城镇大房子", 20000000, 40000, 2600000};
constexpr TPelk_homeHandle::HomeStyleRow kTownSmall{"城镇小房子", 12000000, 25000, 1400000};

}  // namespace

const TPelk_homeHandle::HomeStyleRow* TPelk_homeHandle::StyleOf(uint8_t kind) {
  // Goes through TaxSizeCode so that the figures and the tax code rest on one grouping: kind 10
  // gives code 2 and the small village house.
  switch (TaxSizeCode(kind)) {
    case 2: return &kVillageSmall;
    case 3: return &kVillageBig;
    case 4: return &kTownSmall;
    case 5: return &kTownBig;
    default: return nullptr;
  }
}

// Kinds 1..11 are village houses and 12..20 town houses; in both groups the small ones have the
// even code.
uint8_t TPelk_homeHandle::TaxSizeCode(uint8_t kind) {
  switch (kind) {
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 2;
    case 1: case 2: case 7: case 8: return 3;
    case 14: case 15: case 16: case 19: case 20: return 4;
    case 12: case 13: case 17: case 18: return 5;
    default: return 0;
  }
}

// Works on CurrentHouse, so it must run after the copy in SelectCurrentHouse. FillFromLand gives
// list entries no address, which is why it is looked up here.
void TPelk_homeHandle::FillCurrentStyle() {
  if (const HomeStyleRow* row = StyleOf(CurrentHouse.HouseKind)) {
    StyleName = row->Name;
    TotalPrice = row->TotalPrice;
    HouseTax = row->HouseTax;
    LoanAmount = row->LoanAmount;
  }
  if (const int32_t row = CatalogueRowOf(CurrentHouse.Map, CurrentHouse.Plot)) CurrentHouse.Address = CatalogueRow(row).Address;
}

uint32_t TPelk_homeHandle::OwnMoney() { return qm_Role1 ? qm_Role1->FMoney : 0; }

void TPelk_homeHandle::ChooseHouseStyle() {
  // Tested first because CatalogueRow throws outside the range, and ClickedRow is 0 after a click
  // that hit no plot.
  if (ClickedRow < 1 || ClickedRow > static_cast<int32_t>(kCatalogueRows)) return;
  const RPelk_EmptySpace& row = CatalogueRow(ClickedRow);
  // The mercenary and house window starts at the first style of the plot's
  // group, chooses among the group's styles and sends the build request;
  // the queued action ends here.
  PetsModule::Get().OpenHousePurchase(ClickedRow, static_cast<uint8_t>(row.Plot), row.Map);
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}
