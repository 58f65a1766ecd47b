// The weather, the sea zone's installations, the storage lists and the
// remaining-time line, through the dispatcher.
#include <functional>
#include <stdexcept>

#include "base/qm_frameclock.h"
#include "dispatch_fixture.h"
#include "features/items/qm_iteminfoform.h"
#include "features/map/b_weather.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_received_shared.h"
#include "features/skills/pelk_highlevelskill.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/widget_fixture.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "support/players.h"
#include "support/views/bank_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace dispatch_marks_storage_test {

class MarksAndStorage : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_CommandForm = new Tqm_CommandForm();
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Estate(int sub, const std::string& rest) { stage.Dispatch(0xBC, Bytes({sub}) + rest); }
  void Event(int sub, const std::string& rest) { stage.Dispatch(0xA9, Bytes({sub}) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  static std::string Stored(uint16_t id, uint16_t word, uint8_t itemByte, uint16_t count) {
    return PackWord(id) + PackWord(word) + std::string(1, static_cast<char>(itemByte)) + PackWord(count);
  }
  static std::string Equipment(uint8_t kind, uint16_t x, uint16_t y, int32_t strength) {
    return std::string(1, static_cast<char>(kind)) + PackWord(x) + PackWord(y) + PackLong(static_cast<uint32_t>(strength));
  }

  Tqm_Role role;
  Tqm_ManManager men;
  test_support::SavedGlobals globals;
};

TEST_F(MarksAndStorage, WeatherCodesSetTheKindAndLevelWhereTheMapShowsThem) {
  const struct {
    int code, levelCode;
    uint16_t map;
    int kind, level;   // ServerWeather afterwards (from kind 4, level 2)
    int shownKind;     // what the weather manager was given, -1 nothing
  } cases[] = {
      {0, 1, 1000, 0, 0, 0},    // clears, and the level with it
      {1, 1, 1400, 2, 3, 2},    // rain on a rain map, level code 1 is level 3
      {1, 2, 1000, 2, 2, -1},   // rain is not shown in the town
      {2, 3, 1000, 3, 1, 3},
      {3, 0, 1000, 5, 2, 5},    // a level code outside 1..3 keeps the level
      {4, 0, 1000, 4, 2, 4},
      {5, 0, 1000, 6, 2, 6},
      {7, 3, 1400, 2, 3, 2},    // code 7 is rain at level 3 whatever the level code
      {9, 1, 1000, 4, 3, -1},   // above 7 only the level code acts
      {5, 0, 12345, 6, 2, -1},  // a map without weather
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code * 100 + c.levelCode);
    MapView().SetServerWeather({4, 2});
    qm_SceneCtrl->MapId = c.map;
    TB_WeatherManager& shown = EnsureWeatherMgr();
    shown.SetWeather(99, 99);
    Estate(64, Bytes({c.code, c.levelCode}));
    EXPECT_EQ(MapView().ServerWeather().Kind, c.kind);
    EXPECT_EQ(MapView().ServerWeather().Level, c.level);
    EXPECT_EQ(shown.Kind, c.shownKind < 0 ? 99 : c.shownKind);
    if (c.shownKind > 0) {
      ASSERT_FALSE(shown.Elements.empty());
      EXPECT_EQ(shown.Elements.front().Level, c.level);
    }
  }
}

TEST_F(MarksAndStorage, LightningStrikesOnlyWhereTheWeatherShows) {
  globals.Keep(qm_NowTime);
  qm_NowTime = 100000;
  qm_SceneCtrl->MapId = 1000;
  MapView().SetServerWeather({2, 1});  // rain, not shown in the town
  Estate(64, Bytes({6, 0}));
  EXPECT_EQ(qm_SceneCtrl->Thunder, 0);
  MapView().SetServerWeather({3, 1});
  Estate(64, Bytes({6, 0}));
  EXPECT_EQ(qm_SceneCtrl->Thunder, 1);
  EXPECT_EQ(MapView().ServerWeather().Kind, 3);  // lightning leaves the weather
  // The scene's light flashes once more than 300 ms passed since the strike.
  qm_NowTime += 301;
  qm_SceneCtrl->UpdateLight();
  EXPECT_EQ(qm_SceneCtrl->Light, 78);
  Estate(64, Bytes({0, 0}));
  EXPECT_EQ(qm_SceneCtrl->Thunder, 0);
  EXPECT_EQ(qm_SceneCtrl->ThunderTime, 0u);
  qm_NowTime += 301;
  qm_SceneCtrl->UpdateLight();
  EXPECT_NE(qm_SceneCtrl->Light, 78);
  // A message without its level code is dropped before anything changes.
  MapView().SetServerWeather({3, 1});
  EXPECT_THROW(Estate(64, Bytes({0})), std::out_of_range);
  EXPECT_EQ(MapView().ServerWeather().Kind, 3);
}

TEST_F(MarksAndStorage, AnEquipmentListCutShortKeepsItsRecordsWithoutAZoneMark) {
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  // The manager comes with a mark; a list cut short makes no new one.
  const TPelk_SeaZoneMark* firstMark = boats.ZoneMark.get();
  // Count 3, two records.
  stage.Dispatch(0xC2, Bytes({1}) + PackWord(3) + Equipment(20, 4816, 300, 10000) + Equipment(40, 100, 200, 2000));
  EXPECT_EQ(boats.EquipmentCount, 2);
  ASSERT_NE(boats.EquipmentOf(2), nullptr);
  EXPECT_EQ(boats.EquipmentOf(2)->Number, 2);
  EXPECT_EQ(boats.EquipmentOf(2)->Picture, 41200);
  EXPECT_EQ(boats.EquipmentOf(1)->HitArea, 2);
  EXPECT_EQ(boats.EquipmentOf(1)->FortressMode, 2);  // the own ship's state is below 2
  EXPECT_EQ(boats.ZoneMark.get(), firstMark);
  EXPECT_EQ(qm_CommandForm->SeaZoneFlag, 0);
  // The whole list makes the mark; a ship of state 2 is let through the gate.
  boats.OwnShipState = 2;
  ReadSeaZoneEquipment(stage.Handlers, PackWord(1) + Equipment(20, 5344, 300, 10000));
  EXPECT_EQ(boats.EquipmentCount, 1);
  EXPECT_EQ(boats.EquipmentOf(2), nullptr);
  EXPECT_EQ(boats.EquipmentOf(1)->HitArea, 1);
  EXPECT_EQ(boats.EquipmentOf(1)->FortressMode, 1);
  EXPECT_NE(boats.ZoneMark, nullptr);
  EXPECT_EQ(qm_CommandForm->SeaZoneFlag, 1);
  // An empty list leaves the installations as they are.
  ReadSeaZoneEquipment(stage.Handlers, PackWord(0));
  EXPECT_EQ(boats.EquipmentCount, 1);
}

// In the sea headquarters (map 9857) a list of the ships at sea (186/60)
// whose last ship is the own one reads the kept equipment list again;
// elsewhere, or ending with another ship, it does not.
TEST_F(MarksAndStorage, TheShipsAtSeaEndingWithTheOwnShipReadTheHeadquartersEquipmentAgain) {
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  men.CreateOwnMan(40, 500, 500);
  boats.OwnShipId = 40;
  qm_CommandForm->SeaZoneEquipment = PackWord(1) + Equipment(20, 5344, 300, 10000);
  const auto ship = [](uint32_t id) {
    return PackLong(id) + Bytes({5, 1, 'k'}) + PackWord(100) + PackWord(90) + PackWord(300) + PackWord(400);
  };
  const struct {
    const char* name;
    uint16_t map;
    std::string ships;
    int equipment;
  } cases[] = {
      {"another ship last", 9857, ship(40) + ship(41), 0},
      {"another map", 9000, ship(41) + ship(40), 0},
      {"the own ship last", 9857, ship(41) + ship(40), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boats.ClearEquipment();
    qm_SceneCtrl->MapId = c.map;
    stage.Dispatch(0xBA, Bytes({60}) + c.ships);
    EXPECT_EQ(boats.EquipmentCount, c.equipment);
  }
}

// A crew member's own ship is the captain's: its camp, which the ship
// states (188/86) give under the captain's id, opens the water gate.
TEST_F(MarksAndStorage, ACrewMembersGateFollowsTheCampOfTheShipHeServesOn) {
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  men.CreateOwnMan(40, 500, 500);
  // The own character (40) boards the captain's ship (50) as its crew.
  stage.Dispatch(0xBA, Bytes({30}) + PackLong(50) + Bytes({5, 1, 'k'}));
  ASSERT_NE(boats.OwnShip, nullptr);
  ASSERT_EQ(boats.OwnShip->Id, 50u);
  const struct {
    uint8_t camp;
    uint8_t mode;
  } cases[] = {{1, 2}, {2, 1}, {0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.camp));
    Estate(86, PackLong(50) + Bytes({c.camp}));
    stage.Dispatch(0xC2, Bytes({1}) + PackWord(1) + Equipment(20, 5344, 300, 10000));
    ASSERT_NE(boats.EquipmentOf(1), nullptr);
    EXPECT_EQ(boats.EquipmentOf(1)->FortressMode, c.mode);
  }
}

// A kind-8 ship reports its first touch once; a refused entry (188/87
// result 2) lets its next frame report the touch again, other results do
// not.
TEST_F(MarksAndStorage, ARefusedEntryLetsTheOwnShipReportItsTouchAgain) {
  globals.Set(qm_MsgSender, &sender);
  men.CreateOwnMan(40, 500, 500);
  stage.Dispatch(0xBA, Bytes({30}) + PackLong(40) + Bytes({8, 1, 'k'}));
  ASSERT_NE(SeaView().BoatManager(), nullptr);
  ASSERT_NE(SeaView().BoatManager()->OwnShip, nullptr);
  // An NPC ship lies within the touch of the own ship.
  stage.Dispatch(0xBA, Bytes({100}) + PackLong(100000013) + PackWord(500) + PackWord(520) + PackWord(510) + PackLong(0));
  const auto touchesSent = [this] {
    SeaModule::Get().FrameTick();
    std::vector<std::string> touches;
    for (const std::string& m : sent)
      if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x9E && static_cast<uint8_t>(m[1]) == 0x45) touches.push_back(m);
    sent.clear();
    return touches;
  };
  sent.clear();
  EXPECT_EQ(touchesSent(), std::vector<std::string>{Bytes({0x9E, 0x45}) + PackWord(520) + PackWord(510)});
  EXPECT_TRUE(touchesSent().empty());
  const struct {
    uint8_t result;
    size_t touches;
  } cases[] = {{1, 0}, {3, 0}, {2, 1}, {2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    notes.Notices.clear();
    Estate(87, Bytes({c.result}));
    EXPECT_EQ(LastNote(), c.result == 2 ? "距离太远或碉堡空间已满无法进入" : "");
    EXPECT_EQ(touchesSent().size(), c.touches);
    EXPECT_TRUE(touchesSent().empty());  // once until the next refusal
  }
}

TEST_F(MarksAndStorage, StrengthChoosesThePictureOfAnInstallation) {
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  ReadSeaZoneEquipment(stage.Handlers, PackWord(3) + Equipment(20, 5344, 1, 10000) + Equipment(30, 2, 2, 5000) +
                             Equipment(40, 3, 3, 2000));
  const struct {
    int number;
    int32_t strength, picture;
  } cases[] = {{1, 7000, 41195}, {1, 6999, 41197}, {1, 0, 41199}, {2, 4000, 41201},
               {2, 3999, 41202}, {2, 0, 41203},    {3, 1, 41200}, {3, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number * 100000 + c.strength);
    Estate(84, PackWord(static_cast<uint16_t>(c.number)) + PackLong(static_cast<uint32_t>(c.strength)));
    EXPECT_EQ(boats.EquipmentOf(c.number)->Picture, c.picture);
    ASSERT_NE(boats.EquipmentOf(c.number)->Popup, nullptr);
    EXPECT_EQ(boats.EquipmentOf(c.number)->Popup->Value, static_cast<uint32_t>(c.strength));  // its jumping number
  }
  EXPECT_EQ(boats.EquipmentOf(1)->FortressMode, 0);  // the broken gate frees its cells
  // Number 0 ends the list; the record before stays. A strength below 0
  // ends it too: the record before it keeps its effect, the bad one and
  // those after it change nothing.
  EXPECT_THROW(Estate(84, PackWord(2) + PackLong(4500) + PackWord(0) + PackLong(1)), std::out_of_range);
  EXPECT_EQ(boats.EquipmentOf(2)->Strength, 4500);
  EXPECT_THROW(Estate(84, PackWord(3) + PackLong(1500) + PackWord(2) + PackLong(0xFFFFFFFF) + PackWord(1) +
                              PackLong(6000)),
               std::out_of_range);
  EXPECT_EQ(boats.EquipmentOf(3)->Strength, 1500);
  EXPECT_EQ(boats.EquipmentOf(2)->Strength, 4500);
  EXPECT_EQ(boats.EquipmentOf(2)->Picture, 41201);
  EXPECT_EQ(boats.EquipmentOf(1)->Strength, 0);
}

TEST_F(MarksAndStorage, StorageBoxListsItemsInIdOrderKeepingEqualIdsInArrivalOrder) {
  Event(177, Bytes({2}) + Stored(7, 1, 0, 4) + Stored(3, 0, 0, 2) + Stored(7, 3, 0, 6) + Stored(5, 0, 0, 1));
  ASSERT_EQ(ListsView().StorageBoxRows().size(), 4u);
  std::vector<std::pair<int, int>> order;
  for (const auto& row : ListsView().StorageBoxRows()) order.emplace_back(row.ItemId, row.Word);
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 0}, {5, 0}, {7, 1}, {7, 3}}));
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
  EXPECT_EQ(NpcTalkView().TextWindow()->Header(), "特大型置物箱");
  EXPECT_EQ(NpcTalkView().TextWindow()->Header2(), "目前已存放4种物品");
  EXPECT_EQ(NpcTalkView().TextWindow()->LineObjects(), (std::vector<intptr_t>{3, 5, 7, 7}));
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[3], std::string(24, ' ') + "x 6");
  // A left click on row 2 takes one piece of its entry from box 2; the
  // withdrawal's answer then counts down that row.
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  sent.clear();
  ASSERT_TRUE(NpcTalkView().TextWindow()->OnSelect());
  NpcTalkView().TextWindow()->OnSelect()(2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x31, 0x78, 2, 5, 0, 0, 0, 0, 1}));
  EXPECT_EQ(ListsView().ChosenBoxRow(), 2);
  Event(178, Bytes({2}) + Stored(5, 0, 0, 1));
  EXPECT_EQ(ListsView().StorageBoxRows()[1].Count, 0);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[1], std::string(24, ' ') + "x 0");
  // A record cut short ends the list with the rows before it.
  EXPECT_THROW(Event(177, Bytes({0}) + Stored(9, 0, 0, 1) + Stored(8, 0, 0, 1).substr(0, 5)), std::out_of_range);
  ASSERT_EQ(ListsView().StorageBoxRows().size(), 1u);
  EXPECT_EQ(ListsView().StorageBoxRows()[0].ItemId, 9);
}

// An entry of count 0 gets no line; the lines after it still take out,
// count down and describe their own entries.
TEST_F(MarksAndStorage, AStorageBoxEntryOfCountZeroHasNoLine) {
  Event(177, Bytes({1}) + Stored(3, 0, 0, 2) + Stored(5, 0, 0, 0) + Stored(7, 4, 0, 6));
  ASSERT_EQ(ListsView().StorageBoxRows().size(), 3u);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->LineObjects(), (std::vector<intptr_t>{3, 7}));
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines()[1], std::string(24, ' ') + "x 6");
  // The second line under the mouse describes entry 3 with its word.
  Tqm_MenuHandler menu;
  globals.Set(qm_MenuHandler, &menu);
  ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  gamedata::ItemRecords[1].SetItemId(7);
  gamedata::ItemIdIndex[7] = 1;
  gamedata::ItemCount = 1;
  ASSERT_TRUE(NpcTalkView().TextWindow()->OnHover());
  NpcTalkView().TextWindow()->OnHover()(1);
  EXPECT_EQ(ItemsView().ItemInfoPopup()->ItemId, 7);
  EXPECT_EQ(ItemsView().ItemInfoPopup()->DataWord, 4);
  gamedata::ItemRecords.fill({});
  gamedata::ItemIdIndex.fill(0);
  gamedata::ItemCount = 0;
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  sent.clear();
  ASSERT_TRUE(NpcTalkView().TextWindow()->OnSelect());
  NpcTalkView().TextWindow()->OnSelect()(2);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x31, 0x78, 1, 7, 0, 4, 0, 0, 1}));
  EXPECT_EQ(ListsView().ChosenBoxRow(), 3);
  Event(178, Bytes({1}) + Stored(7, 4, 0, 1));
  EXPECT_EQ(ListsView().StorageBoxRows()[2].Count, 5);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
            (std::vector<std::string>{std::string(24, ' ') + "x 2", std::string(24, ' ') + "x 5"}));
}

TEST_F(MarksAndStorage, StrongBoxNeedsThreeMillion) {
  role.FMoney = 2999999;
  stage.Dispatch(0xB9, Bytes({34}));
  EXPECT_EQ(LastNote(), "你的金钱不足 申请保险箱需要300万");
  EXPECT_EQ(BankView().PelkApplyStrongBox(), nullptr);
  role.FMoney = 3000000;
  notes.Notices.clear();
  stage.Dispatch(0xB9, Bytes({34}));
  EXPECT_TRUE(notes.Notices.empty());
  ASSERT_NE(BankView().PelkApplyStrongBox(), nullptr);
  EXPECT_TRUE(BankView().PelkApplyStrongBox()->Visible);
  EXPECT_EQ(BankView().PelkApplyStrongBox()->Mode, 0);
}

// The rent falling due asks whether to renew: yes renews unless the rent is
// above the money carried (a line says so), no sends nothing.
TEST_F(MarksAndStorage, TheStrongBoxRentIsRenewedOnYesWhenTheMoneyCoversIt) {
  Tqm_OKCancelForm question;
  test_support::ScopedGlobal questionGuard(qm_OKCancelForm, &question);
  role.FMoney = 100;
  const struct {
    bool yes;
    int32_t rent;
    bool renews;
  } cases[] = {{true, 100, true}, {true, 101, false}, {false, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rent);
    sent.clear();
    notes.Notices.clear();
    stage.Dispatch(0xB9, Bytes({39}) + PackLong(static_cast<uint32_t>(c.rent)));
    ASSERT_TRUE(question.Asking());
    if (c.yes) {
      question.Confirm();
    } else {
      question.CancelPressed();
    }
    EXPECT_EQ(sent, c.renews ? std::vector<std::string>{Bytes({0x99, 0x28, 1})} : std::vector<std::string>{});
    EXPECT_EQ(LastNote(), c.yes && !c.renews ? "你的金钱不足 缴月租费失败" : "");
  }
}

TEST_F(MarksAndStorage, AWithdrawalThatEmptiesAStrongBoxRowClearsItAndClosesTheList) {
  stage.Dispatch(0xB9, Bytes({36}) + Stored(1004, 6, 7, 2) + Stored(1005, 0, 0, 0));
  ASSERT_EQ(ListsView().StrongBoxRows().size(), 2u);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 1u);  // a row of count 0 has no line
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "请选择欲提领物品");
  ListsView().SetChosenStorageRow(1);
  stage.Dispatch(0xB9, Bytes({38}) + Stored(1004, 6, 7, 2));
  EXPECT_EQ(ListsView().StrongBoxRows()[0].ItemId, 0);
  EXPECT_EQ(ListsView().StrongBoxRows()[0].Count, 0);
  EXPECT_EQ(role.CountItemVariant(1004, 6, 7), 2);
  EXPECT_FALSE(NpcTalkView().TextWindow()->Shown());
  // An empty strongbox still shows its window, an empty logistics centre only
  // a line.
  stage.Dispatch(0xB9, Bytes({36}));
  EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
  EXPECT_TRUE(NpcTalkView().TextWindow()->Lines().empty());
  NpcTalkView().TextWindow()->Close();
  Estate(46, PackWord(0));
  EXPECT_FALSE(NpcTalkView().TextWindow()->Shown());
  EXPECT_EQ(LastNote(), "物流中心没有任何物品");
}

// The mouse on a row of a logistics-centre list describes its item as an
// intact piece, left of the list.
TEST_F(MarksAndStorage, ALogisticsRowUnderTheMouseDescribesItsItemLeftOfTheList) {
  Tqm_MenuHandler menu;
  globals.Set(qm_MenuHandler, &menu);
  ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  Tqm_ItemInfoForm& info = *ItemsView().ItemInfoPopup();
  gamedata::ItemRecords[1].SetItemId(11001);
  gamedata::ItemRecords[1].SetName("长剑");
  gamedata::ItemRecords[1].SetU8(173, 60);
  gamedata::ItemIdIndex[11001] = 1;
  gamedata::ItemCount = 1;
  const auto record = [](uint16_t id, uint16_t word, uint16_t count) {
    return PackWord(id) + PackWord(word) + PackWord(count);
  };
  const struct {
    const char* name;
    std::function<void()> open;
  } lists[] = {
      {"the own centre", [&] { Estate(46, PackWord(2) + record(11001, 9, 3) + record(999, 0, 1)); }},
      {"another player's centre",
       [&] { Estate(51, PackLong(7) + Bytes({1, 'a'}) + PackWord(1) + record(11001, 9, 3)); }},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    info.ItemId = 0;
    info.SetVisible(false);
    l.open();
    TDrel_Form& f = *NpcTalkView().TextWindow();
    ASSERT_TRUE(f.OnHover());
    f.OnHover()(0);
    EXPECT_EQ(info.ItemId, 11001);
    EXPECT_EQ(info.DataWord, 0);
    EXPECT_EQ(info.DataByte, 60);
    // Centred on a point 100 pixels left of the list.
    EXPECT_EQ(info.Left + info.Width / 2, f.Left - 100);
    f.Close();
  }
  // An item the table does not know has no description.
  info.ItemId = 0;
  Estate(46, PackWord(1) + record(999, 0, 1));
  NpcTalkView().TextWindow()->OnHover()(0);
  EXPECT_EQ(info.ItemId, 0);
  gamedata::ItemRecords.fill({});
  gamedata::ItemIdIndex.fill(0);
  gamedata::ItemCount = 0;
}

// The bank vault's list: the amount the player puts from a row (asked, then
// confirmed) is what the server's success takes off that row and its line.
TEST_F(MarksAndStorage, APutIntoTheBankVaultTakesTheChosenAmountOffItsRow) {
  SkillsView skills;
  SkillsModule::Get().MakeAdvancedSkills();
  TPelk_HighLevelSkill& skill = *skills.HighLevelSkill();
  Tqm_TextInputForm input;
  test_support::ScopedGlobal inputGuard(TextInputForm, &input);
  Tqm_OKCancelForm question;
  test_support::ScopedGlobal questionGuard(qm_OKCancelForm, &question);
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  role.FMoney = 10000;
  const struct {
    int32_t put;
    uint8_t result;
    uint16_t left;
  } cases[] = {{3, 1, 2}, {5, 1, 0}, {3, 2, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.put) + "/" + std::to_string(c.result));
    Estate(48, PackWord(2) + PackWord(34001) + PackWord(2) + PackWord(5) + PackWord(1001) + PackWord(0) + PackWord(4));
    TDrel_Form* list = NpcTalkView().TextWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Lines().size(), 2u);
    const std::string other = list->Lines()[1];
    ASSERT_TRUE(list->OnClick());
    list->OnClick()(1);
    ASSERT_TRUE(input.Asking());
    input.Text = std::to_string(c.put);
    input.Answer(true);
    ASSERT_TRUE(question.Asking());
    question.Confirm();
    ASSERT_EQ(sent.size(), 1u);
    sent.clear();
    Estate(52, Bytes({c.result}));
    EXPECT_EQ(LastNote(), c.result == 1 ? "已成功把物品放入钱庄" : "把指定的物品放入钱庄失败");
    EXPECT_EQ(skill.PutList[0].Count, c.left);
    const std::string line = list->Lines()[0];
    const std::string tail = "x " + std::to_string(c.left);
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    EXPECT_EQ(list->Lines()[1], other);
    EXPECT_EQ(skill.PutList[1].Count, 4);
  }
}

TEST_F(MarksAndStorage, RemainingTimeIsShownInDaysHoursMinutesAndSeconds) {
  const struct {
    uint32_t t;
    const char* text;
  } cases[] = {
      {100, "剩余有效时间 8分30秒"},    // 510 s
      {0, "剩余有效时间 无"},
      {5, "剩余有效时间 26秒"},         // 25.5 s: the half goes to the even second
      {15, "剩余有效时间 1分16秒"},     // 76.5 s
      {706, "剩余有效时间 1小时1秒"},   // 3600.6 s
      {1000000, "剩余有效时间 59天40分"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    Event(206, PackLong(c.t));
    EXPECT_EQ(LastNote(), c.text);
  }
}

TEST_F(MarksAndStorage, ShortPayloadsEndAtTheMissingField) {
  const struct {
    int code;
    std::string payload;
  } cases[] = {
      {0xBC, Bytes({63, 1, 2, 3})},         // part of an id: nothing, no error
      {0xA9, Bytes({206, 1, 2})},
      {0xA9, Bytes({44, 1, 0, 0})},
      {0xA9, Bytes({150}) + PackLong(1)},
      {0xA9, Bytes({214, 1, 1}) + PackLong(2) + PackWord(5) + "ab"},
      {0xB9, Bytes({35, 1})},
      {0xB9, Bytes({39})},
      {0xBC, Bytes({53, 5, 'a'})},
      {0xBC, Bytes({51}) + PackLong(1) + Bytes({4, 'a'})},
      {0xC2, Bytes({4, 1}) + PackLong(1)},
      {0xC2, Bytes({3, 2, 1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(c.payload[0])));
    if (c.payload.size() == 4 && c.code == 0xBC) {
      EXPECT_NO_THROW(stage.Dispatch(c.code, c.payload));
    } else {
      EXPECT_THROW(stage.Dispatch(c.code, c.payload), std::out_of_range);
    }
  }
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(role.FMoney, 0u);
}

TEST_F(MarksAndStorage, MarksReachKnownPlayersAndTheOwnRole) {
  test_support::AddPlayers(players, {{7, "seven"}, {8, "eight"}});
  men.CreateOwnMan(8, 100, 100);
  // Six bytes: one whole id, the rest ignored.
  Estate(63, PackLong(7) + Bytes({8, 0}));
  EXPECT_EQ(players.Find(7)->MeridianMark, 1);
  EXPECT_EQ(players.Find(8)->MeridianMark, 0);
  EXPECT_EQ(role.MeridianMark, 0);
  Estate(96, PackLong(99) + PackLong(8));  // an unknown id is passed over
  EXPECT_EQ(players.Find(8)->ThirdTransformMark, 1);
  EXPECT_EQ(role.ThirdTransformMark, 1);
  EXPECT_EQ(players.Find(7)->ThirdTransformMark, 0);
}

// A marked player's name is drawn in its mark's colour over his head, the
// third transformation's over the meridian's; the second name keeps the
// standing colour.
TEST_F(MarksAndStorage, TheMarksColourThePlayersNameOverHisHead) {
  test_support::AddPlayers(players, {{7, "seven"}, {8, "eight"}, {9, "nine"}});
  men.CreateOwnMan(8, 100, 100);
  for (uint32_t id : {7u, 9u}) men.Items(men.AddMan(id))->PlaceAt(200, 200, 4);
  Estate(63, PackLong(7) + PackLong(8));
  Estate(96, PackLong(8));
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* const before = SetWidgetCanvas(&canvas);
  const struct {
    uint32_t id;
    uint16_t colour;
  } cases[] = {{7, Tqm_Man::kDarkPurple}, {8, Tqm_Man::kBlue}, {9, Tqm_Man::kYellow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Tqm_Man* m = men.FindMan(c.id);
    ASSERT_NE(m, nullptr);
    players.Find(c.id)->SetNickname("second");
    canvas.calls.clear();
    m->DrawNameBlock(0, 0);
    const auto texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].textColor, Tqm_Man::kYellow);
    EXPECT_EQ(texts[1].textColor, c.colour);
  }
  SetWidgetCanvas(before);
}

// A game master's own number with the names off: the block of a character
// in disguise state 2 asks the battle screen for his value once, the value
// the answer brings shows over his id, and another character's block ends
// the watch (the next look asks again).
TEST_F(MarksAndStorage, AGameMastersWatchAsksForADisguisedCharactersValueAndShowsIt) {
  Tqm_GameSet settings;  // the names option off
  TQo qo;
  globals.Set(qm_GameSet, &settings);
  globals.Set(qm_Qo, &qo);
  globals.Set(qm_MsgSender, &sender);
  globals.Keep(GmFlag);
  Tqm_StageCtrl::InstallSceneHooks();
  test_support::AddPlayers(players, {{7, "seven"}, {8, "eight"}});
  men.CreateOwnMan(100, 100, 100);
  Tqm_Man* watched = men.Items(men.AddMan(7));
  Tqm_Man* other = men.Items(men.AddMan(8));
  watched->PlaceAt(200, 200, 4);
  other->PlaceAt(300, 200, 4);
  watched->HideState = 2;
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* const before = SetWidgetCanvas(&canvas);
  const auto texts = [&](Tqm_Man* m) {
    canvas.calls.clear();
    m->DrawNameBlock(0, 0);
    std::vector<std::string> out;
    for (const auto& c : canvas.Of("text")) out.push_back(c.text);
    return out;
  };
  GmFlag = 1;
  EXPECT_EQ(texts(watched), (std::vector<std::string>{"7", "seven"}));
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"96 02 07 00 00 00"}));
  texts(watched);
  EXPECT_TRUE(SentHex().empty());  // asked once
  stage.Dispatch(0xB6, Bytes({2, 12, 0}));
  EXPECT_EQ(texts(watched), (std::vector<std::string>{"第 12 驹初", "7", "seven"}));
  EXPECT_EQ(canvas.Of("text")[0].textColor, Tqm_Man::kYellow);
  EXPECT_EQ(texts(other), (std::vector<std::string>{"8", "eight"}));
  EXPECT_EQ(texts(watched), (std::vector<std::string>{"7", "seven"}));  // the new request cleared the value
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"96 02 07 00 00 00"}));
  // Not a game master's number, or the names on: no watch.
  for (const bool namesOn : {false, true}) {
    men.OwnMan->Id = namesOn ? 100 : 1000;
    settings.Options[4] = namesOn ? 1 : 0;
    texts(other);
    EXPECT_EQ(texts(watched), (std::vector<std::string>{"7", "seven"}));
    EXPECT_TRUE(SentHex().empty());
  }
  SetWidgetCanvas(before);
}

TEST_F(MarksAndStorage, SectMergeInvitationsAskOnlyWhileTheSettingAdmitsThem) {
  Tqm_GameSet settings;
  Tqm_OKCancelForm question;
  test_support::ScopedGlobal settingsGuard(qm_GameSet, &settings);
  test_support::ScopedGlobal questionGuard(qm_OKCancelForm, &question);
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  test_support::AddPlayers(players, {{7, "seven"}});
  // Off as the settings come from a load: the window's "门派并派" is the switch.
  settings.ResetDefaults();
  Estate(67, PackLong(7));
  EXPECT_FALSE(question.Asking());
  settings.Options[27] = 1;
  Estate(67, PackLong(99));  // not on line: nothing asked
  EXPECT_FALSE(question.Asking());
  Estate(67, PackLong(7));
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "seven邀你合并门派");
  question.CancelPressed();
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x9E, 0x3B, 2})});
}

TEST_F(MarksAndStorage, ACompletedMergeMovesTheOwnPlayerIntoTheNewSect) {
  Tqm_FactionManager sects;
  test_support::ScopedGlobal sectsGuard(FactionManager, &sects);
  sects.AddFaction(900, 1, "Blue");
  sects.AddFaction(901, 2, "Red");
  test_support::AddPlayers(players, {{8, "eight"}});
  men.CreateOwnMan(8, 100, 100);
  players.Find(8)->Sect = 901;
  players.Find(8)->SetSectName("Red");
  Estate(72, PackWord(900));
  EXPECT_EQ(role.MergeVote, 1);
  EXPECT_EQ(Boxes(), std::deque<std::string>{"Red将并入Blue 请去投票吧"});
  Estate(70, PackWord(900) + PackWord(901));
  EXPECT_EQ(role.MergeVote, 0);
  EXPECT_EQ(players.Find(8)->Sect, 900);
  EXPECT_EQ(players.Find(8)->GetSectName(), "Blue");
  EXPECT_EQ(sects.FindSect(901), nullptr);
  // Unknown sects show nothing, and the leader's line has an empty name.
  Estate(68, PackWord(555));
  Estate(72, PackWord(555));
  EXPECT_TRUE(Boxes().empty());
  Estate(73, PackWord(555));
  EXPECT_EQ(LastNote(), "门主同意将并入");
}

TEST_F(MarksAndStorage, TheJewelBoxKeepsItsFirstContentsUntilAnItemIsPlaced) {
  Estate(79, PackWord(59201) + Bytes({2}));
  Estate(79, PackWord(59202) + Bytes({1}) + PackWord(59203) + Bytes({1}));
  ASSERT_NE(BankView().PelkJewelBox(), nullptr);
  EXPECT_EQ(BankView().PelkJewelBox()->EntryCount, 1);
  EXPECT_EQ(BankView().JewelBoxContents()[0].ItemId, 59201);
  EXPECT_EQ(BankView().JewelBoxContents()[0].Count, 2);
  Estate(80, PackWord(1) + Bytes({3}));
  EXPECT_EQ(LastNote(), "已成功放置3聋");
  EXPECT_EQ(BankView().PelkJewelBox(), nullptr);
}

TEST_F(MarksAndStorage, TheMapNpcFollowsTheOwnCharactersFlagOnItsMap) {
  Tqm_NPCManager npcs;
  test_support::ScopedGlobal npcsGuard(NPCManager, &npcs);
  ASSERT_GE(npcs.AddNpc(15000, 40210, "n"), 0);
  Tqm_NPC* npc = npcs.Items(0);
  Tqm_Man* own = men.CreateOwnMan(8, 100, 100);
  own->MapNo = 15000;
  const struct {
    int value;
    bool shown;
  } cases[] = {{1, true}, {3, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Event(99, Bytes({c.value}));
    EXPECT_EQ(npc->Visible, c.shown);
  }
  // On another map only the flag changes.
  own->MapNo = 15001;
  Event(99, Bytes({1}));
  EXPECT_EQ(own->MapNpcDisplay, 1);
  EXPECT_FALSE(npc->Visible);
}

}  // namespace dispatch_marks_storage_test
