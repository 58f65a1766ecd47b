/*
 * Drives the item window by pressing slots, tabs and buttons, dragging and double clicking, and
 * checks what comes of it. A test puts items into the inherited role, calls a handler on the
 * window or one of its slots, then reads the last notice, the bytes in sent, the slot states or
 * the handler's hide list. The fixture puts its own scene, ground, man manager and panel behind
 * the program's globals, so a situation is arranged by writing to these members. It is set up once
 * per test, so the loops over case tables reset the shared state themselves before they act.
 */
#include <gtest/gtest.h>

#include "battle/qo_fight.h"
#include "features/competitions/zor_showmap.h"
#include "features/items/inventory_fixture.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "gamedata/item_groups.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "support/global_guard.h"
#include "support/views/competitions_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_shortcutimage.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace inventorywindowtest {

using inventorytest::InventoryTest;

class InventoryWindowTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(GdItemManager, &ground);
    globals.Set(ManManager, &men);
    globals.Set(qm_GameSet, &gameSet);
    men.OwnMan = &own;
    panel = std::make_unique<Tqm_ControlForm>();
    panel->Visible = true;
    globals.Set(qm_ControlForm, panel.get());
    // The items view takes ownership here and form is only a borrowed pointer, so nothing in this
    // class may delete it. The panel, by contrast, belongs to the fixture.
    form = &ItemsView().PlaceInventory(std::make_unique<Tqm_ItemForm>());
    handler.AddForm(form);
    form->Open();
  }
  void TearDown() override {
    // Both calls come before the base tear-down, while form still points at the window and the
    // handler can drop what it holds of it.
    handler.RemoveForm(form);
    handler.Forget(form);
    InventoryTest::TearDown();
    // own is declared after men and so is destroyed before it; clearing the link keeps the manager
    // from pointing at a dead member.
    men.OwnMan = nullptr;
  }
  // Returns the zero-based slot in the item's own container, which relies on AddItem appending at
  // the end. The parameter order differs from AddItem: Add(1001, 7, 0, 3) means item byte 7, state
  // 0, word 3. A failed add is only recorded, so the index is still returned and is -1 for an
  // empty container.
  int Add(uint16_t id, uint8_t itemByte = 50, uint8_t state = 0, uint16_t word = 0) {
    EXPECT_TRUE(role->AddItem(id, word, itemByte, state)) << id;
    return role->UsedOf(Tqm_Role::ContainerOfItem(id)) - 1;
  }

  // A sand castle whose footprint (200 x 200) is centred on (x, y), the one
  // map object of a fresh manager.
  void SandCastleAt(int32_t x, int32_t y) {
    TDrel_ItemNpcManager& spots = SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>());
    const int32_t slot = spots.AddItemNpc(9, TDrel_ItemNpc::kSandCastle, x, y, 0, 0);
    // Guards the two lookups below against a negative slot. A fatal assertion leaves only this
    // helper, so the calling test goes on without a placed castle.
    ASSERT_GE(slot, 0);
    spots.Items(slot)->Left = x - 65;
    spots.Items(slot)->Top = y - 65;
  }

  Tqm_SceneCtrl scene;
  Tqm_GdItemManager ground;
  Tqm_ManManager men;
  Tqm_Man own;
  Tqm_GameSet gameSet;
  std::unique_ptr<Tqm_ControlForm> panel;
  Tqm_ItemForm* form = nullptr;
};

// A null target stands for a release over the map rather than over a widget. Besides the single
// refusals, the rows that break two rules at once fix their order: the carriage notice wins over
// the ship's, and full ground wins over the sand castle.
TEST_F(InventoryWindowTest, AnItemReleasedOverTheMapIsDroppedUnlessARuleRefuses) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string note;
    bool dropped;
  } cases[] = {
      {"free", [] {}, "", true},
      {"jail", [&] { panel->Hooks.IsJailScene = [](uint16_t map) { return map == 77; }; own.MapNo = 77; },
       "被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作", false},
      {"jail hook, other map", [&] { panel->Hooks.IsJailScene = [](uint16_t map) { return map == 77; }; }, "", true},
      {"carriage", [&] { role->FCarriageId = 5; }, "为维护公共卫生，请勿乱丢东西", false},
      {"ship", [&] { own.AboardShip = 1; }, "为维护公共卫生，请勿在船上乱丢东西", false},
      {"carriage before ship", [&] { role->FCarriageId = 5; own.AboardShip = 1; }, "为维护公共卫生，请勿乱丢东西", false},
      {"ground full", [&] { scene.SceneKind = 1; scene.MapId = 1101; for (uint16_t i = 0; i < 79; ++i) ground.AddFromServer(1, 1001, 0, i, 1, 1); },
       "地上物太多，暂时无法丢弃", false},
      {"on a sand castle", [&] { SandCastleAt(own.X, own.Y); }, "请留口饭给别人吧", false},
      {"beside a sand castle", [&] { SandCastleAt(own.X + 101, own.Y); }, "", true},
      {"ground full before a sand castle", [&] {
         SandCastleAt(own.X, own.Y);
         scene.SceneKind = 1;
         for (uint16_t i = 0; i < 79; ++i) ground.AddFromServer(1, 1001, 0, i, 1, 1);
       }, "地上物太多，暂时无法丢弃", false},
  };
  // The lambdas in the table capture by reference and read the position when they run, so setting
  // it after the table is enough. With X at 500, the castle centred on 601 spans 501 to 701 and
  // the character stands just outside it.
  own.X = 500;
  own.Y = 400;
  for (const Case& c : cases) {
    *role = Tqm_Role();
    // Undoes what the previous row arranged. Without this, map 77 from the jail row would still be
    // set in the next jail row, which has the same hook and expects the drop to go through.
    panel->Hooks.IsJailScene = nullptr;
    own.MapNo = 1;
    own.AboardShip = 0;
    scene.SceneKind = 0;
    scene.MapId = 1;
    ground.Clear();
    SkillsView().FreeItemNpcManager();  // the last case's sand castle
    notes.Notices.clear();
    sent.clear();
    const int slot = Add(1001);
    c.arrange();
    form->ItemEndDrag(form->ItemSlots[static_cast<size_t>(slot)], nullptr);
    EXPECT_EQ(LastNote(), c.note) << c.what;
    // The mask drops the top bit, so 19 counts as dropped with or without it (0x13 or 0x93). A
    // refusal must leave the slot out of this state and, by the next check, send nothing.
    EXPECT_EQ((role->Slot(1, slot).State & 0x7F) == 19, c.dropped) << c.what;
    EXPECT_EQ(sent.empty(), !c.dropped) << c.what;
  }
}

TEST_F(InventoryWindowTest, AnItemDraggedOntoTheQuickUseBarTakesThatEntryWhenItMayGoThere) {
  Tqm_ShortCutImage bar(nullptr);
  // The bar widget's Index picks the entry that is filled, so this release must land in
  // Shortcuts[3].
  bar.Index = 3;
  const int pill = Add(18001);
  // The slots of the window show one container at a time. The pill lies in container 3, so its tab
  // has to be open before ItemSlots[pill] means that item.
  form->Tabs[3]->MouseDown(0, 0, 0);
  form->ItemEndDrag(form->ItemSlots[static_cast<size_t>(pill)], &bar);
  EXPECT_EQ(role->Shortcuts[3].ItemId, 18001);
  // A kind the bar refuses stays off it, with the line.
  form->Tabs[1]->MouseDown(0, 0, 0);
  const int other = Add(1001);
  // Changed only after the item is stored and its tab is open, because PageOfKind files kind 44
  // under page 3 and not under page 1, where this test needs it.
  Record(1001).SetKind(44);
  form->ItemEndDrag(form->ItemSlots[static_cast<size_t>(other)], &bar);
  EXPECT_EQ(role->Shortcuts[3].ItemId, 18001);
  EXPECT_EQ(LastNote(), "此物品不能放置快捷列上");
}

TEST_F(InventoryWindowTest, CtrlAndALeftPressPutsTheItemsLinkIntoTheChatLine) {
  Record(13001).SetKind(7);
  struct Case {
    uint16_t id, word;
    uint8_t itemByte;
    bool attached;
  } cases[] = {
      {1001, 0x1234, 9, true}, {13001, 0, 50, true}, {15903, 0, 1, false}, {37188, 0, 1, false}, {37309, 0, 1, false},
  };
  for (const Case& c : cases) {
    panel->ChatEdit->Text.clear();
    panel->ChatEdit->CanAttach = 1;
    notes.Notices.clear();
    EXPECT_EQ(AttachItemLink(c.id, c.word, c.itemByte), c.attached) << c.id;
    if (c.attached) {
      // The link is a zero byte, the id, the word and the item byte, the two-byte values with the
      // low byte first: id 1001 with word 0x1234 and byte 9 gives 00 E9 03 34 12 09. The brace
      // list is needed because a string built from a C literal would end at the leading zero.
      const std::string link{'\0', static_cast<char>(c.id & 0xFF), static_cast<char>(c.id >> 8),
                             static_cast<char>(c.word & 0xFF), static_cast<char>(c.word >> 8),
                             static_cast<char>(c.itemByte)};
      EXPECT_NE(panel->ChatEdit->Text.find(link), std::string::npos) << c.id;
      EXPECT_EQ(LastNote(), "") << c.id;
    } else {
      EXPECT_EQ(panel->ChatEdit->Text, "") << c.id;
      EXPECT_EQ(LastNote(), "此类物品无法使用此功能") << c.id;
    }
  }
  // A chat line that takes no more links takes none, without a line.
  panel->ChatEdit->Text.clear();
  panel->ChatEdit->CanAttach = 0;
  EXPECT_FALSE(AttachItemLink(1001, 0, 0));
  EXPECT_EQ(panel->ChatEdit->Text, "");
  // Through the slot: only with Ctrl held.
  panel->ChatEdit->CanAttach = 1;
  Add(1001, 7, 0, 3);
  Frame();
  // The plain press comes first, while the chat line is still empty; after the Ctrl press the line
  // holds a link and could no longer show that a plain press adds nothing.
  form->ItemSlots[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(panel->ChatEdit->Text, "");
  form->ItemSlots[0]->MouseDown(platform::ssCtrl, 0, 0);
  EXPECT_NE(panel->ChatEdit->Text, "");
}

// A ring of the pair pressed in the grid: one not yet given starts the
// gift pick, any other asks for its summons; where the role may not use it
// (outside the towns' maps, in a carriage) nothing more happens. The window
// closes in every case.
TEST_F(InventoryWindowTest, ARingOfThePairPressedInTheGridGivesOrSummons) {
  Tqm_Cursor cursor;
  Tqm_CommandForm commands;
  globals.Set(qm_Cursor, &cursor);
  globals.Set(qm_CommandForm, &commands);
  // The ring borrows the record of item 1001: the record takes the ring's id, and the index entry
  // of 23045 is pointed at the same record, so a lookup by either id ends there.
  Record(1001).SetItemId(23045);
  gamedata::ItemIdIndex[23045] = gamedata::ItemIdIndex[1001];
  // Word 0 together with byte 200 marks a ring not yet given; word 0 with byte 7 already counts as
  // given. A summons carries id, word and byte, low byte first: 23045 is 0x5A05, so word 0x0203
  // and byte 1 end the request with 05 5a 03 02 01. Pointer 101 is the gift pick.
  struct Case {
    const char* what;
    uint16_t word;
    uint8_t itemByte;
    uint16_t map;
    uint32_t carriage;
    const char* note;
    const char* request;
    int32_t cursorShown;
  } cases[] = {
      {"not yet given", 0, 200, 1000, 0, "请选择要赠与的对象", "", 101},
      {"given", 0x0203, 1, 17108, 0, "要求召唤询问讯息已送出", "9b 35 05 5a 03 02 01", 0},
      {"word 0 and another byte", 0, 7, 6461, 0, "要求召唤询问讯息已送出", "9b 35 05 5a 00 00 07", 0},
      {"a field outside the towns", 0x0203, 1, 1101, 0, "此场景无法使用此物品", "", 0},
      {"next to a town's map", 0, 200, 1307, 0, "此场景无法使用此物品", "", 0},
      {"in a carriage", 0, 200, 1000, 3, "坐马车时无法使用此物品", "", 0},
  };
  for (const Case& c : cases) {
    *role = Tqm_Role();
    scene.MapId = c.map;
    role->FCarriageId = c.carriage;
    cursor.Reset();
    cursor.UseItemId = 0;
    // The previous row left the window on the hide list. If it stayed there, the last check of
    // this row would pass without the press doing anything.
    handler.RemoveHideForm(form);
    notes.Notices.clear();
    sent.clear();
    Add(23045, c.itemByte, 0, c.word);
    form->ItemSlots[0]->MouseDown(0, 0, 0);
    EXPECT_EQ(LastNote(), c.note) << c.what;
    // An empty request in the table means nothing was sent; the test for it also keeps back() from
    // being called on an empty list.
    EXPECT_EQ(sent.empty() ? "" : Hex(sent.back()), c.request) << c.what;
    EXPECT_EQ(cursor.CurrentCursor, c.cursorShown) << c.what;
    EXPECT_EQ(cursor.PickMode, c.cursorShown == 101 ? 1 : 0) << c.what;
    if (c.cursorShown == 101) { EXPECT_EQ(cursor.UseItemId, 23045) << c.what; }
    EXPECT_TRUE((handler.HideList.IndexOf(form) >= 0)) << c.what;
  }
}

// In a battle the ring pressed in the grid still summons for one outside a
// group; a group's leader is refused as its member is at any time.
TEST_F(InventoryWindowTest, InABattleOnlyAGroupsLeaderAndMemberAreRefusedTheRing) {
  Record(1001).SetItemId(23045);
  gamedata::ItemIdIndex[23045] = gamedata::ItemIdIndex[1001];
  // The guard is given the global before the plain assignment below, so it sees the value from
  // before this test and not the local fight.
  globals.Keep(QoFight);
  TQo_Fight fight;
  QoFight = &fight;
  struct Case {
    const char* what;
    int32_t group;
    uint8_t leader;
    const char* note;
    const char* request;
  } cases[] = {
      {"outside a group", 0, 0, "要求召唤询问讯息已送出", "9b 35 05 5a 03 02 01"},
      {"the group's leader", 7, 1, "战斗中无法使用此物品", ""},
      {"a member", 7, 0, "队员无法使用此物品", ""},
  };
  for (const Case& c : cases) {
    *role = Tqm_Role();
    // Map 1000 is one where the ring may be used, so a refusal in this table comes from the group
    // rules and not from the map.
    scene.MapId = 1000;
    own.Group = c.group;
    own.GroupLeader = c.leader;
    notes.Notices.clear();
    sent.clear();
    Add(23045, 1, 0, 0x0203);
    form->ItemSlots[0]->MouseDown(0, 0, 0);
    EXPECT_EQ(LastNote(), c.note) << c.what;
    EXPECT_EQ(sent.empty() ? "" : Hex(sent.back()), c.request) << c.what;
  }
  own.Group = 0;
}

// A worn ring summons only once it names whom, and only in the towns' maps;
// a refusal keeps the window.
TEST_F(InventoryWindowTest, AWornRingOfThePairSummonsOnceItNamesWhom) {
  Record(1001).SetItemId(23046);
  gamedata::ItemIdIndex[23046] = gamedata::ItemIdIndex[1001];
  Tqm_EquipImage* ringSlot = nullptr;
  // The widgets number the equipment positions from 1 and role->Equip counts from 0, so the slot
  // with Value 8 shows Equip[7], which the rows fill below.
  for (Tqm_EquipImage* e : form->EquipSlots)
    if (e->Value == 8) ringSlot = e;
  ASSERT_NE(ringSlot, nullptr);
  // Word 0 alone does not mean the ring names nobody: with byte 200 it is refused, with byte 1 it
  // summons. The third row shows the byte order, 0x0405 being sent as 05 04.
  struct Case {
    uint16_t word;
    uint8_t itemByte;
    uint16_t map;
    const char* note;
    const char* request;
  } cases[] = {
      {0, 200, 1000, "尚未指定召唤对象", ""},
      {0, 1, 3303, "要求召唤询问讯息已送出", "9b 35 06 5a 00 00 01"},
      {0x0405, 0, 10704, "要求召唤询问讯息已送出", "9b 35 06 5a 05 04 00"},
      {0x0405, 0, 1101, "此场景无法使用此物品", ""},
  };
  for (const Case& c : cases) {
    scene.MapId = c.map;
    handler.RemoveHideForm(form);
    notes.Notices.clear();
    sent.clear();
    role->Equip[7] = RoleEquipRec{};
    role->Equip[7].ItemId = 23046;
    role->Equip[7].Word = c.word;
    role->Equip[7].ItemByte = c.itemByte;
    ringSlot->MouseDown(0, 0, 0);
    EXPECT_EQ(LastNote(), c.note) << int{c.itemByte};
    EXPECT_EQ(sent.empty() ? "" : Hex(sent.back()), c.request) << int{c.itemByte};
    EXPECT_EQ((handler.HideList.IndexOf(form) >= 0), !sent.empty()) << int{c.itemByte};
  }
}

TEST_F(InventoryWindowTest, TheMazeMapItemPressedInTheGridRaisesTheMapAndClosesTheWindow) {
  // The competitions state owns the map and frees it.
  Tzor_ShowMap& map = CompetitionsView().PlaceShowMap(std::make_unique<Tzor_ShowMap>());
  handler.AddForm(&map);
  Record(34001).SetItemId(41004);
  gamedata::ItemIdIndex[41004] = gamedata::ItemIdIndex[34001];
  Add(41004);
  // Item 41004 shares the record of 34001 and so lies in container 4; its tab must be open for
  // ItemSlots[0] to be the map item.
  form->Tabs[4]->MouseDown(0, 0, 0);
  form->ItemSlots[0]->MouseDown(0, 0, 0);
  EXPECT_TRUE(handler.MazeMapOpen);
  EXPECT_TRUE(map.Visible);
  EXPECT_TRUE((handler.HideList.IndexOf(form) >= 0));
  handler.RemoveForm(&map);
  handler.Forget(&map);
}

// A training step runs under the timed cursor 15; when the scene's tick
// finds its time passed, the bag goes to the hide list and the step ends.
TEST_F(InventoryWindowTest, TheBagClosesWhenTheTimedCursorsActionEnds) {
  WireGameInput();
  // Undoes the wiring when the test's scope is left, also when the fatal assertion further down
  // returns early.
  struct Unwire {
    ~Unwire() { UnwireGameInput(); }
  } unwire;
  Tqm_Cursor cursor;
  globals.Set(qm_Cursor, &cursor);
  globals.Keep(qm_NowTime);
  qm_NowTime = 100000;
  cursor.ChangeCursor(15);
  cursor.SetCustomActive(true);
  scene.WorkStart = qm_NowTime;
  scene.Working = 1;
  ASSERT_TRUE(form->Visible);
  // The clock is moved by hand. At 4900 ms after WorkStart the step still runs, and at 5100 ms it
  // has ended, so the limit lies between the two.
  qm_NowTime += 4900;
  scene.Tick();
  // Called after both ticks, so that a pending hide has taken effect before Visible is read;
  // otherwise the first check would hold even if the window had been listed too early.
  handler.ResetForms();
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(scene.Working, 1);
  qm_NowTime += 200;
  scene.Tick();
  handler.ResetForms();
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(scene.Working, 0);
  EXPECT_FALSE(cursor.CustomActive);
  EXPECT_EQ(cursor.CurrentCursor, 0);
}

TEST_F(InventoryWindowTest, ADoubleClickOpensNoActionMenuWithoutTheControlPanelOrOnACarriageOrShip) {
  // PendingId staying 0 is the sign that no menu was prepared. Word and byte are filled in before
  // the refusal, so they are no proof that a menu opened.
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"panel hidden", [&] { panel->Visible = false; }},
      {"no panel", [&] { qm_ControlForm = nullptr; }},
      {"carriage", [&] { role->FCarriageId = 3; }},
      {"ship", [&] { role->FShipId = 9; }},
  };
  Add(1001, 7, 0, 3);
  Frame();
  for (const Case& c : cases) {
    form->PendingId = 0;
    form->PendingWord = form->PendingByte = 0;
    panel->Visible = true;
    qm_ControlForm = panel.get();
    role->FCarriageId = 0;
    role->FShipId = 0;
    c.arrange();
    form->ItemSlots[0]->DblClick();
    EXPECT_EQ(form->PendingId, 0) << c.what;
    // The word and byte are kept all the same.
    EXPECT_EQ(form->PendingWord, 3) << c.what;
    EXPECT_EQ(form->PendingByte, 7) << c.what;
  }
  qm_ControlForm = panel.get();
}

TEST_F(InventoryWindowTest, TheStorageBagButtonIsRefusedOnTwoMaps) {
  Add(58276);
  for (uint16_t map : {1744, 1755, 1000}) {
    notes.Notices.clear();
    // Closes the menu of an earlier pass, so that a title found below can only come from this
    // press.
    NpcTalkView().FreeTextWindow();
    scene.MapId = map;
    form->BagButtonDown();
    EXPECT_EQ(LastNote(), map == 1000 ? "" : "特殊场景不能使用此物品") << map;
    // Elsewhere the bag's menu opens.
    EXPECT_EQ(NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown()
                  ? NpcTalkView().TextWindow()->Title()
                  : std::string(),
              map == 1000 ? "百纳袋" : "")
        << map;
  }
  NpcTalkView().FreeTextWindow();
}

// Four slots hold item 18001, one of them in state 3, so three can go on the bar. Asking for 2
// places 2 and asking for 9 places 3, while a cancelled prompt, 0 and -1 place nothing. The page
// must be back at 4 afterwards although the hook can turn it, and two loads in all mean one for
// each answer that placed something.
TEST_F(InventoryWindowTest, TheCountPromptPutsUpToTheCountOfFreeSlotsOnTheBar) {
  gameSet.ShortcutPage = 4;
  int loads = 0;
  RoleHooks.LoadShortcutPage = [&] { ++loads; };
  RoleHooks.SaveShortcutPage = [] {};
  RoleHooks.NextShortcutPage = [&] { ++gameSet.ShortcutPage; };
  struct Case {
    bool ok;
    int32_t n;
    int placed;
  } cases[] = {{true, 2, 2}, {true, 9, 3}, {false, 2, 0}, {true, 0, 0}, {true, -1, 0}};
  for (const Case& c : cases) {
    *role = Tqm_Role();
    Add(18001, 5);
    Add(18001, 5, 3);  // waiting for the server
    Add(18001, 6);
    Add(18001, 5, 4);  // busy working: the third page takes it
    Add(1001, 5);
    form->PendingId = 18001;
    form->PendingCount = 3;
    form->PlaceOnShortcutAnswer(c.ok, c.n);
    int onBar = 0;
    for (const auto& e : role->Shortcuts) onBar += e.ItemId == 18001 ? 1 : 0;
    EXPECT_EQ(onBar, c.placed) << c.ok << " " << c.n;
    EXPECT_EQ(gameSet.ShortcutPage, 4);
    EXPECT_EQ(role->Slot(3, 1).State, 3) << "a waiting slot stays off the bar";
  }
  EXPECT_EQ(loads, 2);
}

TEST_F(InventoryWindowTest, TheFirstAndSecondPagesMatchTheVariantOfAttributeItems) {
  RoleHooks.LoadShortcutPage = [] {};
  RoleHooks.SaveShortcutPage = [] {};
  // 23053 is an attribute item (group 1) of the second page.
  gamedata::ItemDataRec& r = gamedata::ItemRecords[50];
  r.SetItemId(23053);
  r.SetKind(12);
  gamedata::ItemIdIndex[23053] = 50;
  gamedata::ItemCount = 50;
  ASSERT_EQ(gamedata::ItemIdGroupA(23053), 1);
  // Only the first and last of the four slots match the pending word 7 and byte 5. The second
  // differs in the word and the third in the byte, so a count of 4 still puts just slots 0 and 3
  // into state 20.
  Add(23053, 5, 0, 7);
  Add(23053, 5, 0, 8);
  Add(23053, 6, 0, 7);
  Add(23053, 5, 0, 7);
  form->PendingId = 23053;
  form->PendingWord = 7;
  form->PendingByte = 5;
  form->PendingCount = 4;
  form->PlaceOnShortcutAnswer(true, 4);
  EXPECT_EQ(role->Slot(2, 0).State & 0x7F, 20);
  EXPECT_EQ(role->Slot(2, 1).State & 0x7F, 0);
  EXPECT_EQ(role->Slot(2, 2).State & 0x7F, 0);
  EXPECT_EQ(role->Slot(2, 3).State & 0x7F, 20);
}

// The rows sit at the edges where the page changes, for example 9 to 10, 17 to 18 and 33 to 34.
// Kinds 34 and 45 go to page 4 between neighbours on page 3 or 0, and 0 means the kind has no
// page.
TEST_F(InventoryWindowTest, PagesKeepTheirKinds) {
  struct Case {
    uint8_t kind;
    int page;
  } cases[] = {{0, 1},  {9, 1},  {10, 2}, {17, 2}, {18, 3}, {33, 3}, {34, 4}, {35, 3}, {39, 3},
               {40, 0}, {43, 0}, {44, 3}, {45, 4}, {46, 3}, {47, 3}, {48, 0}, {50, 0}, {255, 0}};
  for (const Case& c : cases) EXPECT_EQ(PageOfKind(c.kind), c.page) << int(c.kind);
}

}  // namespace inventorywindowtest
