// Code 188, the estate: settlement plots and the settlement map, land and
// house deals, house permits and doors, tax payments, the purchase and
// sales stalls and the house services, through the dispatcher.
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_furnitureitemimage.h"
#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_homeattform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_inputform.h"
#include "features/building/pelk_inputqform.h"
#include "features/building/pelk_okcancelform.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/pelk_pickupform.h"
#include "features/building/pelk_regraterform.h"
#include "features/building/pelk_tradeansform.h"
#include "features/building/zor_kdraw.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/scene_elm.h"
#include "scene/wex_scenehandle.h"
#include "support/players.h"
#include "support/views/building_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_estate_test {

class Estate : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    g.Set(qm_MenuHandler, &menu);
    g.Set(qm_MsgSender, &sender);
    g.Set(qm_Role1, &role);
    g.Set(ManManager, &men);
    g.Set(qm_OKCancelForm, &question);
    g.Set(qm_SceneCtrl, &scene);
    g.Keep(qm_NowTime, GameQuarterClock);
    role.SetCharacterId(1);
    men.CreateOwnMan(1, 500, 500);
    test_support::AddPlayers(players, {{1, "me"}, {7, "seven"}, {8, "eight"}});
    role.SetAttribute(60, 1000);
    SetItem(1, 500, "sword");
    SetItem(2, 45401, "tea");
    SetItem(3, 501, "shield");
  }
  void TearDown() override {
    for (uint16_t id : {500, 45401, 501}) gamedata::ItemIdIndex[id] = 0;
    for (size_t i = 1; i <= 3; ++i) gamedata::ItemRecords[i] = {};
    g.Restore();
    DispatchTest::TearDown();
  }
  static void SetItem(size_t position, uint16_t id, const char* name) {
    gamedata::ItemRecords[position].SetName(name);
    gamedata::ItemRecords[position].SetItemId(id);
    gamedata::ItemIdIndex[id] = static_cast<uint16_t>(position);
  }
  void Estate188(int sub, const std::string& rest) { stage.Dispatch(0xBC, Bytes({sub}) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  uint32_t Money() const { return role.FMoney; }
  // One plot record as the server sends it.
  static std::string Land(uint32_t owner, uint32_t tenant, int plot, int style, int door1, int door2, int sign,
                          const std::string& name) {
    std::string s = PackLong(owner) + PackLong(tenant) + Bytes({plot, style, door1, door2, sign});
    s += static_cast<char>(name.size());
    s += name;
    s.resize(30, '\0');
    return s;
  }

  Tqm_MenuHandler menu;
  Tqm_Role role;
  Tqm_ManManager men;
  TPelk_homeHandle& home = BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
  TZOR_KDraw& draw = BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  Tqm_OKCancelForm question;
  Tqm_SceneCtrl scene;
  test_support::SavedGlobals g;
};

// ---- settlements -----------------------------------------------------------------

TEST_F(Estate, HouseMapsFollowTheSettlementAndThePlot) {
  const struct {
    int w, plot, ground;
  } cases[] = {{21003, 9, 23317}, {22001, 2, 24103}, {21000, 1, 23001}, {22006, 22, 24643},
               {21003, 0, 23301}, {21003, 24, 23301}, {20000, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "/" + std::to_string(c.plot));
    EXPECT_EQ(TPelk_homeHandle::HouseMapOf(c.w, c.plot), c.ground);
  }
}

TEST_F(Estate, LandListFillsThePlotListAndTheSettlementMap) {
  Wex_SceneHandle elements(false);
  test_support::ScopedGlobal elementsGuard(SceneHandle, &elements);
  scene.SceneKind = 1;
  const struct {
    int w, style, door1, sign;
    size_t size;
    int house, door, board;
    int32_t houseValue, doorValue, boardValue;
  } cases[] = {
      {21003, 4, 2, 3, 100, 50, 51, 49, 2100004, 2100604, 21033},
      {22001, 14, 2, 3, 87, 39, 42, 40, 2200003, 2200603, 21033},
      {21003, 0, 1, 0, 100, 50, 51, 49, 5100000, 5, 5},  // no house, door open, no signboard
      {22001, 14, 1, 1, 87, 39, 42, 40, 2200003, 5, 21031},
  };
  const std::vector<int> villageFixed = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                         61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};
  const std::vector<int> townFixed = {5, 14, 19, 21, 23, 25, 28, 30, 33, 44, 55, 56, 60, 63, 72, 78, 80, 81, 83, 85, 86};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "/" + std::to_string(c.style));
    Estate188(16, PackWord(c.w) + Land(7, 0, 9, c.style, c.door1, 1, c.sign, "\xC0\xEE"));
    ASSERT_EQ(home.PlotList.size(), 1u);
    const RPelk_EmptySpace& e = home.PlotList[0];
    EXPECT_EQ(e.Map, c.w);
    EXPECT_EQ(e.Owner, 7u);
    EXPECT_EQ(e.Plot, 9);
    EXPECT_EQ(e.GroundScene, TPelk_homeHandle::HouseMapOf(c.w, 9));
    EXPECT_EQ(e.UpperScene, e.GroundScene + 1);
    EXPECT_EQ(e.OwnerName, "\xC0\xEE");
    ASSERT_EQ(BuildingView().VillageElements().size(), c.size);
    EXPECT_EQ(BuildingView().VillageElements()[c.house], c.houseValue);
    EXPECT_EQ(BuildingView().VillageElements()[c.door], c.doorValue);
    EXPECT_EQ(BuildingView().VillageElements()[c.board], c.boardValue);
    for (int k : c.size == 100 ? villageFixed : townFixed) EXPECT_EQ(BuildingView().VillageElements()[k], 2) << k;
    // The element scene shows the house's picture and hides the empty slots.
    const TElmHandle& house = elements.Element(3, c.house);
    if (c.houseValue <= 2200806) {
      EXPECT_EQ(house.Name, std::to_string(c.houseValue));
      EXPECT_EQ(house.State, 1);
    } else {
      EXPECT_EQ(house.State, 5);
    }
    ASSERT_EQ(home.MapLandList.size(), 1u);
    EXPECT_EQ(home.MapLandList[0].HouseKind, c.style);
  }
  EXPECT_EQ(TPelk_homeHandle::HouseMapOf(21003, 9), 23317);
  EXPECT_EQ(home.PlotList[0].GroundScene, 24117);
}

TEST_F(Estate, TownPlotThirteenHasItsOwnPictures) {
  scene.SceneKind = 1;
  const struct {
    int style, door1;
    int32_t house, door;
  } cases[] = {{17, 2, 2200806, 2200606}, {0, 1, 5200806, 5200606}};
  for (const auto& c : cases) {
    Estate188(16, PackWord(22000) + Land(7, 0, 13, c.style, c.door1, 1, 2, "a"));
    EXPECT_EQ(BuildingView().VillageElements()[1], c.house);
    EXPECT_EQ(BuildingView().VillageElements()[4], c.door);
    EXPECT_EQ(BuildingView().VillageElements()[2], 21032);
  }
}

TEST_F(Estate, LandListOutsideTheSettlementMapOnlyFillsTheLists) {
  BuildingView().SetVillageElements({9, 9});
  Estate188(16, PackWord(21003) + Land(7, 0, 9, 4, 2, 1, 3, "a") + Land(8, 0, 10, 0, 1, 1, 0, "b") + "xyz");
  ASSERT_EQ(home.PlotList.size(), 2u);  // the short tail is ignored
  EXPECT_EQ(home.PlotList[1].Plot, 10);
  EXPECT_EQ(home.MapLandList.size(), 2u);
  EXPECT_EQ(BuildingView().VillageElements(), (std::vector<int32_t>{9, 9}));
  // Fewer than 30 bytes after the map: both lists empty.
  Estate188(16, PackWord(21003) + std::string(29, '\1'));
  EXPECT_TRUE(home.PlotList.empty());
  EXPECT_TRUE(home.LandList.empty());
}

TEST_F(Estate, TheOwnHouseOnTheListGivesTheDrawerItsUpperDoor) {
  scene.SceneKind = 1;
  men.OwnMan->MapNo = 23318;  // plot 9's second floor
  Estate188(16, PackWord(21003) + Land(7, 0, 8, 4, 1, 1, 0, "a") + Land(7, 0, 9, 4, 1, 2, 0, "a"));
  EXPECT_EQ(draw.UpperDoor, 2);
  // A map too short to name a house never matches.
  draw.UpperDoor = 0;
  men.OwnMan->MapNo = 109;
  Estate188(16, PackWord(21003) + Land(7, 0, 1, 4, 1, 2, 0, "a"));
  EXPECT_EQ(draw.UpperDoor, 0);
}

TEST_F(Estate, LandUpdateRemovesAppendsAndRefillsPlots) {
  Estate188(16, PackWord(21003) + Land(7, 0, 3, 1, 1, 1, 0, "a") + Land(8, 0, 5, 2, 1, 1, 0, "b") +
                    Land(7, 0, 9, 3, 1, 1, 0, "c"));
  // Owner 0 for a plot that is not listed changes nothing.
  Estate188(34, PackWord(21003) + Land(0, 0, 12, 0, 1, 1, 0, ""));
  EXPECT_EQ(home.PlotList.size(), 3u);
  ASSERT_EQ(home.LandList.size(), 1u);
  EXPECT_EQ(home.LandList[0].Plot, 12);
  // Owner 0 for the middle plot: the other two stay in their order.
  Estate188(34, PackWord(21003) + Land(0, 0, 5, 0, 1, 1, 0, ""));
  ASSERT_EQ(home.PlotList.size(), 2u);
  EXPECT_EQ(home.PlotList[0].Plot, 3);
  EXPECT_EQ(home.PlotList[1].Plot, 9);
  // A new plot keeps its GBK owner name whole, and so does its refill.
  Estate188(34, PackWord(21003) + Land(8, 0, 11, 2, 1, 1, 0, "\xD5\xC5\xC8\xFD"));
  ASSERT_EQ(home.PlotList.size(), 3u);
  EXPECT_EQ(home.PlotList[2].OwnerName, "\xD5\xC5\xC8\xFD");
  EXPECT_EQ(home.PlotList[2].GroundScene, 23321);
  Estate188(34, PackWord(21003) + Land(8, 0, 11, 5, 2, 1, 0, "\xD5\xC5\xC8\xFD"));
  EXPECT_EQ(home.PlotList[2].OwnerName, "\xD5\xC5\xC8\xFD");
  EXPECT_EQ(home.PlotList[2].HouseKind, 5);
  // An empty list takes the plot, its name whole too.
  home.PlotList.clear();
  Estate188(34, PackWord(22001) + Land(7, 0, 2, 14, 1, 1, 0, "\xC0\xEE"));
  ASSERT_EQ(home.PlotList.size(), 1u);
  EXPECT_EQ(home.PlotList[0].OwnerName, "\xC0\xEE");
  EXPECT_EQ(home.PlotList[0].GroundScene, 24103);
}

// A land list may name a plot twice: an owned plot's change fills every
// entry of that number again; a change without an owner takes the first of
// them off the list and keeps the other.
TEST_F(Estate, LandUpdateReachesEveryEntryOfItsPlot) {
  Estate188(16, PackWord(21003) + Land(7, 0, 4, 1, 1, 1, 0, "a") + Land(8, 0, 6, 2, 1, 1, 0, "b") +
                    Land(9, 0, 4, 3, 1, 1, 0, "c"));
  Estate188(34, PackWord(21003) + Land(5, 0, 4, 6, 2, 1, 0, "d"));
  ASSERT_EQ(home.PlotList.size(), 3u);
  for (const size_t i : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(home.PlotList[i].Owner, 5u);
    EXPECT_EQ(home.PlotList[i].HouseKind, 6);
    EXPECT_EQ(home.PlotList[i].OwnerName, "d");
  }
  EXPECT_EQ(home.PlotList[1].Owner, 8u);
  Estate188(34, PackWord(21003) + Land(0, 0, 4, 0, 1, 1, 0, ""));
  ASSERT_EQ(home.PlotList.size(), 2u);
  EXPECT_EQ(home.PlotList[0].Plot, 6);
  EXPECT_EQ(home.PlotList[1].Plot, 4);
  EXPECT_EQ(home.PlotList[1].Owner, 5u);
}

// The plot list holds 256 records at most: a change of a plot not yet
// listed adds none to a full list.
TEST_F(Estate, LandUpdatesAddNoPlotToAFullList) {
  std::string full = PackWord(21003);
  for (int i = 0; i < 255; ++i) full += Land(7, 0, 1, 1, 1, 1, 0, "a");
  Estate188(16, full);
  ASSERT_EQ(home.PlotList.size(), 255u);
  for (const int plot : {2, 3}) {
    SCOPED_TRACE(plot);
    Estate188(34, PackWord(21003) + Land(8, 0, plot, 2, 1, 1, 0, "b"));
    ASSERT_EQ(home.PlotList.size(), 256u);
    EXPECT_EQ(home.PlotList.back().Plot, 2);
  }
}

TEST_F(Estate, LandUpdateRedrawsThePlotOnTheSettlementMap) {
  BuildingView building;
  Wex_SceneHandle elements(false);
  test_support::ScopedGlobal elementsGuard(SceneHandle, &elements);
  // Without a table of the settlement the map step fails at its first write,
  // after the plot list was updated.
  scene.SceneKind = 1;
  EXPECT_THROW(Estate188(34, PackWord(21003) + Land(7, 0, 9, 4, 2, 1, 3, "a")), std::out_of_range);
  EXPECT_EQ(home.PlotList.size(), 1u);
  Estate188(16, PackWord(21003));
  EXPECT_EQ(building.VillageElements().size(), 100u);
  Estate188(34, PackWord(21003) + Land(7, 0, 9, 4, 2, 1, 3, "a"));
  EXPECT_EQ(building.VillageElements()[50], 2100004);
  EXPECT_EQ(building.VillageElements()[51], 2100604);
  EXPECT_EQ(elements.Element(3, 50).Name, "2100004");
  EXPECT_EQ(elements.Element(3, 50).State, 1);
  EXPECT_EQ(elements.Element(3, 0).State, 5);  // plot 1 without a house
  // The house goes: its slot is hidden again.
  Estate188(34, PackWord(21003) + Land(0, 0, 9, 0, 1, 1, 0, ""));
  EXPECT_EQ(building.VillageElements()[50], 5100000);
  EXPECT_EQ(elements.Element(3, 50).State, 5);
  // A negative owner id ends the map step before the table is written.
  EXPECT_THROW(Estate188(34, PackWord(21003) + Land(0x80000000u, 0, 9, 4, 2, 1, 3, "a")), std::out_of_range);
  EXPECT_EQ(building.VillageElements()[50], 5100000);
  // Inside a house only the own house's upper door is taken.
  scene.SceneKind = 8;
  men.OwnMan->MapNo = 23318;
  Estate188(34, PackWord(21003) + Land(7, 0, 9, 4, 1, 2, 0, "a"));
  EXPECT_EQ(draw.UpperDoor, 2);
  EXPECT_EQ(building.VillageElements()[50], 5100000);
}

TEST_F(Estate, OwnHouseListOpensTheChoiceOnlyWhenAsked) {
  BuildingView building;
  qm_CommandForm = new Tqm_CommandForm();
  const std::string twoRecords = PackWord(21003) + Bytes({9, 4}) + PackWord(22001) + Bytes({2, 0});
  Estate188(31, twoRecords);
  ASSERT_NE(building.PickUpForm(), nullptr);  // kept, not shown
  EXPECT_EQ(building.PickUpForm()->PlotCount, 2);
  EXPECT_EQ(building.PickUpForm()->HouseCount, 1);
  EXPECT_EQ(menu.ZOrder.IndexOf(building.PickUpForm()), -1);
  EXPECT_EQ(home.MenuMode, 4);
  EXPECT_EQ(home.OwnHouses[0].GroundScene, 23317);
  EXPECT_EQ(home.OwnHouses[1].UpperScene, 24104);
  home.HouseListAsked = 1;
  Estate188(31, twoRecords);
  EXPECT_NE(menu.ZOrder.IndexOf(building.PickUpForm()), -1);
  EXPECT_TRUE(building.PickUpForm()->Visible);
  EXPECT_EQ(home.HouseListAsked, 0);
  // No house at all: asked, a line says so and the window goes.
  home.HouseListAsked = 1;
  qm_CommandForm->HouseItemUsed = 1;
  Estate188(31, PackWord(21003) + Bytes({9, 0}));
  EXPECT_EQ(building.PickUpForm(), nullptr);
  EXPECT_EQ(LastNote(), "目前你没有任何房子 无法使用此指令");
  EXPECT_EQ(qm_CommandForm->HouseItemUsed, 0);
  EXPECT_EQ(home.OwnHouses[1].Plot, 0);  // the table was cleared first
  // A seventh record ends the handler.
  EXPECT_THROW(Estate188(31, [] {
                 std::string s;
                 for (int i = 0; i < 7; ++i) s += PackWord(21000) + Bytes({i + 1, 1});
                 return s;
               }()),
               std::out_of_range);
  EXPECT_EQ(home.OwnHouses[5].Plot, 6);
}

// ---- deals --------------------------------------------------------------------------

TEST_F(Estate, DealResultsWriteTheirLineAndSetTheMoney) {
  const struct {
    int sub;
    std::string rest;
    const char* note;
    uint32_t money;
  } cases[] = {
      {1, PackWord(0) + Bytes({0, 1}) + PackLong(800), "此空地已经被你买起来了", 800},
      {1, PackWord(0) + Bytes({0, 2}) + PackLong(800), "买地失败", 1000},
      {2, PackWord(0) + Bytes({0, 0, 0}) + PackLong(120), "此空地已经被你建造房屋了", 120},
      {2, PackWord(0) + Bytes({0, 0, 2}), "此房屋款式不能在此空地建造 请注意家的种类及家的方向", 1000},
      {2, PackWord(0) + Bytes({0, 0, 3}), "你的金钱不足, 购买失败", 1000},
      {2, PackWord(0) + Bytes({0, 0, 9}), "", 1000},
      {3, PackWord(0) + Bytes({0}) + PackLong(5000) + PackLong(7000) + PackLong(9000),
       "你的房屋已成功卖给系统  5000两加到你身上7000两加到钱庄", 9000},
      {3, PackWord(0) + Bytes({1}), "你不是屋主 交易失败", 1000},
      {3, PackWord(0) + Bytes({2}), "此屋出租中...... 交易失败", 1000},
      {32, PackWord(0) + Bytes({0, 1}) + PackLong(9000) + PackLong(5000) + PackLong(7000),
       "你的空地已成功卖给系统  5000两加到你身上7000两加到钱庄", 9000},
      {32, PackWord(0) + Bytes({0, 2}), "你的空地卖给系统失败", 1000},
      {12, PackLong(0) + PackLong(300) + Bytes({1}), "租贷人已同意 此房屋已租贷成功", 1300},
      {12, PackLong(0) + PackLong(300) + Bytes({2}), "租贷人已拒绝 此房屋已租贷失败", 1000},
      {13, PackWord(0) + Bytes({3}), "屋主尚未清空家俱 无法出租此屋", 1000},
      {13, PackWord(0) + Bytes({5}), "", 1000},
      {36, PackLong(7) + PackLong(4000) + Bytes({1}), "seven已同意 此空地已成功卖出", 4000},
      {36, PackLong(99) + PackLong(4000) + Bytes({1}), "已同意 此空地已成功卖出", 4000},
      {36, PackLong(7) + PackLong(4000) + Bytes({0}), "seven对方已拒绝 此空地卖出失败", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + ": " + c.note);
    role.SetAttribute(60, 1000);
    notes.Notices.clear();
    Estate188(c.sub, c.rest);
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(Money(), c.money);
  }
}

TEST_F(Estate, NegativeAmountsEndTheDealWithoutALine) {
  // The money of sub-code 1 is read before its result.
  EXPECT_THROW(Estate188(1, PackWord(0) + Bytes({0, 2}) + PackLong(0x80000000u)), std::out_of_range);
  EXPECT_THROW(Estate188(3, PackWord(0) + Bytes({0}) + PackLong(5) + PackLong(0xFFFFFFFFu) + PackLong(9)),
               std::out_of_range);
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(Money(), 1000u);
  // A rent that takes the money past 32 bits: the line stays, the money too.
  role.SetAttribute(60, 0xFFFFFF00u);
  EXPECT_THROW(Estate188(12, PackLong(0) + PackLong(0x200) + Bytes({1})), std::out_of_range);
  EXPECT_EQ(LastNote(), "租贷人已同意 此房屋已租贷成功");
  EXPECT_EQ(Money(), 0xFFFFFF00u);
}

TEST_F(Estate, HouseSaleClosesTheAttributeWindow) {
  BuildingView().PlaceHomeAttForm(std::make_unique<TPelk_homeAttForm>());
  menu.AddForm(BuildingView().HomeAttForm());
  Estate188(3, PackWord(0) + Bytes({1}));
  EXPECT_NE(BuildingView().HomeAttForm(), nullptr);
  Estate188(3, PackWord(0) + Bytes({0}) + PackLong(1) + PackLong(2) + PackLong(3));
  EXPECT_EQ(BuildingView().HomeAttForm(), nullptr);
  EXPECT_EQ(menu.ZOrder.Count(), 0);
}

TEST_F(Estate, OffersFillOneTradeAnswerWindowOutsideBattles) {
  Estate188(11, PackWord(23318) + PackLong(7) + PackLong(500));
  ASSERT_NE(BuildingView().TradeAnsForm(), nullptr);
  TPelk_TradeAnsForm* window = BuildingView().TradeAnsForm();
  EXPECT_EQ(home.TradeMode, 0);
  EXPECT_EQ(window->Map, 23318);
  EXPECT_EQ(window->RequesterName, "seven");
  EXPECT_EQ(window->Price, 500);
  EXPECT_EQ(home.PlaceMap, 21003);
  EXPECT_EQ(window->Plot, 9);
  EXPECT_TRUE(menu.Modal);
  // A plot offer while the window is open refills the same window.
  Estate188(35, PackWord(22001) + Bytes({4}) + PackLong(99) + PackLong(700));
  EXPECT_EQ(BuildingView().TradeAnsForm(), window);
  EXPECT_EQ(home.TradeMode, 1);
  EXPECT_EQ(window->Map, 22001);
  EXPECT_EQ(window->Plot, 4);
  EXPECT_EQ(window->RequesterName, "");
  EXPECT_EQ(window->Price, 700);
  EXPECT_EQ(menu.ZOrder.Count(), 1);
  // During a battle offers are dropped.
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  Estate188(35, PackWord(22002) + Bytes({5}) + PackLong(7) + PackLong(1));
  EXPECT_EQ(window->Map, 22001);
  EXPECT_EQ(home.TradeMode, 1);
}

// ---- permits, signboards and doors ---------------------------------------------------

TEST_F(Estate, PermitAndSignboardLines) {
  const struct {
    int sub;
    std::string rest;
    const char* note;
  } cases[] = {
      {4, PackWord(0) + Bytes({1}) + "\xD5\xC5\xC8\xFD", "授权给\xD5\xC5\xC8\xFD成功"},
      {4, PackWord(0) + Bytes({2}) + "ab", "授权给ab失败(满额)"},
      {4, PackWord(0) + Bytes({3}) + "ab", "查无此人或此人不在线上"},
      {5, PackWord(0) + Bytes({1}) + "ab", "取消授权给ab成功"},
      {5, PackWord(0) + Bytes({2}) + "ab", "取消授权给ab失败(此人未被授权)"},
      {5, PackWord(0) + Bytes({7}) + "ab", ""},
      {6, PackWord(0), "你已经取消授权给所有人"},
      {8, PackWord(0) + Bytes({1}), "授权给组织成功"},
      {8, PackWord(0) + Bytes({2}), "取消授权给组织成功"},
      {8, PackWord(0) + Bytes({3}), ""},
      {9, PackWord(0) + Bytes({0}) + "zz", "你的家目前没有放置招牌"},
      {9, PackWord(0) + Bytes({3}), "招牌放置成功, 目前的招牌是杂货店招牌"},
      {9, PackWord(0) + Bytes({6}), "招牌放置成功, 目前的招牌是食堂招牌"},
      {9, PackWord(0) + Bytes({7}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    notes.Notices.clear();
    Estate188(c.sub, c.rest);
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(Estate, PermitListsAppendToTheOpenWindow) {
  BuildingView building;
  Estate188(7, PackWord(0) + Bytes({1, 2}) + "ab" + Bytes({3}) + "cde");
  ASSERT_NE(building.PermitFriListForm(), nullptr);
  TPelk_PermitFriListForm* window = building.PermitFriListForm();
  EXPECT_EQ(window->OrgMark, 1);
  EXPECT_STREQ(window->OrgLine(), "~你已经授权给你的组织~");
  // Mark 0 keeps the mark; a name cut by the end takes what is left.
  Estate188(7, PackWord(0) + Bytes({0, 1}) + "f" + Bytes({9}) + "gh");
  EXPECT_EQ(building.PermitFriListForm(), window);
  EXPECT_EQ(window->Names, (std::vector<std::string>{"ab", "cde", "f", "gh"}));
  EXPECT_EQ(window->OrgMark, 1);
  EXPECT_EQ(window->RowCount, 4);
  EXPECT_EQ(window->RowsShown, 4);
  EXPECT_TRUE(menu.Modal);
  EXPECT_EQ(menu.ZOrder.Count(), 1);
  // Fourteen names: twelve rows shown.
  window->Names.resize(12, "x");
  Estate188(7, PackWord(0) + Bytes({0, 1, 'y', 1, 'z'}));
  EXPECT_EQ(window->RowsShown, 12);
  // A new window starts with the mark clear.
  building.FreePermitFriListForm();
  Estate188(7, PackWord(0) + Bytes({2}));
  EXPECT_EQ(building.PermitFriListForm()->OrgMark, 0);
  EXPECT_STREQ(building.PermitFriListForm()->OrgLine(), "~你尚未授权给你的组织~");
}

TEST_F(Estate, DoorChangesReachThePlotOfTheFloorShown) {
  Estate188(16, PackWord(21003) + Land(1, 0, 9, 4, 1, 1, 0, "me"));
  const struct {
    int map, state;
    const char* note;
    int ground, upper;
  } cases[] = {
      {23318, 2, "你已经把2楼房子的门关闭", 1, 2},
      {23318, 1, "你已经把2楼房子的门打开", 1, 1},
      {23317, 2, "你已经把1楼房子的门关闭", 2, 1},
      {23317, 1, "你已经把1楼房子的门打开", 1, 1},
      {23317, 7, "(none)", 7, 1},  // stored, no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    notes.Notices.clear();
    scene.MapId = static_cast<uint16_t>(c.map);
    Estate188(10, PackWord(0) + Bytes({c.state}));
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(home.PlotList[0].GroundDoor, c.ground);
    EXPECT_EQ(home.PlotList[0].UpperDoor, c.upper);
    EXPECT_EQ(home.CurrentHouse.UpperDoor, c.upper);
    EXPECT_EQ(draw.UpperDoor, c.upper);
  }
  // Without a current plot the line still comes.
  home.PlotList.clear();
  Estate188(10, PackWord(0) + Bytes({2}));
  EXPECT_EQ(LastNote(), "你已经把1楼房子的门关闭");
}

// ---- taxes -----------------------------------------------------------------------------

TEST_F(Estate, PaymentLinesAndTheInstalmentsLeft) {
  const struct {
    int sub;
    std::string rest;
    const char* note;
  } cases[] = {
      {14, PackWord(0) + Bytes({0, 3}), "你的房税贷已成功缴纳贷款期数剩3期"},
      {14, PackWord(0) + Bytes({1, 5}), "你不是屋主 交易失败"},
      {14, PackWord(0) + Bytes({3, 5}), " 无法提前付款 交易失败"},
      {14, PackWord(0) + Bytes({4, 5}), "已经付清"},
      {15, PackWord(0) + Bytes({0}), "你的房税贷已成功缴纳"},
      {15, PackWord(0) + Bytes({2}), "你的金钱不足, 缴贷失败"},
      {15, PackWord(0) + Bytes({4}), "房贷尚未缴完前 不用缴税"},
      {15, PackWord(0) + Bytes({5}), ""},
      {37, PackWord(0) + Bytes({0, 0}), "你已成功缴纳地税"},
      {37, PackWord(0) + Bytes({0, 2}), "你的金钱不足 缴纳地税失败"},
      {37, PackWord(0) + Bytes({0, 3}), "无法提前预缴"},
      {37, PackWord(0) + Bytes({0, 4}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    notes.Notices.clear();
    Estate188(c.sub, c.rest);
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(LastNote(), c.note);
  }
  EXPECT_EQ(home.CurrentHouse.LoanLeft, 5);  // stored whatever the result
  EXPECT_EQ(Money(), 1000u);
}

TEST_F(Estate, EarlyHouseTaxQuotesTheGameDate) {
  const struct {
    uint32_t clock;
    const char* note;
  } cases[] = {
      {0, "今天日期: 1年1月1日1时1刻 无法提前付款 交易失败"},
      {34560 + 2880 + 96 + 8 + 1, "今天日期: 2年2月2日2时2刻 无法提前付款 交易失败"},
      {34560 * 3 + 2880 * 11 + 96 * 29 + 8 * 11 + 7, "今天日期: 4年12月30日12时8刻 无法提前付款 交易失败"},
  };
  for (const auto& c : cases) {
    qm_NowTime = 1000;
    scene.SetGameClockExact(c.clock);
    Estate188(15, PackWord(0) + Bytes({3}));
    EXPECT_EQ(LastNote(), c.note);
  }
  // Real time moves the clock on by a quarter per 75 s.
  scene.SetGameClockExact(0);
  qm_NowTime += 75000;
  Estate188(15, PackWord(0) + Bytes({3}));
  EXPECT_EQ(LastNote(), "今天日期: 1年1月1日1时2刻 无法提前付款 交易失败");
}

// ---- the purchase stall ---------------------------------------------------------------

class PurchaseStall : public Estate {
 protected:
  static std::string Order(int key, uint16_t item, uint16_t quantity, uint32_t amount) {
    return Bytes({key}) + PackWord(item) + PackWord(quantity) + PackLong(amount);
  }
  std::vector<int> Keys() const {
    std::vector<int> keys;
    for (const PurchaseWantSlot& s : BuildingView().RegraterForm()->Slots) keys.push_back(s.Position);
    return keys;
  }
};

TEST_F(PurchaseStall, OrdersFillTheSlotsInPayloadOrder) {
  BuildingView building;
  Estate188(17, Order(2, 500, 5, 100) + Order(1, 501, 6, 200) + Order(4, 502, 7, 300));
  ASSERT_NE(building.RegraterForm(), nullptr);
  EXPECT_EQ(building.RegraterForm()->SlotCount, 3);
  EXPECT_EQ(Keys(), (std::vector<int>{2, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(building.RegraterForm()->Slots[1].ItemId, 501);
  EXPECT_EQ(building.RegraterForm()->Slots[1].Quantity, 6u);
  EXPECT_EQ(building.RegraterForm()->Slots[2].Amount, 300u);
  // None of these items is in the catalogue: no position is marked taken.
  EXPECT_EQ(building.RegraterForm()->Positions, (std::array<int32_t, 12>{}));
  EXPECT_TRUE(menu.Modal);
  // Orders reaching the open window follow those it holds; a thirteenth
  // ends the message before it is stored or the stall shown again.
  Estate188(17, Order(5, 503, 1, 1) + Order(6, 503, 1, 1));
  EXPECT_EQ(building.RegraterForm()->SlotCount, 5);
  EXPECT_EQ(Keys(), (std::vector<int>{2, 1, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0}));
  std::string eight;
  for (int k = 7; k <= 14; ++k) eight += Order(k, 500, 1, 1);
  menu.Active = nullptr;
  EXPECT_ANY_THROW(Estate188(17, eight));
  EXPECT_EQ(building.RegraterForm()->SlotCount, 12);
  EXPECT_EQ(building.RegraterForm()->Slots[11].Position, 13);
  EXPECT_EQ(menu.Active, nullptr);
}

TEST_F(PurchaseStall, TheCatalogueHoldsThePurchasableItemsWithTheOrders) {
  gamedata::ItemRecords[4].SetName("(iron)bar");
  gamedata::ItemRecords[4].SetItemId(11001);
  gamedata::ItemRecords[4].SetKind(1);
  gamedata::ItemRecords[4].SetU32(179, 77);
  gamedata::ItemRecords[4].SetU8(173, 60);
  gamedata::ItemRecords[5].SetName("pill");
  gamedata::ItemRecords[5].SetItemId(11002);
  gamedata::ItemRecords[5].SetKind(3);  // not a kind a stall buys
  const uint16_t count = gamedata::ItemCount;
  gamedata::ItemCount = 5;
  Estate188(17, Order(1, 11001, 5, 100));
  gamedata::ItemCount = count;
  ASSERT_EQ(BuildingView().RegraterForm()->Catalogue.size(), 1u);
  const PurchaseCatalogueEntry& row = BuildingView().RegraterForm()->Catalogue[0];
  EXPECT_EQ(row.Name, "bar");
  EXPECT_EQ(row.PriceValue, 77u);
  EXPECT_EQ(row.Wanted, 1);
  EXPECT_EQ(row.Quantity, 5u);
  EXPECT_EQ(BuildingView().RegraterForm()->Slots[0].Name, "bar");
  // The wanted item's cell describes it with the item's default byte.
  EXPECT_EQ(BuildingView().RegraterForm()->Cells[0]->Shown().ItemByte, 60);
  EXPECT_EQ(BuildingView().RegraterForm()->RowCount, 1);
  gamedata::ItemRecords[4] = {};
  gamedata::ItemRecords[5] = {};
  const struct {
    const char* name;
    const char* kept;
  } names[] = {{"(a)bc", "bc"}, {"abc)", "abc)"}, {"x_yz", "z"}, {"x_y", "x_y"}, {"ab_", ""},
               {"abcdefghijklmnop", "abcdefghijkl"}};
  for (const auto& n : names) EXPECT_EQ(TPelk_RegraterForm::CatalogueName(n.name), n.kept) << n.name;
  EXPECT_TRUE(TPelk_RegraterForm::IsPurchasable(30001));
  EXPECT_TRUE(TPelk_RegraterForm::IsPurchasable(55717));
  EXPECT_FALSE(TPelk_RegraterForm::IsPurchasable(13034));
  EXPECT_FALSE(TPelk_RegraterForm::IsPurchasable(11000));
}

// A position is taken through the catalogue: the first slot of each wanted
// item marks its position; a second slot of the same item and a slot of an
// item the catalogue lacks leave theirs free for the next request.
TEST_F(PurchaseStall, TheWantedItemsOfTheCatalogueMarkTheirFirstSlotsPositions) {
  gamedata::ItemRecords[4].SetName("bar");
  gamedata::ItemRecords[4].SetItemId(11001);
  gamedata::ItemRecords[4].SetKind(1);
  gamedata::ItemRecords[5].SetName("rope");
  gamedata::ItemRecords[5].SetItemId(11003);
  gamedata::ItemRecords[5].SetKind(2);
  const uint16_t count = gamedata::ItemCount;
  gamedata::ItemCount = 5;
  Estate188(17, Order(2, 11001, 5, 100) + Order(5, 11001, 1, 10) + Order(1, 500, 1, 10) + Order(4, 11003, 3, 30));
  gamedata::ItemCount = count;
  gamedata::ItemRecords[4] = {};
  gamedata::ItemRecords[5] = {};
  TPelk_RegraterForm& stall = *BuildingView().RegraterForm();
  EXPECT_EQ(stall.Positions, (std::array<int32_t, 12>{0, 2, 0, 4}));
  stall.ChosenRow = 0;
  sent.clear();
  ASSERT_TRUE(stall.SendWant(2, 40));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(uint8_t(sent[0].back()), 1);  // the lowest free position
}

TEST_F(PurchaseStall, AddedOrdersTakeTheirSlotAndThePaidAmount) {
  BuildingView building;
  Estate188(17, Order(1, 500, 1, 10));
  building.RegraterForm()->Catalogue.push_back({"sword", 500, 4, 99, 0, 0, 0});
  building.RegraterForm()->ChosenRow = 0;
  building.RegraterForm()->Positions[3] = 4;
  Estate188(18, Bytes({1, 3}) + PackWord(500) + PackWord(5) + PackLong(600));
  EXPECT_EQ(building.RegraterForm()->SlotCount, 2);
  const PurchaseWantSlot& slot = building.RegraterForm()->Slots[1];
  EXPECT_EQ(slot.Position, 3);
  EXPECT_EQ(slot.Quantity, 5u);
  EXPECT_EQ(slot.Name, "sword");
  EXPECT_EQ(slot.ItemByte, 4);
  EXPECT_EQ(slot.PriceValue, 99u);
  EXPECT_EQ(building.RegraterForm()->Catalogue[0].Amount, 400u);  // 1000 before, 600 after
  EXPECT_EQ(building.RegraterForm()->Catalogue[0].Quantity, 5u);
  EXPECT_EQ(building.RegraterForm()->Catalogue[0].Wanted, 1);
  EXPECT_EQ(Money(), 600u);
  // Refused: only the key is freed and the money set.
  Estate188(18, Bytes({2, 4}) + PackWord(500) + PackWord(5) + PackLong(550));
  EXPECT_EQ(building.RegraterForm()->Positions[3], 0);
  EXPECT_EQ(building.RegraterForm()->SlotCount, 2);
  EXPECT_EQ(Money(), 550u);
  // A key outside 1..12 ends the refusal before the money.
  EXPECT_THROW(Estate188(18, Bytes({2, 13}) + PackWord(500) + PackWord(5) + PackLong(1)), std::out_of_range);
  EXPECT_EQ(Money(), 550u);
}

TEST_F(PurchaseStall, RemovedOrdersCloseTheGap) {
  BuildingView building;
  Estate188(17, Order(1, 500, 1, 10) + Order(2, 501, 2, 20) + Order(3, 502, 3, 30) + Order(4, 503, 4, 40));
  home.SelectedPurchaseItem = 501;
  Estate188(19, Bytes({2}) + PackLong(700));
  EXPECT_EQ(building.RegraterForm()->SlotCount, 3);
  EXPECT_EQ(Keys(), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(building.RegraterForm()->Slots[1].ItemId, 502);
  EXPECT_EQ(building.RegraterForm()->Slots[2].Amount, 40u);
  EXPECT_EQ(building.RegraterForm()->Slots[3], PurchaseWantSlot{});
  EXPECT_EQ(building.RegraterForm()->Positions[1], 0);
  EXPECT_EQ(Money(), 700u);
  // A key no slot holds removes nothing and leaves the count.
  Estate188(19, Bytes({9}) + PackLong(650));
  EXPECT_EQ(building.RegraterForm()->SlotCount, 3);
  EXPECT_EQ(Keys(), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Money(), 650u);
  // Removing the last order of twelve clears slot 12.
  std::string twelve;
  for (int k = 1; k <= 12; ++k) twelve += Order(k, static_cast<uint16_t>(600 + k), 1, 1);
  building.FreeRegraterForm();
  Estate188(17, twelve);
  Estate188(19, Bytes({12}) + PackLong(1));
  EXPECT_EQ(building.RegraterForm()->SlotCount, 11);
  EXPECT_EQ(building.RegraterForm()->Slots[11], PurchaseWantSlot{});
  EXPECT_EQ(building.RegraterForm()->Slots[10].Position, 11);
}

TEST_F(PurchaseStall, SalesLines) {
  const struct {
    int sub;
    std::string rest;
    const char* note;
    uint32_t money;
  } cases[] = {
      {20, PackLong(7), "seven正在使用此摊位, 其他人不能使用", 1000},
      {20, PackLong(99), "正在使用此摊位, 其他人不能使用", 1000},
      {21, PackLong(2500), "被收购成功 收购总额已付款给你", 2500},
      {22, Bytes({1}), "你的物品数量不足 交易失败", 1000},
      {22, Bytes({2}), "主人身上物品超过负重 交易失败", 1000},
      {22, Bytes({3}), "(none)", 1000},
      {23, PackLong(8) + PackWord(500) + PackWord(4) + PackLong(360), "你要收购数量4金额360两的sword已成功向eight收购",
       1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + ": " + c.note);
    role.SetAttribute(60, 1000);
    notes.Notices.clear();
    Estate188(c.sub, c.rest);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(Money(), c.money);
  }
}

// ---- the sales stall ------------------------------------------------------------------

class SalesStall : public Estate {
 protected:
  static std::string Goods(uint16_t item, uint16_t word, int b, uint32_t price) {
    return PackWord(item) + PackWord(word) + Bytes({b}) + PackLong(price);
  }
  static std::string ManyGoods(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Goods(500, static_cast<uint16_t>(i), 0, static_cast<uint32_t>(100 + i));
    return s;
  }
};

TEST_F(SalesStall, TheKeeperGetsTheKeepersWindowAndAVisitorTheBuyers) {
  BuildingView building;
  const struct {
    uint32_t owner, renter;
    bool keeper;
  } cases[] = {{1, 0, true}, {5, 1, true}, {1, 5, false}, {5, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.owner) + "/" + std::to_string(c.renter));
    building.FreeChandleryForm();
    building.FreeChandleryBuyerForm();
    home.OwnerStallOpen = 0;
    home.CurrentHouse.Owner = c.owner;
    home.CurrentHouse.Renter = c.renter;
    Estate188(24, Goods(500, 1, 2, 300) + Goods(501, 3, 4, 400) + Goods(500, 5, 6, 500));
    EXPECT_EQ(building.ChandleryForm() != nullptr, c.keeper);
    EXPECT_EQ(building.ChandleryBuyerForm() != nullptr, !c.keeper);
    TPelk_StallRows* window = c.keeper ? static_cast<TPelk_StallRows*>(building.ChandleryForm())
                                       : building.ChandleryBuyerForm();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(home.SalesCount, 3);
    EXPECT_EQ(window->RowCount, 3);
    EXPECT_EQ(window->RowsShown, 3);
    EXPECT_EQ(home.OwnerStallOpen, c.keeper ? 1 : 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window->Entries[i].Number, i + 1);
    EXPECT_EQ(window->Entries[1], (StallSaleEntry{"shield", 501, 3, 4, 0, 400, 1, 0, 2}));
    EXPECT_EQ(window->Entries[3].Used, 0);
    EXPECT_TRUE(menu.Modal);
  }
}

TEST_F(SalesStall, GoodsRowsScrollAndEndAtAThirtyFirst) {
  Estate188(24, ManyGoods(12));
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->RowsShown, 10);
  // A shorter list later clears the rows left over.
  Estate188(24, ManyGoods(2));
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Entries[5].Used, 0);
  // Thirty-one goods: the 31st ends the message, the thirty before it
  // stored and the stall not shown again.
  menu.Active = nullptr;
  EXPECT_ANY_THROW(Estate188(24, ManyGoods(31)));
  EXPECT_EQ(home.SalesCount, 30);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->Entries[29].Number, 30);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm()->RowCount, 2);
  EXPECT_EQ(menu.Active, nullptr);
}

TEST_F(SalesStall, KeeperAddsAndTakesOffGoods) {
  home.CurrentHouse.Owner = 1;
  Estate188(24, ManyGoods(30));
  // Key 5 off a full stall: rows 5..29 take the former 6..30.
  home.SelectedSalesKey = 5;
  BuildingView().ChandleryForm()->TopRow = 3;
  Estate188(27, Bytes({0}) + PackWord(0) + PackWord(0) + Bytes({0}));
  const auto& rows = BuildingView().ChandleryForm()->Entries;
  for (int i = 4; i < 29; ++i) {
    EXPECT_EQ(rows[i].Number, i + 1);
    EXPECT_EQ(rows[i].Price, static_cast<uint32_t>(100 + i + 1));
  }
  EXPECT_EQ(rows[29].Used, 0);
  EXPECT_EQ(rows[29].Number, 30);
  EXPECT_EQ(home.SalesCount, 29);
  EXPECT_EQ(BuildingView().ChandleryForm()->TopRow, 2);
  EXPECT_EQ(BuildingView().ChandleryForm()->RowCount, 29);
  // Put back: the first free row, numbered by the new count.
  Estate188(26, Bytes({1, 0}) + PackWord(501) + PackWord(8) + Bytes({9}) + PackLong(450));
  EXPECT_EQ(home.SalesCount, 30);
  EXPECT_EQ(rows[29], (StallSaleEntry{"shield", 501, 8, 9, 0, 450, 1, 0, 30}));
  Estate188(26, Bytes({2, 0}) + PackWord(501) + PackWord(8) + Bytes({9}) + PackLong(450));
  EXPECT_EQ(LastNote(), "设置贩卖物品失败");
  // No goods chosen: nothing moves.
  home.SelectedSalesKey = 0;
  EXPECT_THROW(Estate188(27, Bytes({0}) + PackWord(0) + PackWord(0) + Bytes({0})), std::out_of_range);
  EXPECT_EQ(home.SalesCount, 30);
}

TEST_F(SalesStall, BuyingEndsOrIsRefused) {
  BuildingView building;
  Estate188(24, ManyGoods(4));
  for (auto& e : building.ChandleryBuyerForm()->Entries) e.Chosen = 1;
  building.ChandleryBuyerForm()->BasketCount = 3;
  Estate188(29, Bytes({3, 2}) + std::string(5, '\0') + Bytes({4}) + std::string(5, '\0'));
  EXPECT_EQ(building.ChandleryBuyerForm()->Entries[0].Chosen, 1);
  EXPECT_EQ(building.ChandleryBuyerForm()->Entries[1].Chosen, 0);
  EXPECT_EQ(building.ChandleryBuyerForm()->Entries[3].Chosen, 0);
  EXPECT_EQ(building.ChandleryBuyerForm()->BasketCount, 0u);
  EXPECT_TRUE(notes.Notices.empty());
  Estate188(29, Bytes({1}));
  EXPECT_EQ(LastNote(), "你的金钱不足, 购买失败");
  Estate188(29, Bytes({2}));
  EXPECT_EQ(LastNote(), "你的物品太多放不下 交易失败");
  EXPECT_THROW(Estate188(29, Bytes({3, 31}) + std::string(5, '\0')), std::out_of_range);
  // Done: the windows close and the stall is closed with the server.
  building.PlaceChandleryForm(std::make_unique<TPelk_ChandleryForm>());
  Estate188(28, "");
  EXPECT_EQ(building.ChandleryBuyerForm(), nullptr);
  EXPECT_EQ(building.ChandleryForm(), nullptr);
  EXPECT_EQ(LastNote(), "你已成功买入点选物品");
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x9E, 0x1C})});
  EXPECT_FALSE(menu.Modal);
  EXPECT_EQ(menu.ZOrder.Count(), 0);
  // Without the buyer's window nothing happens.
  notes.Notices.clear();
  Estate188(28, "");
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(SalesStall, WithoutTheWindowsOnlyTheirPartIsSkipped) {
  home.SalesCount = 3;
  home.SelectedSalesKey = 2;
  Estate188(27, Bytes({0}) + PackWord(0) + PackWord(0) + Bytes({0}));
  EXPECT_EQ(home.SalesCount, 2);
  Estate188(26, Bytes({1, 0}) + PackWord(501) + PackWord(8) + Bytes({9}) + PackLong(450));
  EXPECT_EQ(home.SalesCount, 2);
  Estate188(29, Bytes({2, 3}) + std::string(5, '\0'));
  EXPECT_EQ(LastNote(), "你的物品太多放不下 交易失败");
  EXPECT_EQ(BuildingView().ChandleryForm(), nullptr);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm(), nullptr);
}

TEST_F(SalesStall, SoldGoodsNameTheBuyerAndEveryItem) {
  Estate188(30, PackLong(7) + PackLong(2000) + PackWord(500) + Bytes({0, 0, 0}) + PackWord(501) + Bytes({0, 0, 0}));
  EXPECT_EQ(LastNote(), "seven已成功向你买入sword shield ");
  EXPECT_EQ(Money(), 2000u);
  // A thirteenth item ends the handler before the line and the money.
  std::string items;
  for (int i = 0; i < 13; ++i) items += PackWord(500) + Bytes({0, 0, 0});
  notes.Notices.clear();
  EXPECT_THROW(Estate188(30, PackLong(7) + PackLong(3000) + items), std::out_of_range);
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(Money(), 2000u);
}

// ---- house services ------------------------------------------------------------------

TEST_F(Estate, PriceQuestionsSendTheAnswerOnYesOnly) {
  const struct {
    int sub;
    const char* prompt;
    std::string sentOnYes;
  } cases[] = {
      {38, "小游戏,需要要花银两 500 两是否要使用？", Bytes({0x9E, 0x24})},
      {39, "休息要花银两 500 两是否要休息？", Bytes({0x9E, 0x23})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    for (bool yes : {false, true}) {
      sent.clear();
      Estate188(c.sub, PackLong(500));
      ASSERT_TRUE(question.Asking());
      EXPECT_EQ(question.Prompt, c.prompt);
      yes ? question.Confirm() : question.Cancel();
      EXPECT_EQ(sent, yes ? std::vector<std::string>{c.sentOnYes} : std::vector<std::string>{});
    }
  }
}

TEST_F(Estate, PriceSettingLines) {
  const struct {
    int sub, result;
    const char* note;
  } cases[] = {{40, 1, "设定棋盘价格成功 一次300 两"}, {40, 2, "设定棋盘价格失败"}, {40, 3, ""},
               {41, 1, "设定床的价格成功 一次300 两"}, {41, 2, "设定床的价格失败"}};
  for (const auto& c : cases) {
    notes.Notices.clear();
    Estate188(c.sub, PackLong(300) + Bytes({c.result}));
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(LastNote(), c.note);
  }
}

TEST_F(Estate, OvernightRestStartsWhenPaid) {
  Tqm_Cursor cursor;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  Tqm_Form chatLine;
  menu.ChatLine = &chatLine;
  qm_ControlForm = new Tqm_ControlForm();
  qm_NowTime = 4321;
  // Result 3 changes nothing, not even the money.
  Estate188(42, Bytes({3}) + PackLong(10));
  EXPECT_EQ(Money(), 1000u);
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(scene.Resting, 0);
  Estate188(42, Bytes({2}) + PackLong(900));
  EXPECT_EQ(LastNote(), "钱不够休息失败");
  EXPECT_EQ(Money(), 900u);
  Estate188(42, Bytes({1}) + PackLong(800));
  EXPECT_EQ(Money(), 800u);
  EXPECT_EQ(LastNote(), "过夜休息...");
  // The server is told the night's rest has begun: 0x57 0x04 and the serial.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), Bytes({0x57, 0x04}));
  EXPECT_EQ(sent[0].size(), 6u);
  EXPECT_EQ(scene.RestStart, 4321u);
  EXPECT_EQ(scene.Resting, 1);
  EXPECT_EQ(scene.RestRefill, 1);
  EXPECT_EQ(cursor.CurrentCursor, 15);
  EXPECT_EQ(cursor.CustomActive, 1);
  EXPECT_EQ(menu.Active, &chatLine);
  menu.ChatLine = nullptr;
}

TEST_F(Estate, GameBoardOpensWhenPaid) {
  BuildingView building;
  Estate188(43, Bytes({2}) + PackLong(900));
  EXPECT_EQ(LastNote(), "钱不够,不能使用");
  EXPECT_EQ(building.GameBoardForm(), nullptr);
  Estate188(43, Bytes({1}) + PackLong(800));
  EXPECT_EQ(Money(), 800u);
  ASSERT_NE(building.GameBoardForm(), nullptr);
  ASSERT_EQ(building.GameBoardForm()->Games.size(), 30u);
  EXPECT_EQ(building.GameBoardForm()->Games[0], " 1. 喝酒");
  EXPECT_EQ(building.GameBoardForm()->Games[29], "32. 找错误");
  EXPECT_EQ(building.GameBoardForm()->RowsShown, 12);
  EXPECT_EQ(home.GameBoardOpen, 1);
  EXPECT_TRUE(menu.Modal);
  EXPECT_THROW(Estate188(43, Bytes({1}) + PackLong(0x80000000u)), std::out_of_range);
}

TEST_F(Estate, StrongboxAndPorter) {
  // The advanced-skill object the module makes and frees.
  SkillsView skills;
  SkillsModule::Get().MakeAdvancedSkills();
  TPelk_HighLevelSkill& skill = *skills.HighLevelSkill();
  Estate188(44, "");
  EXPECT_EQ(skill.StrongBoxOwned, 1);
  Estate188(45, PackWord(45401));
  EXPECT_EQ(LastNote(), "脚夫帮你送来3个tea");
  EXPECT_EQ(role.ItemTotal, 3);
  // An item porters do not bring: no line, no items.
  notes.Notices.clear();
  Estate188(45, PackWord(500));
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(Estate, ShortPayloadsEndAtTheMissingField) {
  const struct {
    int sub;
    std::string rest;
  } cases[] = {
      {16, Bytes({1})}, {34, PackWord(21003) + std::string(12, '\0')}, {31, PackWord(21000) + Bytes({1})},
      {1, PackWord(0) + Bytes({0, 1})}, {11, PackWord(1) + PackLong(7)}, {4, PackWord(0)}, {7, Bytes({1})},
      {10, PackWord(0)}, {14, PackWord(0) + Bytes({0})}, {17, Bytes({1, 2, 3})}, {19, Bytes({1})},
      {24, PackWord(500)}, {29, ""}, {30, PackLong(7)}, {38, Bytes({1, 2})}, {45, Bytes({1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    EXPECT_THROW(Estate188(c.sub, c.rest), std::out_of_range);
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Money(), 1000u);
}

}  // namespace dispatch_estate_test
