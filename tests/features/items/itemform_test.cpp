#include <gtest/gtest.h>

#include "features/items/inventory_fixture.h"
#include "features/rewards/drel_bonus.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/input_router.h"
#include "graphics/widgets/drel_grid.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/views/items_view.h"
#include "support/views/rewards_view.h"
#include "support/views/skills_view.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_controlform.h"
#include "world/qm_gditemmanager.h"

namespace itemformtest {

using inventorytest::InventoryTest;

class ItemFormTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    form = &ItemsView().PlaceInventory(std::make_unique<Tqm_ItemForm>());
    handler.AddForm(form);
    form->Open();
  }
  void TearDown() override {
    handler.RemoveForm(form);
    handler.Forget(form);
    InventoryTest::TearDown();
  }
  // Adds an item and answers its slot in its container.
  int Add(uint16_t id, uint8_t itemByte = 50, uint8_t state = 0, uint16_t word = 0) {
    EXPECT_TRUE(role->AddItem(id, word, itemByte, state)) << id;
    return role->UsedOf(Tqm_Role::ContainerOfItem(id)) - 1;
  }
  TPoint Centre(const Tqm_GrBasic* w) const {
    const TRect r = w->ScreenRect();
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void MouseTo(const Tqm_GrBasic* w) {
    const TPoint p = Centre(w);
    handler.MouseX = p.X;
    handler.MouseY = p.Y;
  }
  // Drags grid position `position` of the current page onto the widget.
  void Drag(int position, Tqm_GrBasic* onto) {
    Tqm_ItemImage* slot = form->ItemSlots[static_cast<size_t>(position)];
    MouseTo(slot);
    Frame();
    slot->MouseDown(0, handler.MouseX, handler.MouseY);
    MouseTo(onto);
    Frame();
    slot->MouseUp(0, handler.MouseX, handler.MouseY);
  }
  Tqm_EquipImage* EquipSlot(int position) {
    for (Tqm_EquipImage* e : form->EquipSlots)
      if (e->Value == position) return e;
    return nullptr;
  }
  Tqm_ItemForm* form = nullptr;
};

TEST_F(ItemFormTest, DraggingAnItemOntoItsEquipmentSlotPutsItOnAndSendsTheRequest) {
  Add(1001);
  Add(11001, 90, 0, 7);
  qm_NowTime += 1000;
  Drag(1, EquipSlot(6));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "15 06 f9 2a 07 00 5a");
  EXPECT_EQ(role->Equip[5].ItemId, 11001);
  EXPECT_EQ(role->Equip[5].State, 18);
  EXPECT_EQ(role->Bags[0][1].ItemId, 0);
  EXPECT_EQ(role->ItemCounts[0], 1);
  // The server confirms the slot; the grid leaves the slot blank.
  role->ConfirmEquip(6, 11001, 7, 90);
  EXPECT_EQ(role->Equip[5].State, 0);
  canvas.calls.clear();
  Frame();
  bool drawnInEquipment = false;
  for (const auto& c : canvas.Of("item"))
    if (c.index == 11001) drawnInEquipment = c.x == Centre(EquipSlot(6)).X - 18;
  EXPECT_TRUE(drawnInEquipment);
}

TEST_F(ItemFormTest, EquipRefusals) {
  struct Case {
    const char* what;
    uint16_t id;
    uint16_t word;
    int onto;
    std::string note;
  } cases[] = {
      {"another slot", 11001, 0, 1, ""},
      {"a gun without bullets", 14901, 0x0003, 6, "这把枪尚未装填子弹 无法装备"},
      {"requirements", 13001, 0, 1, "条件不足，无法装备"},
  };
  Record(13001).SetU8(165, 9);  // a sex no role has
  for (const Case& c : cases) {
    role->Bags[0].fill({});
    role->UsedSlots.fill(0);
    role->ItemCounts.fill(0);
    role->ItemTotal = 0;
    notes.Notices.clear();
    sent.clear();
    Add(c.id, 50, 0, c.word);
    qm_NowTime += 1000;
    Drag(0, EquipSlot(c.onto));
    EXPECT_TRUE(sent.empty()) << c.what;
    EXPECT_EQ(LastNote(), c.note) << c.what;
    EXPECT_EQ(role->Bags[0][0].ItemId, c.id) << c.what;
  }
}

TEST_F(ItemFormTest, EquippingOverWornGearSwapsAndAWaitingSlotOrASecondTryWithin500MsDoNothing) {
  role->Equip[0] = RoleEquipRec{13002, 1, 80, 0};
  Add(13001, 90);
  qm_NowTime += 1000;
  role->EquipItem(1, 1, 0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[0]), "16 01");
  EXPECT_EQ(role->Equip[0].ItemId, 13001);
  EXPECT_EQ(role->Bags[0][0].ItemId, 13002);
  EXPECT_EQ(role->Bags[0][0].State & 0x7F, 2);
  EXPECT_EQ(role->ItemCounts[0], 1);
  // The helmet waits for the server: the next try does nothing, even later.
  sent.clear();
  role->Bags[0][0].State = 0;
  qm_NowTime += 400;
  role->EquipItem(1, 1, 0);
  qm_NowTime += 1000;
  role->EquipItem(1, 1, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role->Bags[0][0].ItemId, 13002);
  // Container 3 is not worn from.
  role->ConfirmEquip(1, 13001, 0, 90);
  qm_NowTime += 1000;
  role->EquipItem(1, 3, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemFormTest, DraggingEquipmentOntoAnEmptyGridSlotTakesItOff) {
  role->Equip[5] = RoleEquipRec{11001, 0, 90, 0};
  Add(1001);
  form->UpdateScrollRanges();
  Tqm_EquipImage* weapon = EquipSlot(6);
  auto drop = [&](int position) {
    MouseTo(weapon);
    Frame();
    weapon->MouseDown(0, handler.MouseX, handler.MouseY);
    MouseTo(form->ItemSlots[static_cast<size_t>(position)]);
    Frame();
    weapon->MouseUp(0, handler.MouseX, handler.MouseY);
  };
  drop(0);  // occupied
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role->Equip[5].ItemId, 11001);
  drop(3);  // empty
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Hex(sent[0]), "16 06");
  EXPECT_EQ(role->Equip[5].ItemId, 0);
  EXPECT_EQ(role->CountItem(11001), 1);
  role->ConfirmTakeOff(6);
  for (int i = 0; i < role->UsedOf(1); ++i)
    if (role->Bags[0][static_cast<size_t>(i)].ItemId == 11001) { EXPECT_EQ(role->Bags[0][static_cast<size_t>(i)].State, 0); }
}

TEST_F(ItemFormTest, TheDescriptionIsAskedForOnceMoreThan400MsAfterTheMouseEntered) {
  Add(1001, 120, 0, 5);
  Tqm_ItemImage* slot = form->ItemSlots[0];
  MouseTo(slot);
  Frame();  // the frame finds the slot under the mouse
  Frame();  // and the next one lets the mouse enter it
  EXPECT_EQ(slot->Hovering, 1);
  const uint32_t entered = slot->HoverSince;
  qm_NowTime = entered + 400;
  Frame();
  EXPECT_EQ(handler.Popup, nullptr);
  qm_NowTime = entered + 401;
  Frame();
  ASSERT_EQ(handler.Popup, &info);
  EXPECT_EQ(info.ItemId, 1001);
  EXPECT_EQ(info.DataWord, 5);
  EXPECT_EQ(info.DataByte, 120);
  info.ItemId = 0;
  qm_NowTime += 2000;
  Frame();
  EXPECT_EQ(info.ItemId, 0);  // not again while the mouse stays
  handler.MouseX = handler.MouseY = 0;
  Frame();
  Frame();  // leaving clears the pop-up
  EXPECT_EQ(handler.Popup, nullptr);
  MouseTo(slot);
  Frame();
  Frame();
  qm_NowTime += 401;
  Frame();
  EXPECT_EQ(info.ItemId, 1001);
}

// A cell of an item grid (the crafting, inlay or stall windows' bags) hovered
// for more than 400 ms shows the item information window with its item.
TEST_F(ItemFormTest, AGridCellHoveredFor400MsDescribesItsItem) {
  widget_test::TestForm window;
  window.SetBounds(300, 100, 200, 100);
  window.SetVisible(true);
  handler.AddForm(&window);
  auto* grid = new TDrel_Grid(&window);
  grid->Setup(1, 3, 0, 1);
  grid->PutItem(1, 1001, 6, 2, 0);
  MouseTo(grid->Images[0]);
  Frame();
  Frame();
  ASSERT_EQ(grid->Images[0]->Hovering, 1);
  const uint32_t entered = grid->Images[0]->HoverStart;
  qm_NowTime = entered + 401;
  Frame();
  ASSERT_EQ(handler.Popup, &info);
  EXPECT_EQ(info.ItemId, 1001);
  EXPECT_EQ(info.DataWord, 6);
  EXPECT_EQ(info.DataByte, 2);
  handler.RemoveForm(&window);
  handler.Forget(&window);
}

TEST_F(ItemFormTest, SlotsInUseOrEquippedStayBlankAndStartNoDrag) {
  for (uint8_t state : {0, 18, 20}) {
    role->Bags[0].fill({});
    role->UsedSlots.fill(0);
    role->ItemCounts.fill(0);
    role->ItemTotal = 0;
    Add(1001, 10, state);
    canvas.calls.clear();
    Frame();
    EXPECT_EQ(canvas.Of("item").size(), state < 16 ? 1u : 0u) << int(state);
    Tqm_ItemImage* slot = form->ItemSlots[0];
    slot->MouseDown(0, 0, 0);
    EXPECT_EQ(slot->Dragging, state < 16 ? 1 : 0) << int(state);
    slot->MouseUp(0, 0, 0);
  }
}

TEST_F(ItemFormTest, PagesAndScrollRanges) {
  for (int i = 0; i < 21; ++i) Add(1001);
  form->UpdateScrollRanges();
  EXPECT_EQ(form->LastRow[1], 4);
  EXPECT_EQ(form->LastRow[2], 0);
  EXPECT_TRUE(form->ScrollBar->Enabled);
  form->ScrollBar->SetPosition(4);
  form->ScrollChange();
  EXPECT_EQ(form->SlotIndex(0), 20);
  EXPECT_EQ(form->ItemSlots[0]->GetSlotItem().Id, 1001);
  EXPECT_EQ(form->ItemSlots[1]->GetSlotItem().Id, 0);
  // Page 2 is empty: its bar is disabled; page 1 keeps its row.
  form->Tabs[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(form->Page(), 2);
  EXPECT_EQ(form->Tabs[1]->Down, 0);
  EXPECT_EQ(form->Tabs[2]->Down, 1);
  EXPECT_FALSE(form->ScrollBar->Enabled);
  EXPECT_EQ(form->FirstRow[1], 4);
  // Fewer items pull the first row back.
  role->UsedSlots[0] = 6;
  form->UpdateScrollRanges();
  EXPECT_EQ(form->FirstRow[1], 1);
  // On maps 1750 and 1751 pages 3 and 4 fall back to page 1 at the next frame.
  Tqm_SceneCtrl scene;
  globals.Set(qm_SceneCtrl, &scene);
  for (uint16_t map : {1750, 1751, 1752}) {
    scene.MapId = map;
    form->Tabs[4]->MouseDown(0, 0, 0);
    Frame();
    EXPECT_EQ(form->Page(), map == 1752 ? 4 : 1) << map;
  }
}

// A press on the scroll bar's track above or below the thumb, across the
// track's 10 pixels from x 4 of the bar, leaves the rows where they are and
// fires nothing; an arrow steps one row.
TEST_F(ItemFormTest, APressOnTheScrollTrackLeavesTheRows) {
  for (int i = 0; i < 50; ++i) Add(1001);  // rows 0..9
  form->UpdateScrollRanges();
  ASSERT_EQ(form->LastRow[1], 9);
  const TRect bar = form->ScrollBar->ScreenRect();
  int changes = 0;
  const TSimpleEvent change = form->ScrollBar->OnChange;
  form->ScrollBar->OnChange = [&] {
    ++changes;
    change();
  };
  // The presses come through the window manager, as in the game.
  globals.Keep(qm_InputRouting, qm_InputRouter);
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  WireGameInput();
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  const auto press = [&](int32_t dy, int32_t dx = 10) {
    const int32_t x = bar.Left + dx, y = bar.Top + dy;
    handler.SetMousePos(x, y);
    Frame();
    ASSERT_EQ(handler.Hover, form->ScrollBar);
    handler.MouseDown(platform::mbLeft, 0, x, y);
    handler.MouseUp(platform::mbLeft, 0, x, y);
  };
  for (int i = 0; i < 4; ++i) press(bar.Bottom - bar.Top - 10);  // the down arrow
  ASSERT_EQ(form->FirstRow[1], 4);
  ASSERT_EQ(changes, 4);
  // Row 4 of 9 puts the thumb 40 pixels down the track (y 68..88 of the bar).
  ASSERT_EQ(form->ScrollBar->ThumbPos, 40);
  for (const int32_t dx : {4, 10, 13})  // the track's first, middle and last columns
    for (const int32_t dy : {30, 67, 88, 120}) {  // above, then below the thumb
      press(dy, dx);
      EXPECT_EQ(form->FirstRow[1], 4) << dx << "," << dy;
      EXPECT_EQ(form->ScrollBar->ThumbPos, 40) << dx << "," << dy;
      EXPECT_EQ(changes, 4) << dx << "," << dy;
    }
  EXPECT_EQ(form->SlotIndex(0), 20);
  press(10);  // the up arrow
  EXPECT_EQ(form->FirstRow[1], 3);
  EXPECT_EQ(form->SlotIndex(0), 15);
}

TEST_F(ItemFormTest, GroundRoomForDroppedItems) {
  Tqm_SceneCtrl scene;
  Tqm_GdItemManager ground;
  globals.Set(qm_SceneCtrl, &scene);
  globals.Set(GdItemManager, &ground);
  struct Case {
    uint8_t kind;
    uint16_t map;
    int32_t n;
    bool room;
  } cases[] = {
      {0, 8000, 699, true}, {0, 8000, 700, false}, {1, 1100, 359, true}, {1, 1100, 360, false},
      {1, 1101, 79, true},  {1, 1101, 80, false},  {2, 1101, 100000, true},
  };
  for (const Case& c : cases) {
    scene.SceneKind = c.kind;
    scene.MapId = c.map;
    EXPECT_EQ(form->CanDropMore(c.n), c.room) << int(c.kind) << " " << c.map << " " << c.n;
  }
}

TEST_F(ItemFormTest, WhatMayGoOnTheQuickUseBar) {
  Record(1001).SetKind(44);
  struct Case {
    uint16_t id;
    bool allowed;
    std::string note;
  } cases[] = {
      {1001, false, "此物品不能放置快捷列上"}, {23045, false, ""}, {28290, false, "此物品不能放置快捷列上"},
      {37368, false, "此物品不能放置快捷列上"}, {11001, true, ""}, {4242, true, ""},
  };
  for (const Case& c : cases) {
    notes.Notices.clear();
    EXPECT_EQ(CanPutOnShortcutBar(c.id), c.allowed) << c.id;
    EXPECT_EQ(LastNote(), c.note) << c.id;
  }
  // The last double-clicked item decides.
  Add(11001);
  form->CellDblClick(0);
  EXPECT_EQ(form->ChosenItemId, 11001);
  EXPECT_TRUE(form->ShortcutChosenItem());
  // The cell reads its page's container at the page's first row: cell 7 of
  // page 2 scrolled by three rows is slot 22.
  role->Bags[1][22].ItemId = 28290;
  role->UsedSlots[1] = 23;
  form->Value = 2;
  form->FirstRow[2] = 3;
  form->CellDblClick(7);
  EXPECT_EQ(form->ChosenItemId, 28290);
  notes.Notices.clear();
  EXPECT_FALSE(form->ShortcutChosenItem());
  EXPECT_EQ(LastNote(), "此物品不能放置快捷列上");
}

TEST_F(ItemFormTest, ADoubleClickKeepsThePendingItemAndItsMenuText) {
  Tqm_ControlForm panel;
  panel.Visible = true;
  test_support::ScopedGlobal guard(qm_ControlForm, &panel);
  Add(1001, 7, 0, 3);
  Add(1001, 7, 0, 3);
  Add(1001, 8, 0, 3);
  Add(13104, 50);
  Frame();
  form->ItemSlots[0]->DblClick();
  // The action menu opens on the item.
  ASSERT_NE(RewardsView().BonusPopup(), nullptr);
  EXPECT_EQ(RewardsView().BonusPopup()->Mode, 4);
  EXPECT_EQ(RewardsView().BonusPopup()->CountText, "3");
  RewardsView().FreeBonusPopup();
  EXPECT_EQ(form->PendingId, 1001);
  EXPECT_EQ(form->PendingWord, 3);
  EXPECT_EQ(form->PendingByte, 7);
  EXPECT_EQ(form->PendingPage, 1);
  EXPECT_EQ(form->PendingCount, 3);
  EXPECT_EQ(form->ChosenItemId, 1001);
  EXPECT_EQ(form->PendingText, "item1001#@#(1..3)");
  // Ancient gear offers one whatever the number carried.
  Record(13104).SetKind(7);
  Record(13104).SetName(std::string(30, 'a') + std::string(20, '\xB5'));  // 30 letters, 10 characters
  form->ItemSlots[3]->DblClick();
  EXPECT_EQ(form->PendingCount, 1);
  EXPECT_EQ(form->PendingText, std::string(30, 'a') + std::string(20, '\xB5') + "#@#(1..1)");
  RewardsView().FreeBonusPopup();
}

TEST_F(ItemFormTest, TheBeltRowAndTheStorageBagButtonFollowTheItemsCarried) {
  EXPECT_EQ(form->Layout, 2);
  EXPECT_EQ(form->Tabs[1]->Top, 139);
  Frame();
  EXPECT_EQ(form->BeltSlots[0]->Width, 0);
  EXPECT_FALSE(form->BagButton->Visible);
}

TEST_F(ItemFormTest, TheSheetShowsTheElementValuesWhereItsLayoutPutsThem) {
  TPelk_HighLevelSkill skills;
  SkillsView().SetHighLevelSkill(&skills);
  skills.ElementValues = {11, 12, 13, 14, 15, 16, 0, 0};
  const struct {
    uint8_t layout;
    bool bagButton;
    int32_t sunAttackX, sunAttackY;
  } cases[] = {{1, true, 82, 75}, {2, true, 82, 82}, {2, false, 82, 338}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.layout} << " " << c.bagButton);
    form->Layout = c.layout;
    form->BagButton->Visible = c.bagButton;
    canvas.calls.clear();
    form->Paint();
    bool found = false;
    for (const auto& t : canvas.Of("text"))
      if (t.text.find("11") != std::string::npos && t.textColor == 0x001F) {
        found = true;
        EXPECT_EQ(t.x, form->Left + c.sunAttackX);
        EXPECT_EQ(t.y, form->Top + c.sunAttackY);
      }
    EXPECT_TRUE(found);
  }
}

// Opening the bag packs it: a tool on the quick-use bar that moves up into
// a gap takes its bar entries along, the saved page's and, that page being
// the current one, the live one, so that the bar still shows the tool.
TEST_F(ItemFormTest, PackingTheBagTakesTheBarEntriesOfAMovedToolAlong) {
  constexpr uint16_t kAxe = 45010;
  test_support::SavedGlobals saved;
  saved.Keep(gamedata::ItemCount, gamedata::ItemIdIndex[kAxe]);
  const auto at = static_cast<uint16_t>(gamedata::ItemCount + 1);
  gamedata::ItemDataRec& axe = gamedata::ItemRecords[at];
  axe.SetItemId(kAxe);
  axe.SetKind(35);
  axe.SetName("axe");
  gamedata::ItemIdIndex[kAxe] = at;
  gamedata::ItemCount = at;
  Tqm_GameSet gameset;
  saved.Set(qm_GameSet, &gameset);
  gameset.ShortcutPage = 1;
  Add(18001);
  ASSERT_EQ(Add(kAxe), 1);
  role->SetShortcutEntry(0, 3, 1);
  ASSERT_EQ(role->Shortcuts[0].Slot, 1);
  gameset.ShortcutPages[0] = role->Shortcuts;  // as a page change keeps it
  ASSERT_TRUE(role->RemoveItem(18001, 0, 50, 0));
  form->Open();
  ASSERT_EQ(role->Bags[2][0].ItemId, kAxe);
  EXPECT_EQ(role->UsedOf(3), 1);
  EXPECT_EQ(gameset.ShortcutPages[0][0].Slot, 0);
  EXPECT_EQ(role->Shortcuts[0].Slot, 0);
  role->Shortcuts[0].ItemId = 0;
  role->RefreshShortcut(0);
  EXPECT_EQ(role->Shortcuts[0].ItemId, kAxe);
  saved.Restore();
}

}  // namespace itemformtest
