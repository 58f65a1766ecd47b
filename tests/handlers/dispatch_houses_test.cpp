// Code 187, the player homes: furnishing and the furniture layout, the home
// store, furniture permits, and the tax and loan reminders and
// confiscations, through the dispatcher.
#include "datawriter/datawriter.h"
#include "dispatch_fixture.h"
#include "features/bank/zor_playerbook.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_permitfrilistform.h"
#include "features/building/zor_homestoreform.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kbuildingnpc.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_listboxes.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "gendata/events_objects.h"
#include "graphics/input_router.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_scroll.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "shell/input_wiring.h"
#include "support/players.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "ui/input/qm_inputrouter.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_houses_test {

class Houses : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    g.Set(qm_MenuHandler, &menu);
    g.Set(ManManager, &men);
    g.Set(qm_SceneCtrl, &scene);
    BuildingView().PlaceZorKBuildingNPC(std::make_unique<TZOR_KBuildingNPC>());
    men.CreateOwnMan(1, 500, 500)->MapNo = 23318;
    test_support::AddPlayers(players, {{1, "me"}, {7, "seven"}});
  }
  void TearDown() override {
    g.Restore();
    DispatchTest::TearDown();
  }
  void House(int sub, const std::string& rest) { stage.Dispatch(0xBB, Bytes({sub}) + rest); }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  TZOR_KBuildingNPC& Layout() { return *BuildingView().ZorKBuildingNPC(); }

  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  TPelk_homeHandle& home = BuildingView().PlaceHomeHandle(std::make_unique<TPelk_homeHandle>());
  TZOR_KDraw& draw = BuildingView().PlaceZorKDraw(std::make_unique<TZOR_KDraw>());
  Tqm_SceneCtrl scene;
  test_support::SavedGlobals g;
};

TEST_F(Houses, FloorIndexOfAHouseScene) {
  const struct {
    int map, floor;
  } cases[] = {{23318, 36}, {23317, 34}, {24103, 7}, {24104, 9}, {8000, 0}, {21003, 0}};
  for (const auto& c : cases) EXPECT_EQ(TZOR_KBuildingNPC::FloorOfMap(c.map), c.floor) << c.map;
}

TEST_F(Houses, LayoutPlacesTheFurnitureAndChoosesTheHouseScene) {
  House(3, Bytes({4, 2, 1, 20, 21, 70, 22, 23, 5, 250, 100}));
  TZOR_KBuildingNPC& layout = Layout();
  EXPECT_EQ(layout.CurrentFloor, 36u);
  EXPECT_EQ(layout.Counts[36], 3);
  EXPECT_EQ(layout.Counts[0], 3);  // floor 0 keeps a copy
  EXPECT_EQ(layout.Floors[0][1].Kind, 70);
  EXPECT_EQ(layout.Floors[36][0].Kind, 1);
  EXPECT_EQ(layout.Floors[36][0].A, 20);
  EXPECT_EQ(layout.Floors[36][0].Blocks, 1);
  EXPECT_EQ(layout.Floors[36][1].Kind, 70);
  EXPECT_EQ(layout.Floors[36][1].Blocks, 0);  // a rug
  EXPECT_EQ(layout.Floors[36][2].B, 100);
  EXPECT_EQ(layout.KindOfSlot(2), 70);
  EXPECT_EQ(home.CurrentHouse.LoanLeft, 2);
  EXPECT_EQ(draw.SizeClass, 4);
  EXPECT_EQ(BuildingView().HouseSceneNumber(), 23002);  // a second floor
  // A new layout clears the floor first.
  House(3, Bytes({4, 2, 3, 24, 25}));
  EXPECT_EQ(layout.Counts[36], 1);
  EXPECT_EQ(layout.Floors[36][1].Kind, 0);
  const struct {
    int style, map, scene, size;
  } scenes[] = {{1, 23317, 23001, 1},  {4, 23317, 23004, 4},  {8, 23317, 23037, 1}, {10, 23317, 23006, 4},
                {9, 23318, 23038, 4},  {12, 24103, 24001, 5}, {15, 24103, 24003, 7}, {16, 24104, 24002, 7},
                {17, 24103, 24025, 5}, {20, 24103, 24007, 7}, {19, 24104, 24026, 7}, {0, 24104, 24026, 7},
                {21, 23317, 24026, 7}};
  for (const auto& c : scenes) {
    SCOPED_TRACE(c.style);
    men.OwnMan->MapNo = static_cast<uint16_t>(c.map);
    House(3, Bytes({c.style, 0}));
    EXPECT_EQ(BuildingView().HouseSceneNumber(), c.scene);  // styles 0 and 21 keep the last
    EXPECT_EQ(draw.SizeClass, c.size);
  }
  // Not a house scene: floor index 0.
  men.OwnMan->MapNo = 8000;
  House(3, Bytes({4, 0, 1, 2, 3}));
  EXPECT_EQ(layout.CurrentFloor, 0u);
  EXPECT_EQ(layout.Floors[0][0].Kind, 1);
  // A house scene past the layout's 120 floors has no layout: the message
  // is ignored.
  men.OwnMan->MapNo = 23099;
  EXPECT_NO_THROW(House(3, Bytes({4, 0, 5, 6, 7})));
  EXPECT_EQ(layout.CurrentFloor, 0u);
  EXPECT_EQ(layout.Floors[0][0].Kind, 1);
}

// The layout's house scene is the set of event objects the map takes: the
// first floor of a small house loads set 23001, a second floor 23002, and a
// kind outside 1..20 hands the last set again.
TEST_F(Houses, TheLayoutHandsItsHouseSceneToTheMapsEventObjects) {
  auto archive = [] {
    datawriter::MrgWriter w;
    w.Add("23001", datawriter::LzssEncode(gendata::EventObjectsEntry("House", {{0, 3, 3, 4, 0, "门口", 0}})));
    w.Add("23002", datawriter::LzssEncode(gendata::EventObjectsEntry(
                       "House", {{0, 3, 3, 4, 0, "楼梯", 0}, {1, 5, 5, 4, 0, "窗", 0}})));
    return Tqm_MrgFile::FromBytes(w.Build());
  };
  TMib_EventPack pack;
  TMib_objArray objects(nullptr, archive());
  g.Set(Mib_Event, &pack);
  g.Set(MibObjects, &objects);
  const struct {
    int style, map;
    int32_t count;
    const char* first;
  } cases[] = {{1, 23317, 1, "门口"}, {4, 23318, 2, "楼梯"}, {0, 23317, 2, "楼梯"}, {2, 23317, 1, "门口"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    men.OwnMan->MapNo = static_cast<uint16_t>(c.map);
    House(3, Bytes({c.style, 0}));
    ASSERT_EQ(objects.Count, c.count);
    EXPECT_EQ(objects.Items[0].Name, c.first);
  }
}

TEST_F(Houses, OwnFurnishingFillsTheWorkWindow) {
  BuildingView building;
  House(3, Bytes({4, 0, 9, 20, 21, 25, 22, 23}));
  scene.SceneKind = 8;
  draw.PlaceKind = 5;
  // Free stock: 3 of group 3 (kinds 9..12), 1 of group 7 (beds), and a
  // group outside 1..22 that is ignored; slot 2 holds stored items.
  House(1, PackWord(23318) + Bytes({1, 3, 3}) + PackWord(3) + Bytes({7}) + PackWord(1) + Bytes({23}) + PackWord(9) +
               Bytes({2, 22, 23}));
  ASSERT_NE(building.HomeWorkForm(), nullptr);
  // Each group counts the floor's pieces, plus the free stock, less the
  // pieces the working layer took again.
  EXPECT_EQ(draw.Groups[2].Stock, 3);
  EXPECT_EQ(draw.Groups[6].Stock, 1);
  EXPECT_EQ(draw.Groups[0].Stock, 0);
  ASSERT_EQ(building.HomeWorkForm()->Placed.size(), 1u);
  EXPECT_EQ(building.HomeWorkForm()->Placed[0].Kind, 25);  // the kind of slot 2
  EXPECT_EQ(building.HomeWorkForm()->Placed[0].X, 22);
  EXPECT_FALSE(building.HomeWorkForm()->IsFreeOfItems(25, 22, 23));
  EXPECT_TRUE(building.HomeWorkForm()->IsFreeOfItems(9, 20, 21));
  EXPECT_EQ(scene.SceneKind, 9);
  EXPECT_EQ(draw.PlaceKind, 0);
  EXPECT_EQ(Layout().SavedCount, 2);  // the layout before furnishing, for undoing
  EXPECT_EQ(LastNote(), "警告!重新布置或搬移,家俱授权使用名单需重新设定");
  // The list holds every group with its stock, the empty ones too; a group
  // with stock chosen starts placing its first kind, an empty one chooses none.
  TZOR_HomeWorkForm& work = *building.HomeWorkForm();
  ASSERT_EQ(work.List->Items.size(), 22u);
  const auto row = [](size_t group, int stock) {
    std::string name(gamedata::FurnitureGroupNames[group]);
    return name + std::string(name.size() < 12 ? 12 - name.size() : 0, ' ') + std::to_string(stock);
  };
  EXPECT_EQ(work.List->Items[2], row(2, 3));
  EXPECT_EQ(work.List->Items[0], row(0, 0));
  draw.Furnishing = 0;
  work.ChooseEntry(2);
  EXPECT_EQ(draw.PlaceKind, 9);
  EXPECT_EQ(draw.GroupFirst, 9);
  EXPECT_EQ(draw.Furnishing, 1);
  work.ChooseEntry(0);
  EXPECT_EQ(draw.PlaceKind, 0);
  draw.GroupFirst = 0;
  EXPECT_EQ(Layout().Working[0].Kind, 9);
  EXPECT_EQ(Layout().Working[1].Kind, 25);
  EXPECT_EQ(Layout().WorkingCount, 2);
  // The server takes the new layout: the working layer becomes the floor.
  Layout().Working[1] = LayoutEntryRd{};
  Layout().Working[5] = LayoutEntryRd{33, 10, 11, 1, 0};
  House(2, Bytes({1}));
  EXPECT_EQ(LastNote(), "布置玩家的家成功");
  EXPECT_EQ(Layout().Floors[36][1].Kind, 0);
  EXPECT_EQ(Layout().Floors[36][5].Kind, 33);
  EXPECT_EQ(Layout().Counts[36], 2);
  House(2, Bytes({2}));
  EXPECT_EQ(LastNote(), "布置玩家的家失败");
  // Another map changes nothing; a slot outside 1..120 ends the handling:
  // no furnishing starts and no warning line shows.
  notes.Notices.clear();
  House(1, PackWord(23317) + Bytes({3}));
  EXPECT_TRUE(notes.Notices.empty());
  for (const int slot : {121, 0}) {
    SCOPED_TRACE(slot);
    scene.SceneKind = 8;
    EXPECT_THROW(House(1, PackWord(23318) + Bytes({1, 0, 1, 20, 21, slot, 1, 1})), std::out_of_range);
    EXPECT_EQ(scene.SceneKind, 8);
    EXPECT_TRUE(notes.Notices.empty());
  }
}

TEST_F(Houses, SomebodyElseFurnishes) {
  House(1, PackWord(23318) + Bytes({2}) + PackLong(7));
  EXPECT_EQ(LastNote(), "seven正在布置家");
  EXPECT_EQ(scene.SceneKind, 8);
  notes.Notices.clear();
  scene.SceneKind = 0;
  House(1, PackWord(23318) + Bytes({2}) + PackLong(99));
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(scene.SceneKind, 8);
  House(1, PackWord(23318) + Bytes({3}));
  EXPECT_EQ(LastNote(), "您并非屋主及租主,无权布置");
}

TEST_F(Houses, HomeStoreIsFilledOnceAndThenOnlyRefreshed) {
  BuildingView building;
  House(4, PackWord(23318) + Bytes({9}) + PackWord(2) + Bytes({25}) + PackWord(1));
  ASSERT_NE(building.HomeStoreForm(), nullptr);
  EXPECT_EQ(building.HomeStoreForm()->Entries.size(), 2u);
  EXPECT_EQ(building.HomeStoreForm()->Entries[1].Kind, 25);
  EXPECT_TRUE(building.HomeStoreForm()->Visible);
  // A press on the scroll-down button turns to page 1, which a further
  // store message keeps.
  TZOR_HomeStoreForm& w = *building.HomeStoreForm();
  for (int32_t i = 0; i < w.Children.Count(); ++i)
    if (auto* b = dynamic_cast<Tqm_Button*>(w.Child(i)); b && b->Left == 516 && b->Top == 305) b->MouseDown(0, 0, 0);
  EXPECT_EQ(w.Page, 1);
  House(4, PackWord(23318) + Bytes({33}) + PackWord(5));
  EXPECT_EQ(building.HomeStoreForm()->Entries.size(), 2u);
  EXPECT_EQ(building.HomeStoreForm()->Page, 1);
  EXPECT_EQ(menu.ZOrder.Count(), 1);
  // Another map: nothing.
  House(4, PackWord(23317));
  EXPECT_EQ(building.HomeStoreForm()->Page, 1);
}

TEST_F(Houses, FurniturePermits) {
  BuildingView building;
  House(3, Bytes({4, 0, 9, 20, 21, 25, 22, 23}));  // slot 1 a cabinet, slot 2 a bed
  House(9, Bytes({1, 1, 2}) + "ab" + Bytes({5}) + "cd");
  ASSERT_NE(building.PermitFriListForm(), nullptr);
  EXPECT_EQ(building.PermitFriListForm()->OrgMark, 1);
  EXPECT_EQ(building.PermitFriListForm()->Names, (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(building.PermitFriListForm()->RowCount, 2);  // a kind up to 24: refreshed
  House(9, Bytes({2, 0, 1}) + "e");
  EXPECT_EQ(building.PermitFriListForm()->OrgMark, 1);
  EXPECT_EQ(building.PermitFriListForm()->Names.size(), 3u);
  EXPECT_EQ(building.PermitFriListForm()->RowCount, 2);  // a bed's list is not refreshed
  const struct {
    int sub;
    std::string rest;
    const char* note;
  } cases[] = {
      {10, Bytes({1, 2}) + "ab" + Bytes({2}) + "cd", "授权给abcd成功"},
      {11, Bytes({1, 2}) + "ab", "取消授权给ab成功"},
      {12, Bytes({1, 1}), "授权给组织使用此家俱成功"},
      {12, Bytes({1, 2}), "授权给组织使用此家俱失败"},
      {13, Bytes({1, 1}), "取消授权给组织使用此家俱成功"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    notes.Notices.clear();
    House(c.sub, c.rest);
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(LastNote(), c.note);
  }
  notes.Notices.clear();
  House(13, Bytes({1, 2}));
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_THROW(House(10, Bytes({0}) + "x"), std::out_of_range);
  EXPECT_THROW(House(12, Bytes({121, 1})), std::out_of_range);
}

TEST_F(Houses, RemindersAndConfiscations) {
  const struct {
    int sub;
    std::string rest;
    const char* note;
  } cases[] = {
      {14, PackWord(21006) + Bytes({3, 5}), "梅村3 腹  此地请赶快缴交地税, 还剩5 天到期"},
      {15, PackWord(22004) + Bytes({12, 1}), "艋□小镇12 腹  此屋请赶快缴交房税, 还剩1 天到期"},
      {16, PackWord(21000) + Bytes({1, 30}), "diz1 腹  此屋请赶快缴交房贷, 还剩30 天到期"},
      {17, PackWord(22006) + Bytes({2}), "dez2 腹  因为地税没缴,地被没收"},
      {18, PackWord(9999) + Bytes({4}), "4  因为房税没缴,地和房子被没收"},
      {19, PackWord(21009) + Bytes({7}), "daz7  因为房贷没缴,地和房子被没收"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    House(c.sub, c.rest);
    EXPECT_EQ(LastNote(), c.note);
  }
  EXPECT_THROW(House(14, PackWord(21006) + Bytes({3})), std::out_of_range);
}

// Sub-codes 5, 7 and 8 with a bookcase open: the user of the furniture is
// named only when known; a stored answer of the slot alone reports nothing;
// a stored answer leaves the bookcase's count as the store made it; a taken
// manual comes back among the six carried only while the bookcase holds
// something.
TEST_F(Houses, FurnitureAnswersOfTheBookcase) {
  gamedata::ItemRecords[7].SetName("manual");
  gamedata::ItemIdIndex[56001] = 7;
  BankView().PlacePlayerBookHandle(std::make_unique<ZOR_PlayerBookHandle>());
  ZOR_PlayerBookHandle& book = *BankView().PlayerBookHandle();
  const struct {
    int sub;
    std::string rest;
    const char* note;  // "(none)" no line
  } cases[] = {
      {5, Bytes({7, 2}) + PackLong(7), "seven正在使用此家俱"},
      {5, Bytes({7, 2}) + PackLong(99), "(none)"},
      {7, Bytes({7}), "(none)"},
      {7, Bytes({7}) + PackWord(56001) + PackWord(1), "您已经成功存入manual"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    notes.Notices.clear();
    House(c.sub, c.rest);
    EXPECT_EQ(LastNote(), c.note);
  }
  EXPECT_THROW(House(7, Bytes({7}) + PackWord(56001)), std::out_of_range);
  // A furniture number of 0 or above 120 ends the handling: nothing is said.
  for (const int number : {0, 121, 255}) {
    SCOPED_TRACE(number);
    notes.Notices.clear();
    EXPECT_THROW(House(5, Bytes({number, 3})), std::out_of_range);
    EXPECT_THROW(House(7, Bytes({number}) + PackWord(56001) + PackWord(1)), std::out_of_range);
    EXPECT_THROW(House(8, Bytes({number}) + PackWord(56001) + PackWord(0) + Bytes({0})), std::out_of_range);
    EXPECT_TRUE(notes.Notices.empty());
  }
  // Neither a stored item nor the slot alone changes the bookcase's count.
  book.Store.Count = 2;
  House(7, Bytes({7}) + PackWord(56001) + PackWord(1));
  EXPECT_EQ(book.Store.Count, 2);
  House(7, Bytes({7}));
  EXPECT_EQ(book.Store.Count, 2);
  book.Store.Count = 0;
  const std::string taken = Bytes({7}) + PackWord(56001) + PackWord(0) + Bytes({0});
  House(8, taken);
  EXPECT_EQ(LastNote(), "您已经成功提出manual");
  EXPECT_EQ(book.Manual(0, 0).ItemId, 0);
  book.Store.Count = 1;
  House(8, taken);
  EXPECT_EQ(book.Store.Count, 0);
  EXPECT_EQ(book.Manual(0, 0).ItemId, 56001);
  gamedata::ItemIdIndex[56001] = 0;
  gamedata::ItemRecords[7] = {};
}

// In a bookcase opened empty, a manual dragged in and confirmed by the
// stored answer can be dragged straight back out: the store counts its
// place, the stored answer only reports it, and the taken answer frees the
// place's count and brings the manual back into the grid. The drags are
// presses and releases through the window manager.
TEST_F(Houses, AManualJustStoredInTheBookcaseCanBeTakenBack) {
  g.Set(qm_MsgSender, &sender);
  g.Keep(qm_InputRouting, qm_InputRouter);
  WireGameInput();
  struct Unwire {
    ~Unwire() { UnwireGameInput(); }
  } unwire;
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  Tqm_Role role;
  g.Set(qm_Role1, &role);
  role.Bags[2][0] = RoleItemRec{56001, 0, 0, 1, 0, 0};
  role.UsedSlots[2] = 1;
  gamedata::ItemRecords[7].SetName("manual");
  gamedata::ItemIdIndex[56001] = 7;
  // Furniture 2 a bookcase of kind 10, opened with nothing in it.
  House(3, Bytes({4, 0, 6, 20, 21, 10, 22, 23}));
  House(5, Bytes({2, 1}));
  House(6, Bytes({2}));
  ZOR_PlayerBookHandle* book = BankView().PlayerBookHandle();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->Store.Count, 0);
  const auto drag = [&](int32_t x, int32_t y) {
    menu.SetMousePos(x, y);
    menu.DrawAll();
    menu.MouseDown(platform::mbLeft, 0, x, y);
    menu.MouseUp(platform::mbLeft, 0, x, y);
  };
  sent.clear();
  drag(150 + 94 + 18, 40 + 100 + 18);  // the first manual cell
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 07 02 C1 DA 00 00 00"});
  EXPECT_EQ(book->Manual(0, 0).ItemId, 0);
  House(7, Bytes({2}) + PackWord(56001) + PackWord(0));
  EXPECT_EQ(LastNote(), "您已经成功存入manual");
  EXPECT_EQ(book->Store.Count, 1);
  drag(150 + 202 + 18, 40 + 100 + 18);  // the bookcase's first place
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 08 02 C1 DA 00 00 00"});
  House(8, Bytes({2}) + PackWord(56001) + PackWord(0) + Bytes({0}));
  EXPECT_EQ(LastNote(), "您已经成功提出manual");
  EXPECT_EQ(book->Store.Count, 0);
  EXPECT_EQ(book->Manual(0, 0).ItemId, 56001);
  ZOR_PlayerBookHandle::Close();
  BankView().FreePlayerBookItemForm();
  gamedata::ItemIdIndex[56001] = 0;
  gamedata::ItemRecords[7] = {};
}

// Sub-codes 5 and 6 through the dispatcher: the use result opens the
// cupboard or the bookcase by the kind the home's layout gives the
// furniture number, asks for its contents, and the contents choose four or
// eight rows by that kind.
TEST_F(Houses, FurnitureUseOpensTheCupboardOrTheBookcaseByKind) {
  g.Set(qm_MsgSender, &sender);
  // Furniture 1 a cupboard of kind 6, 2 a bookcase of kind 10, 3 a
  // cupboard of kind 2, 4 a bookcase of kind 13.
  House(3, Bytes({4, 0, 6, 20, 21, 10, 22, 23, 2, 24, 25, 13, 26, 27}));
  std::string records;
  for (int i = 0; i < 7; ++i) records += PackWord(static_cast<uint16_t>(601 + i)) + PackWord(0) + Bytes({0});
  const struct {
    int number;
    bool cupboard;
    int maxRow;
  } cases[] = {{1, true, 0}, {3, true, 4}, {2, false, 4}, {4, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    sent.clear();
    House(5, Bytes({c.number, 1}));
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 06 0" + std::to_string(c.number)});
    House(6, Bytes({c.number}) + records);
    Tqm_Form* form = c.cupboard ? static_cast<Tqm_Form*>(BankView().PlayerBoxItemForm())
                                : BankView().PlayerBookItemForm();
    ASSERT_NE(form, nullptr);
    EXPECT_GE(menu.ZOrder.IndexOf(form), 0);
    const Tqm_ScrollBar* bar = c.cupboard ? BankView().PlayerBoxItemForm()->BoxBar
                                          : BankView().PlayerBookItemForm()->Bar;
    EXPECT_EQ(bar->Max, c.maxRow);
    if (c.cupboard) {
      ASSERT_NE(BankView().PlayerBoxHandle(), nullptr);
      EXPECT_EQ(BankView().PlayerBoxHandle()->Store.Count, 7);
      EXPECT_EQ(BankView().PlayerBoxHandle()->Store.At(1, 1).ItemId, 607);
      ZOR_PlayerBoxHandle::Close();
    } else {
      ASSERT_NE(BankView().PlayerBookHandle(), nullptr);
      EXPECT_EQ(BankView().PlayerBookHandle()->Store.At(1, 1).ItemId, 607);
      ZOR_PlayerBookHandle::Close();
    }
    EXPECT_LT(menu.ZOrder.IndexOf(form), 0);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 0E 0" + std::to_string(c.number)});
  }
  // A second use while the cupboard is open starts from empty places.
  House(5, Bytes({1, 1}));
  House(6, Bytes({1}) + records);
  House(5, Bytes({1, 1}));
  EXPECT_EQ(BankView().PlayerBoxHandle()->Store.Count, 0);
  ZOR_PlayerBoxHandle::Close();
  House(5, Bytes({1, 3}));
  EXPECT_EQ(LastNote(), "您无权使用此柜");
  EXPECT_EQ(BankView().PlayerBoxHandle(), nullptr);
  BankView().FreePlayerBoxItemForm();
  BankView().FreePlayerBookItemForm();
}

// With the cupboard and the bookcase both open, the contents (6) and a
// taken item (8) go to the furniture their own number names, not to the one
// opened last; a refused use (5, results 2 and 3) is no furniture in use.
TEST_F(Houses, ContentsAndTakenItemsGoToTheFurnitureTheyName) {
  g.Set(qm_MsgSender, &sender);
  gamedata::ItemRecords[7].SetName("manual");
  gamedata::ItemIdIndex[56001] = 7;
  // Furniture 1 a cupboard of kind 6, 2 a bookcase of kind 10, 3 a cupboard.
  House(3, Bytes({4, 0, 6, 20, 21, 10, 22, 23, 2, 24, 25}));
  House(5, Bytes({2, 1}));
  House(5, Bytes({1, 1}));
  ASSERT_NE(BankView().PlayerBoxHandle(), nullptr);
  ASSERT_NE(BankView().PlayerBookHandle(), nullptr);
  House(6, Bytes({2}) + PackWord(601) + PackWord(0) + Bytes({0}) + PackWord(602) + PackWord(0) + Bytes({0}));
  EXPECT_EQ(BankView().PlayerBookHandle()->Store.Count, 2);
  EXPECT_EQ(BankView().PlayerBoxHandle()->Store.Count, 0);
  House(6, Bytes({1}) + PackWord(603) + PackWord(0) + Bytes({0}));
  EXPECT_EQ(BankView().PlayerBoxHandle()->Store.Count, 1);
  House(8, Bytes({2}) + PackWord(56001) + PackWord(0) + Bytes({0}));
  EXPECT_EQ(BankView().PlayerBookHandle()->Store.Count, 1);
  EXPECT_EQ(BankView().PlayerBookHandle()->Manual(0, 0).ItemId, 56001);
  EXPECT_EQ(BankView().PlayerBoxHandle()->Store.Count, 1);
  House(8, Bytes({1}) + PackWord(603) + PackWord(0) + Bytes({0}));
  EXPECT_EQ(BankView().PlayerBoxHandle()->Store.Count, 0);
  EXPECT_EQ(BankView().PlayerBookHandle()->Store.Count, 1);
  // Furniture 3 refused: closing the cupboard still names furniture 1.
  House(5, Bytes({3, 3}));
  House(5, Bytes({3, 2}) + PackLong(7));
  sent.clear();
  ZOR_PlayerBoxHandle::Close();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9D 0E 01"});
  ZOR_PlayerBookHandle::Close();
  BankView().FreePlayerBoxItemForm();
  BankView().FreePlayerBookItemForm();
  gamedata::ItemIdIndex[56001] = 0;
  gamedata::ItemRecords[7] = {};
}

TEST_F(Houses, SubCodesOutsideTheFamilyChangeNothing) {
  for (int sub : {0, 20, 21, 255}) {
    SCOPED_TRACE(sub);
    House(sub, Bytes({1, 2, 3}));
    EXPECT_NE(WarningLines().back().find("code 187 sub-code " + std::to_string(sub) + " without a handler"),
              std::string::npos);
  }
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_THROW(stage.Dispatch(0xBB, ""), std::out_of_range);
}

}  // namespace dispatch_houses_test
