// The child care window's item pages: what each page sends, byte for byte,
// and the checks before it; the equipment boxes that follow the server's
// answers; the status pages' arrows and the settings lists.
#include "base/qm_bytes.h"
#include "features/children/children_fixture.h"
#include "features/children/drel_kidsmenu.h"
#include "features/pets/pelk_cutbbinfoform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/views/children_view.h"
#include "support/views/pets_view.h"
#include "world/child_route.h"

namespace childmenu_test {

using children_test::ChildrenTest;

class ChildMenuTest : public ChildrenTest {
 protected:
  // The cell index of the item in the grid's tab (1-based), -1 when none.
  static int32_t CellOf(const TDrel_Grid& grid, int32_t tab, uint16_t id) {
    const auto& cells = grid.Cells.at(static_cast<size_t>(tab - 1));
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].ItemId == id) return static_cast<int32_t>(i);
    return -1;
  }
  static int32_t CountIn(const TDrel_Grid& grid, uint16_t id) {
    int32_t n = 0;
    for (const auto& tab : grid.Cells)
      for (const GridCell& c : tab) n += c.ItemId == id;
    return n;
  }
  // A press and release through the window manager, the mouse there first.
  void Press(int32_t x, int32_t y, platform::TMouseButton button = platform::mbLeft) {
    handler.SetMousePos(x, y);
    Frame();
    handler.MouseDown(button, 0, x, y);
    handler.MouseUp(button, 0, x, y);
  }
  // A press on the kids menu's button of the command (1..12).
  void PressKidsButton(int32_t command) {
    TDrel_KidsMenu* menu = ChildrenView().ChildrenMenu();
    ASSERT_NE(menu, nullptr);
    const int32_t i = (command - 1) % 6;
    const int32_t left = command <= 6 ? 45 : 175;
    Press(menu->Left + left + 40, menu->Top + 80 + 50 * i + 20);
  }
  TDrel_ChildMenu& Open(uint8_t mode) {
    TDrel_ChildMenu* menu = TDrel_ChildMenu::Open(mode);
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
};

TEST_F(ChildMenuTest, EquipPageSendsEquipAndUnequipAfterItsPause) {
  children.PutItem(1002, 1, 0);
  children.PutItem(1001, 1, 0);
  TDrel_ChildMenu& menu = Open(3);
  TDrel_Grid& bag = *menu.SourceGrid;
  // A piece of equipment (slot 6) goes on; a plain item does nothing.
  menu.BagCellClick(1001, 1, 0, CellOf(bag, 1, 1001));
  menu.BagCellClick(1002, 1, 0, CellOf(bag, 1, 1002));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A4 0A EA 03 01 00 00 06"});
  EXPECT_EQ(children.Containers[0][0].Mark, 18);
  EXPECT_EQ(menu.EquipTab, 1);
  // Within 500 ms nothing more goes out; at 500 ms the box click takes it off.
  qm_NowTime += 499;
  menu.SlotCellClick(4, 1002, 1, 0);
  EXPECT_EQ(sent.size(), 1u);
  qm_NowTime += 1;
  menu.SlotCellClick(4, 1002, 1, 0);
  EXPECT_EQ(SentHex().back(), "A4 0B EA 03 01 00 00 06");
  // A second child care window is not opened.
  EXPECT_EQ(TDrel_ChildMenu::Open(1), nullptr);
}

TEST_F(ChildMenuTest, ACostumeItemOpensTheCostumeListForTheChild) {
  children.PutItem(58014, 1, 9);
  TDrel_ChildMenu& menu = Open(3);
  menu.BagCellClick(58014, 1, 9, CellOf(*menu.SourceGrid, 1, 58014));
  ASSERT_NE(PetsView().CutBBInfoForm(), nullptr);
  EXPECT_EQ(PetsView().CutBBInfoForm()->Kind, 3);
  EXPECT_EQ(PetsView().CutBBInfoForm()->Target, TPelk_CutBBInfoForm::kChildTarget);
  EXPECT_TRUE(sent.empty());
  PetsView().FreeCutBBInfoForm();
  Tick();
  EXPECT_NE(TDrel_ChildMenu::Open(1), nullptr) << "the care window was closed";
}

// Item 58011 pressed in the child's bag goes to the server as the child's
// item choice and is used up there: the pressed entry leaves the child's
// bag, another entry of the item stays, and nothing is added.
TEST_F(ChildMenuTest, TheChildsItemChoiceUsesUpThePressedItem) {
  children.PutItem(58011, 2, 0);
  children.PutItem(58011, 5, 0);
  TDrel_ChildMenu& menu = Open(3);
  TDrel_Grid& bag = *menu.SourceGrid;
  TDrel_GridImage* pressed = nullptr;
  for (TDrel_GridImage* image : bag.Images) {
    const GridCell* cell = bag.ShownCell(bag.CellIndexOf(*image));
    if (cell && cell->ItemId == 58011 && cell->Count == 5) pressed = image;
  }
  ASSERT_NE(pressed, nullptr);
  pressed->RightMouseDown({}, pressed->Left + 1, pressed->Top + 1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 B0 01 00"});
  std::vector<uint16_t> left;
  for (const auto& container : children.Containers)
    for (const ChildItemEntry& e : container)
      if (e.ItemId == 58011) left.push_back(e.Value);
  EXPECT_EQ(left, std::vector<uint16_t>{2});
  Tick();
  EXPECT_EQ(ChildrenView().CareWindow(), nullptr) << "the care window was closed";
}

TEST_F(ChildMenuTest, UnequipChecksTheChildsLoadAndPlaces) {
  struct Case {
    const char* name;
    int fill;         // items 1001 (weight 3) in the child's bag
    const char* note;
  } cases[] = {{"room", 1, ""}, {"load", 17, "负重不足"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    children.ClearItems();
    sent.clear();
    for (int i = 0; i < c.fill; ++i) children.PutItem(1001, 1, 0);
    TDrel_ChildMenu& menu = Open(3);
    menu.SlotCellClick(4, 1002, 1, 0);
    EXPECT_EQ(sent.size(), std::string(c.note).empty() ? 1u : 0u);
    if (!std::string(c.note).empty()) {
      EXPECT_EQ(LastNote(), c.note);
    }
    menu.CloseClick();
    Tick();
  }
}

TEST_F(ChildMenuTest, AnswersMoveItemsBetweenBagAndBoxes) {
  children.PutItem(1003, 1, 0);
  children.PutItem(1002, 1, 0);
  TDrel_ChildMenu& menu = Open(3);
  TDrel_Grid& bag = *menu.SourceGrid;
  menu.BagCellClick(1003, 1, 0, CellOf(bag, 1, 1003));
  // Slot 5 has no box of its own: it lands in the box of slot 6.
  menu.EquipDone(1003, 1, 0, 4);
  EXPECT_EQ(menu.SlotGrids[4]->Cells[0][0].ItemId, 1003);
  EXPECT_EQ(CountIn(bag, 1003), 0);
  // The next item for that box sends the old one back into the bag.
  qm_NowTime += 500;
  menu.BagCellClick(1002, 1, 0, CellOf(bag, 1, 1002));
  menu.EquipDone(1002, 1, 0, 5);
  EXPECT_EQ(menu.SlotGrids[4]->Cells[0][0].ItemId, 1002);
  EXPECT_EQ(CountIn(bag, 1003), 1);
  EXPECT_EQ(CountIn(bag, 1002), 0);
  menu.UnequipDone(1002, 1, 0, 5);
  EXPECT_EQ(menu.SlotGrids[4]->Cells[0][0].ItemId, 0);
  EXPECT_EQ(CountIn(bag, 1002), 1);
}

TEST_F(ChildMenuTest, SellPageSendsTheMarketAndTheSaleList) {
  struct Case {
    const char* name;
    std::vector<uint16_t> sold;
    std::vector<std::string> sent;
  } cases[] = {
      {"two items", {1001, 1002}, {"A4 0F DB 02 02 E9 03 01 00 00 EA 03 01 00 00"}},
      // An empty list sends nothing but still sends the child to the market.
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    children.ClearItems();
    children.RouteKeys = {};
    children.ChildHomeMap = 9804;  // the children's town 9804 counts as 7000
    children.PutItem(1001, 1, 0);
    children.PutItem(1002, 1, 0);
    TDrel_ChildMenu& menu = Open(4);
    for (uint16_t id : c.sold) menu.SellSourceClick(id, 1, 0, CellOf(*menu.SourceGrid, 1, id));
    menu.SellClick();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(children.RouteKeys, (std::array<uint16_t, 3>{731, 811, 861}));
    EXPECT_EQ(ChildrenView().CareWindow(), nullptr);
    for (uint16_t id : c.sold) EXPECT_EQ(children.Containers[0][id == 1001 ? 0 : 1].Mark, 16);
    Tick();
  }
}

TEST_F(ChildMenuTest, SellStagingMovesCellsBothWays) {
  children.PutItem(1001, 1, 0);
  TDrel_ChildMenu& menu = Open(4);
  menu.SellSourceClick(1001, 1, 0, CellOf(*menu.SourceGrid, 1, 1001));
  EXPECT_EQ(CountIn(*menu.StagedGrid, 1001), 1);
  EXPECT_EQ(CountIn(*menu.SourceGrid, 1001), 0);
  menu.SellCancelClick();
  EXPECT_EQ(CountIn(*menu.StagedGrid, 1001), 0);
  EXPECT_EQ(CountIn(*menu.SourceGrid, 1001), 1);
}

// The sale list's bar moves the list's rows: the items staged past its
// first eight cells are shown and clicked back.
TEST_F(ChildMenuTest, TheSaleListsBarScrollsToTheItemsPastItsFirstCells) {
  for (int i = 0; i < 8; ++i) children.PutItem(1001, 1, 0);
  children.PutItem(1002, 1, 0);
  children.PutItem(1003, 1, 0);
  TDrel_ChildMenu& menu = Open(4);
  for (int i = 0; i < 8; ++i) menu.SellSourceClick(1001, 1, 0, CellOf(*menu.SourceGrid, 1, 1001));
  for (uint16_t id : {1002, 1003}) menu.SellSourceClick(id, 1, 0, CellOf(*menu.SourceGrid, 1, id));
  TDrel_Grid& staged = *menu.StagedGrid;
  ASSERT_NE(staged.ScrollBar, nullptr);
  EXPECT_EQ(staged.ScrollBar->Thumb->MaxPos, 240);
  for (int i = 0; i < 4; ++i) staged.ScrollBar->DownButton->OnMouseDown();
  menu.Paint();
  staged.Paint();
  // The first cell now shows the ninth item: a click puts it back.
  staged.Images[0]->MouseUp(0, 0, 0);
  EXPECT_EQ(CountIn(staged, 1002), 0);
  EXPECT_EQ(CountIn(*menu.SourceGrid, 1002), 1);
  EXPECT_EQ(CountIn(staged, 1003), 1);
}

TEST_F(ChildMenuTest, StorePageAsksForAQuantityBoundByWhatIsStaged) {
  role.AddItem(1001, 1, 0, 0);
  role.AddItem(1002, 1, 0, 0);
  role.AddItem(1002, 1, 0, 0);
  role.AddItem(1002, 1, 0, 0);
  TDrel_ChildMenu& menu = Open(5);
  TDrel_Grid& own = *menu.SourceGrid;
  // A single item moves at once.
  menu.SourceCellClick(1001, 1, 0, CellOf(own, 1, 1001));
  EXPECT_EQ(CountIn(*menu.StagedGrid, 1001), 1);
  // Three of a kind: the prompt; its bound drops by what is already staged.
  menu.SourceCellClick(1002, 1, 0, CellOf(own, 1, 1002));
  EXPECT_EQ(question.Prompt, "请输入要存放於小孩身上「item1002」物品的数量(1..3)");
  menu.TransferQuantityAnswer(true, 1);
  menu.SourceCellClick(1002, 1, 0, CellOf(own, 1, 1002));
  EXPECT_EQ(question.Prompt, "请输入要存放於小孩身上「item1002」物品的数量(1..2)");
  for (int32_t n : {0, 3}) {
    menu.TransferQuantityAnswer(true, n);
    EXPECT_EQ(LastNote(), "请输入正确数量");
  }
  menu.TransferQuantityAnswer(true, 2);
  EXPECT_EQ(CountIn(*menu.StagedGrid, 1002), 3);
  menu.TransferClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{
                           "A4 08 E9 03 01 00 00 EA 03 01 00 00 EA 03 01 00 00 EA 03 01 00 00"});
  EXPECT_EQ(ChildrenView().CareWindow(), nullptr);
}

TEST_F(ChildMenuTest, StorePageRefusesWhatTheChildCannotCarry) {
  struct Case {
    const char* name;
    int carried;  // items 1001 (weight 3) the child carries
    bool bigBag;  // the child carries item 58413 (limit 350 for storing)
    const char* note;
    uint8_t bigBagByte = 200;
  } cases[] = {
      {"light", 0, false, nullptr},
      {"over 50", 17, false, "负重不足"},  // 51 + 1 is above 50
      {"big bag", 17, true, nullptr},
      {"big bag of another byte", 17, true, "负重不足", 0},  // counts only with the byte 200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    children.ClearItems();
    for (int i = 0; i < c.carried; ++i) children.PutItem(1001, 1, 0);
    if (c.bigBag) children.PutItem(58413, 1, c.bigBagByte);
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    role.AddItem(1004, 1, 0, 0);
    TDrel_ChildMenu& menu = Open(5);
    menu.SourceCellClick(1004, 1, 0, CellOf(*menu.SourceGrid, 1, 1004));
    EXPECT_EQ(CountIn(*menu.StagedGrid, 1004), c.note ? 0 : 1);
    if (c.note) {
      EXPECT_EQ(LastNote(), c.note);
    }
    menu.CloseClick();
    Tick();
  }
}

TEST_F(ChildMenuTest, TakeOutPageSendsAndKeepsTheLoadItems) {
  struct Case {
    const char* name;
    int plain;            // items 1001 (weight 3) besides the taken one
    bool smallBag;        // item 58415 is there too
    uint16_t taken;
    int32_t playerItems;  // items the player holds
    const char* note;
  } cases[] = {
      {"a plain item", 1, false, 1001, 0, nullptr},
      {"the player is full", 1, false, 1001, 300, "空间不足"},
      // The only 58413 goes only while everything weighs at most 50, or 150
      // with 58415 there.
      {"the big bag, light", 16, false, 58413, 0, nullptr},
      {"the big bag, heavy", 17, false, 58413, 0, "取出后负重将不足,请先取出其它物品"},
      {"the big bag beside the small one", 17, true, 58413, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    children.ClearItems();
    for (int i = 0; i < c.plain; ++i) children.PutItem(1001, 1, 0);
    if (c.taken == 58413) children.PutItem(58413, 1, 200);
    if (c.smallBag) children.PutItem(58415, 1, 200);
    role.ItemCounts = {c.playerItems, 0, 0, 0, 0};
    TDrel_ChildMenu& menu = Open(6);
    const uint8_t kind = c.taken == 58413 ? 200 : 0;
    const int32_t tab = c.taken == 58413 ? 3 : 1;
    menu.SourceCellClick(c.taken, 1, kind, CellOf(*menu.SourceGrid, tab, c.taken));
    if (c.note) {
      EXPECT_EQ(LastNote(), c.note);
      EXPECT_EQ(CountIn(*menu.StagedGrid, c.taken), 0);
      menu.CloseClick();
    } else {
      menu.TransferClick();
      const std::string id = c.taken == 58413 ? "2D E4" : "E9 03";
      const std::string k = c.taken == 58413 ? "C8" : "00";
      EXPECT_EQ(SentHex(), std::vector<std::string>{"A4 09 " + id + " 01 00 " + k});
    }
    Tick();
  }
}

TEST_F(ChildMenuTest, StatusPagesShowTheChildAndPageThrough) {
  children.OwnChild = nullptr;
  children.FirstParentId = 501;
  children.SecondParentId = 1234;
  children.GuardianId = 501;
  children.MotherName = "Ma";
  children.FatherName = "Pa";
  children.PutItem(58415, 1, 200);
  children.PutItem(1001, 1, 0);
  children.KeptResources[0] = 1001;
  children.KeptResources[1] = 60000;  // not in the item table: left out
  TDrel_ChildMenu& menu = Open(2);
  EXPECT_EQ(menu.GuardianText, "Ma");
  EXPECT_EQ(menu.LoadText, "4/200");
  EXPECT_EQ(menu.KeepNames, std::vector<std::string>{"item1001"});
  EXPECT_FALSE(menu.PrevButton->Visible);
  EXPECT_TRUE(menu.NextButton->Visible);
  menu.NextPageClick();
  EXPECT_TRUE(menu.PrevButton->Visible);
  EXPECT_TRUE(menu.NextButton->Visible);
  menu.NextPageClick();
  menu.NextPageClick();
  EXPECT_EQ(menu.StatusPage, 3);
  EXPECT_FALSE(menu.NextButton->Visible);
  menu.PrevPageClick();
  menu.PrevPageClick();
  EXPECT_EQ(menu.StatusPage, 1);
  EXPECT_FALSE(menu.PrevButton->Visible);
}

TEST_F(ChildMenuTest, KeptResourcesGoOutInPageOrder) {
  for (uint16_t id : {44151, 44152, 44001, 44206}) {
    gamedata::ItemDataRec& r = gamedata::ItemRecords[++gamedata::ItemCount];
    r.SetItemId(id);
    r.SetName("res" + std::to_string(id));
    gamedata::ItemIdIndex[id] = gamedata::ItemCount;
  }
  children.KeptResources[0] = 44001;
  TDrel_ChildMenu& menu = Open(7);
  EXPECT_EQ(menu.FlagCount, 1);
  EXPECT_EQ(menu.Names, (std::vector<std::string>{"res44151", "res44152"}));
  menu.ToggleFlag(1);
  EXPECT_EQ(menu.FlagCount, 2);
  menu.KeepListClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{
                           "A4 19 02", "A4 12 78 AC E1 AB 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}));
  EXPECT_EQ(children.KeptResources[0], 44152);
}

// The settings list shows as many rows as its bar does, from the bar's
// position: a press on the first row after two steps down marks the third
// entry.
TEST_F(ChildMenuTest, TheSettingsListFollowsItsBar) {
  for (uint16_t id = 2001; id <= 2015; ++id) {
    gamedata::ItemDataRec& r = gamedata::ItemRecords[++gamedata::ItemCount];
    r.SetItemId(id);
    r.SetName("pick" + std::to_string(id));
    gamedata::ItemIdIndex[id] = gamedata::ItemCount;
  }
  TDrel_ChildMenu& menu = Open(8);
  for (uint16_t id = 2001; id <= 2015; ++id) menu.ItemNameAnswer(true, "pick" + std::to_string(id));
  ASSERT_EQ(menu.Names.size(), 15u);
  ASSERT_NE(menu.ListScrollBar, nullptr);
  EXPECT_EQ(menu.ShownRows(), menu.ListScrollBar->Page);
  for (int i = 0; i < 2; ++i) menu.ListScrollBar->DownButton->OnMouseDown();
  menu.MouseDown(0, menu.Left + 60, menu.Top + 145);
  EXPECT_EQ(menu.Flags[0], (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The last step reaches the last entry; a new name starts the list again.
  for (int i = 0; i < 20; ++i) menu.ListScrollBar->DownButton->OnMouseDown();
  EXPECT_EQ(menu.ListTop() + menu.ShownRows(), 15);
  menu.ItemNameAnswer(true, "pick2001");
  EXPECT_EQ(menu.ListTop(), 0);
}

TEST_F(ChildMenuTest, PickListHoldsAtMostTenFlags) {
  for (uint16_t id = 2001; id <= 2011; ++id) {
    gamedata::ItemDataRec& r = gamedata::ItemRecords[++gamedata::ItemCount];
    r.SetItemId(id);
    r.SetName("pick" + std::to_string(id));
    gamedata::ItemIdIndex[id] = gamedata::ItemCount;
  }
  TDrel_ChildMenu& menu = Open(8);
  for (int i = 0; i < 11; ++i) menu.ItemNameAnswer(true, "pick" + std::to_string(2001 + i));
  EXPECT_EQ(menu.Names.front(), "pick2011");
  for (int32_t e = 0; e < 11; ++e) menu.ToggleFlag(e);
  EXPECT_EQ(menu.FlagCount, 10);
  EXPECT_EQ(LastNote(), "最多只能设定10项");
  menu.PickListClick();
  EXPECT_EQ(SentHex().front(), "A4 1A 02");
  EXPECT_EQ(SentHex().back().substr(0, 11), "A4 13 DB 07");
}

// The child's face byte and body byte come with its records: the status
// page shows the face's portrait and sex, and the appearance item opens the
// appearance window on the face and the body the child has now.
TEST_F(ChildMenuTest, TheChildsFaceAndBodyComeFromItsRecords) {
  canvas.names["hgd103"] = 71;
  canvas.names["hbd102"] = 72;
  WireGameInput();
  Tqm_StageCtrl stage{&sender};
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  globals.Set(qm_StageCtrl, &stage);
  std::string own(TDrel_ChildManager::kOwnChildRecordSize, '\0');
  own.replace(11, 4, PackLong(30001234));
  own.replace(28, 2, std::string{static_cast<char>(133), static_cast<char>(130)});  // body 133, face 130
  own.replace(44, 4, std::string{3} + "Kid");
  own.replace(144, 5, PackWord(40759) + PackWord(1) + std::string{1, 0});
  stage.Dispatch(0xBF, std::string(1, '\x44') + own);
  // A kid record of the own child gives a boy's face 2 and body 6.
  std::string kid(TDrel_ChildManager::kKidRecordSize, '\0');
  kid.replace(0, 6, PackLong(30001234) + std::string{6, 2});
  struct Case {
    const char* name;
    const std::string* after;  // the message that comes first, nullptr for none
    int32_t portrait;
    const char* sex;
    int32_t face, body;
  } cases[] = {{"the own child's record", nullptr, 71, "女", 130, 133}, {"a kid record after it", &kid, 72, "男", 2, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.after) stage.Dispatch(0xBF, std::string{82} + PackWord(1) + *c.after);
    canvas.calls.clear();
    // The kids menu's status button opens the care window's status page.
    ASSERT_TRUE(TDrel_KidsMenu::Open());
    PressKidsButton(1);
    ASSERT_NE(ChildrenView().CareWindow(), nullptr);
    TDrel_ChildMenu& status = *ChildrenView().CareWindow();
    EXPECT_EQ(status.SexText, c.sex);
    Frame();
    bool drawn = false;
    for (const widget_test::Call& call : canvas.Of("pic"))
      drawn |= call.index == c.portrait && call.x == status.Left + 103 && call.y == status.Top + 130;
    EXPECT_TRUE(drawn) << "the portrait is drawn";
    status.CloseClick();
    Tick();
    // Its equipment button opens the equipment page; a right press on the
    // appearance item's bag cell uses it.
    ASSERT_TRUE(TDrel_KidsMenu::Open());
    PressKidsButton(2);
    ASSERT_NE(ChildrenView().CareWindow(), nullptr);
    TDrel_ChildMenu& equip = *ChildrenView().CareWindow();
    const int32_t cell = CellOf(*equip.SourceGrid, 1, 40759);
    TDrel_GridImage* image = nullptr;
    for (TDrel_GridImage* i : equip.SourceGrid->Images)
      if (equip.SourceGrid->CellIndexOf(*i) == cell) image = i;
    ASSERT_NE(image, nullptr);
    Frame();
    const TRect r = image->ScreenRect();
    Press(r.Left + 5, r.Top + 5, platform::mbRight);
    ASSERT_NE(PetsView().ZorFaceOffForm(), nullptr);
    EXPECT_EQ(PetsView().ZorFaceOffForm()->First, c.face);
    EXPECT_EQ(PetsView().ZorFaceOffForm()->Second, c.body);
    Tick();
    EXPECT_EQ(ChildrenView().CareWindow(), nullptr) << "the care window was closed";
    PetsView().ZorFaceOffForm()->CancelButton->MouseDown(0, 0, 0);
    Tick();
  }
}

// The load items raise the child's limit only with the byte 200: the status
// page's load, the equipment box's load check and the store page's note of
// the load left follow the item the server puts on the child.
TEST_F(ChildMenuTest, LoadItemsRaiseTheChildsLimitOnlyWithTheirByte) {
  Tqm_StageCtrl stage{&sender};
  struct Case {
    uint16_t item;
    uint8_t byte;
    const char* load;
    const char* left;  // the store page's note, nullptr for none
  } cases[] = {
      {58413, 200, "1/300", "小孩剩余负重:299"},
      {58413, 0, "1/50", nullptr},
      {58415, 200, "1/200", "小孩剩余负重:199"},
      {58415, 7, "1/50", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " byte " + std::to_string(c.byte));
    children.ClearItems();
    children.Equipment = {};
    stage.Dispatch(0xBF, std::string{92} + PackWord(c.item) + PackWord(1) + std::string(1, static_cast<char>(c.byte)));
    TDrel_ChildMenu& status = Open(1);
    EXPECT_EQ(status.LoadText, c.load);
    status.CloseClick();
    Tick();
    // Taking off a piece of weight 50 fits only a raised limit.
    gamedata::ItemRecords[gamedata::ItemIdIndex[1002]].SetWeight(50);
    children.Equipment[5] = {1002, 1, 0};
    TDrel_ChildMenu& equip = Open(3);
    sent.clear();
    equip.SlotCellClick(4, 1002, 1, 0);
    EXPECT_EQ(sent.size(), c.left ? 1u : 0u);
    if (!c.left) {
      EXPECT_EQ(LastNote(), "负重不足");
    }
    equip.CloseClick();
    Tick();
    gamedata::ItemRecords[gamedata::ItemIdIndex[1002]].SetWeight(2);
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    role.AddItem(1001, 1, 0, 0);
    role.AddItem(1001, 1, 0, 0);
    TDrel_ChildMenu& store = Open(5);
    const size_t notes = Notes().size();
    store.SourceCellClick(1001, 1, 0, CellOf(*store.SourceGrid, 1, 1001));
    if (c.left) {
      EXPECT_EQ(LastNote(), c.left);
    } else {
      EXPECT_EQ(Notes().size(), notes);
    }
    store.CloseClick();
    Tick();
  }
}

}  // namespace childmenu_test
