// The item window of the headquarters donation, the poison pairing, the
// medicine box and the sect storage: placing, giving back, the donation
// sums, the quantity prompts, the confirm's one-second gate and the
// requests of each mode.
#include <tuple>

#include "base/qm_bytes.h"
#include "features/items/drel_itemform.h"
#include "gamedata/item_table.h"
#include "graphics/input_router.h"
#include "graphics/widgets/qm_scroll.h"
#include "org_fixture.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/views/items_view.h"
#include "support/views/org_view.h"
#include "ui/input/qm_inputrouter.h"

namespace hq_items_test {

using org_test::Bytes;

struct TestItem {
  uint16_t id;
  const char* name;
  uint8_t classByte;    // offset 132
  uint16_t level;       // offset 170
  uint8_t restriction;  // offset 176
};

constexpr TestItem kItems[] = {
    {44151, "松木", 0, 0, 0}, {44002, "青石", 0, 0, 9},    {44003, "花岗石", 0, 0, 5}, {40805, "当归", 0, 0, 0},
    {44213, "川芎", 0, 0, 0}, {11001, "蛇胆", 1, 0, 0},    {31001, "毒针", 2, 0, 0},   {46001, "毒粉", 0, 10, 0},
    {46002, "奇毒", 0, 30, 0}, {43001, "毒囊", 0, 5, 0},
};

std::string Rec(uint16_t id, uint16_t word, uint8_t match) { return PackWord(id) + PackWord(word) + Bytes({match}); }

class HqItems : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    savedCount = gamedata::ItemCount;
    uint16_t position = static_cast<uint16_t>(gamedata::ItemCount);
    for (const TestItem& t : kItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetName(t.name);
      r.SetU8(132, t.classByte);
      r.SetU16(170, t.level);
      r.SetU8(176, t.restriction);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    role.FSecondSkills[8].Level = 20;
  }
  void TearDown() override {
    for (const TestItem& t : kItems) gamedata::ItemIdIndex[t.id] = 0;
    for (uint32_t i = savedCount + 1; i <= gamedata::ItemCount; ++i) gamedata::ItemRecords[i] = {};
    gamedata::ItemCount = savedCount;
    OrgTest::TearDown();
  }
  // Fills a container with the items, slot for slot.
  void Fill(int container, const std::vector<RoleItemRec>& items) {
    for (size_t i = 0; i < items.size(); ++i) role.Bags[static_cast<size_t>(container - 1)][i] = items[i];
    role.UsedSlots[static_cast<size_t>(container - 1)] = static_cast<int32_t>(items.size());
  }
  TDrel_ItemForm& Open(uint8_t mode, const std::string& payload = "") {
    OpenItemForm(mode, payload);
    EXPECT_NE(ItemsView().ItemWindow(), nullptr);
    return *ItemsView().ItemWindow();
  }
  TDrel_ItemImage& Cell(int index) { return *ItemsView().ItemWindow()->Cells[static_cast<size_t>(index)]; }
  // A release on a grid cell without a drag.
  void Release(int index) { Cell(index).MouseUp(0, 0, 0); }
  static RoleItemRec Item(uint16_t id, uint16_t word = 0, uint8_t match = 0, uint8_t state = 0) {
    return RoleItemRec{id, word, match, 1, state, 0};
  }
  uint32_t savedCount = 0;
};

TEST_F(HqItems, DonatingFollowsTheMaterialSumsAndGivingBackLowersThem) {
  Fill(4, {Item(44151, 1), Item(44151, 1), Item(44151, 1), Item(40805), Item(44002), Item(44008)});
  TDrel_ItemForm& w = Open(1, PackLong(500) + PackLong(600) + Bytes({1, 2}));
  EXPECT_EQ(w.Stocks, (std::array<uint64_t, 4>{500, 600, 0, 0}));
  for (int i = 0; i < 3; ++i) Release(i);
  EXPECT_EQ(w.Sums[0], 180);
  EXPECT_EQ(w.Slot(0, 2)->HeldId, 44151);
  // A released slot gives its item back.
  w.Slot(0, 1)->MouseUp(0, 0, 0);
  EXPECT_EQ(w.Sums[0], 120);
  EXPECT_EQ(w.List(4).Entries[0].Flag, 1);  // the first equal placed entry
  // Not donatable, or barred from placing: refused, the slot stays empty.
  Release(3);
  Release(4);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"此物品不能捐", "此物品不能捐"}));
  EXPECT_FALSE(w.Slot(0, 1)->Holds());
  // Steel 44008 is worth 60; the next free slot is the one given back.
  Release(5);
  EXPECT_EQ(w.Slot(0, 1)->HeldId, 44008);
  EXPECT_EQ(w.Sums[2], 60);
  // The cancel button gives everything back.
  w.CancelClick();
  EXPECT_EQ(w.Sums, (std::array<int64_t, 4>{0, 0, 0, 0}));
  // A further stock message only updates the stocks.
  OpenItemForm(1, PackLong(7));
  EXPECT_EQ(&w, ItemsView().ItemWindow());
  w.UpdateStocks(PackLong(7));
  EXPECT_EQ(w.Stocks[0], 7u);
}

TEST_F(HqItems, ADropOnAHeldSlotGivesItsItemBackAndTheNextReleaseFillsIt) {
  Fill(4, {Item(44151, 1), Item(44008)});
  TDrel_ItemForm& w = Open(1);
  Release(0);
  ASSERT_EQ(w.Slot(0, 0)->HeldId, 44151);
  w.ItemDropped(w.Slot(0, 0));
  EXPECT_FALSE(w.Slot(0, 0)->Holds());
  EXPECT_EQ(w.Sums[0], 0);
  Release(1);
  EXPECT_EQ(w.Slot(0, 0)->HeldId, 44008);
  EXPECT_EQ(w.PendingRow, TDrel_ItemForm::kNoSlot);
}

TEST_F(HqItems, TheConfirmSendsOnceASecondOnTheFrameClock) {
  Fill(4, {Item(44151, 1, 2), Item(44151, 1, 2), Item(44001, 3)});
  TDrel_ItemForm& w = Open(1);
  Release(0);
  Release(2);
  qm_NowTime += 999;
  w.ConfirmClick();
  EXPECT_TRUE(sent.empty());
  qm_NowTime += 1;
  w.ConfirmClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Bytes({0x93, 0x02}) + Rec(44151, 1, 2) + Rec(44001, 3, 0));
  EXPECT_EQ(w.List(4).Entries[0].Flag, 4);
  EXPECT_FALSE(w.Slot(0, 0)->Holds());
  EXPECT_EQ(w.Sums[0], 60);  // the sums stay after sending
  Release(1);
  qm_NowTime += 500;
  w.ConfirmClick();
  EXPECT_EQ(sent.size(), 1u);
  qm_NowTime += 500;
  w.ConfirmClick();
  EXPECT_EQ(sent.size(), 2u);
  // With no item on a slot nothing goes out.
  qm_NowTime += 5000;
  w.ConfirmClick();
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(HqItems, TheDonationPromptTakesOneToTwoHundredFiftyFive) {
  Fill(4, {Item(44152, 4), Item(44152, 4), Item(44152, 4), Item(44003)});
  TDrel_ItemForm& w = Open(1);
  Cell(0).RightMouseDown(0, 0, 0);
  EXPECT_NE(question.Prompt.find("的数量"), std::string::npos);
  for (int32_t n : {0, -4}) w.DonateQuantityAnswer(true, n);
  w.DonateQuantityAnswer(false, 2);
  EXPECT_TRUE(sent.empty());
  w.DonateQuantityAnswer(true, 300);
  EXPECT_EQ(Notes(), std::vector<std::string>{"数量过多"});
  EXPECT_TRUE(sent.empty());
  // More than there are: the ones there are.
  w.DonateQuantityAnswer(true, 5);
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x93, 0x0E}) + Rec(44152, 4, 0) + Bytes({3})});
  EXPECT_EQ(w.Sums[0], 90);
  // A prompt for an item of a barred class is refused.
  Cell(3).RightMouseDown(0, 0, 0);
  EXPECT_EQ(Notes().back(), "此物品不能捐");
}

TEST_F(HqItems, SectStorageAsksForAQuantityAndClampsItToTheItemsThere) {
  Fill(1, {Item(40805, 2, 1), Item(40805, 2, 1), Item(40805, 3, 1)});
  TDrel_ItemForm& w = Open(4);
  Release(0);
  EXPECT_EQ(Notes(), std::vector<std::string>{"按右键可输入数量"});
  Cell(0).RightMouseDown(0, 0, 0);
  EXPECT_EQ(question.Prompt, "请输入要存放「当归」的数量(1..2)");
  w.SectQuantityAnswer(true, 9);
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0xA1, 17}) + Rec(40805, 2, 1) + PackWord(2)});
  EXPECT_EQ(w.List(1).Entries[1].Flag, 4);
  EXPECT_EQ(w.List(1).Entries[2].Flag, 1);
  EXPECT_EQ(w.ConfirmButton, nullptr);
}

TEST_F(HqItems, PoisonPairsTabOneWithTwoOrThreeWithFourAndTheConfirmCloses) {
  Fill(1, {Item(11001, 1)});
  Fill(3, {Item(46001, 2), Item(31001, 3), Item(43001, 4), Item(46002, 5), Item(44151)});
  TDrel_ItemForm& w = Open(2);
  EXPECT_EQ(w.List(1).Count, 1);
  EXPECT_EQ(w.List(2).Count, 1);  // 46002 needs level 30
  EXPECT_EQ(w.List(3).Count, 1);
  EXPECT_EQ(w.List(4).Count, 1);
  // Tab 2's item on slot B; tab 3's cannot join it.
  w.Tag = 2;
  Release(0);
  EXPECT_EQ(w.Slot(0, 1)->SourceTab, 2);
  w.Tag = 3;
  Release(0);
  EXPECT_FALSE(w.Slot(0, 0)->Holds());
  // Slot A alone sends nothing; emptying slot B lets tab 3 in.
  w.Slot(0, 1)->MouseUp(0, 0, 0);
  Release(0);
  EXPECT_EQ(w.Slot(0, 0)->SourceTab, 3);
  w.ConfirmClick();
  qm_NowTime += 2000;
  w.ConfirmClick();
  EXPECT_TRUE(sent.empty());
  w.Tag = 4;
  Release(0);
  w.ConfirmClick();
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x98, 0x02}) + Rec(31001, 3, 0) + Rec(43001, 4, 0)});
  EXPECT_EQ(ItemsView().ItemWindow(), nullptr);
  Tick();
}

// The poison and the sect storage tabs overlap by 6 pixels: the current tab
// is drawn last, on top of its neighbours, so a press in the overlap stays
// with it.
TEST_F(HqItems, TheCurrentTabLiesOnTopWhereTheTabsOverlap) {
  const char* const kTabPictures[2][4] = {{"psn004", "psn005", "psn003", "psn006"}, {"tab001", "tab002", "tab003", "tab004"}};
  for (int m = 0; m < 2; ++m)
    for (int k = 0; k < 4; ++k) {
      canvas.names[kTabPictures[m][k]] = 800 + 10 * m + k;
      canvas.names[std::string(kTabPictures[m][k]) + "s"] = 800 + 10 * m + k;  // the simplified-mode pictures
    }
  for (const auto& [mode, tabY, pictures] : {std::tuple{2, 112, 800}, {4, 187, 810}}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    TDrel_ItemForm& w = Open(static_cast<uint8_t>(mode));
    // A frame decides the widget under the mouse; the press goes to it.
    const auto press = [&, tabY = tabY](int32_t x) {
      const int32_t y = w.Top + tabY + 10;
      handler.SetMousePos(w.Left + x, y);
      canvas.calls.clear();
      handler.DrawAll();
      auto* target = dynamic_cast<Tqm_GrBasic*>(handler.Hover);
      ASSERT_NE(target, nullptr);
      target->MouseDown(0, w.Left + x, y);
    };
    const auto lastTabDrawn = [&, pictures = pictures] {
      int32_t last = -1;
      for (const auto& call : canvas.calls)
        if (call.index >= pictures && call.index < pictures + 4) last = call.index - pictures + 1;
      return last;
    };
    const auto middleOf = [](int tab) { return 66 + 50 * (tab - 1) + 28; };
    const auto overlapAfter = [](int tab) { return 66 + 50 * tab + 3; };  // between tab and tab + 1
    const struct {
      int selected, overlapAfterTab;
    } cases[] = {{3, 2}, {2, 2}, {2, 1}, {1, 1}, {4, 3}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "tab " << c.selected << " current, press after tab " << c.overlapAfterTab);
      press(middleOf(c.selected));
      ASSERT_EQ(w.Tag, c.selected);
      press(overlapAfter(c.overlapAfterTab));
      EXPECT_EQ(w.Tag, c.selected);
      EXPECT_EQ(lastTabDrawn(), c.selected);
    }
    w.CloseAndFree();
    Tick();
  }
}

TEST_F(HqItems, TheMedicineBoxSendsOnePairPerItemAfterAskingForTheBox) {
  Fill(3, {Item(40805), Item(44151)});
  Fill(4, {Item(40805), Item(44213), Item(40806)});
  TDrel_ItemForm& w = Open(3);
  EXPECT_EQ(w.List(4).Count, 4);
  for (int i = 0; i < 3; ++i) Release(i);
  qm_NowTime += 1000;
  w.ConfirmClick();
  EXPECT_EQ(sent, (std::vector<std::string>{Bytes({0x98, 151}),
                                            Bytes({0x98, 152}) + PackWord(40805) + PackWord(2) + PackWord(44213) +
                                                PackWord(1)}));
  // With the box loaded the prompt's store goes out alone.
  role.ChestLoaded = 1;
  sent.clear();
  Cell(3).RightMouseDown(0, 0, 0);
  EXPECT_EQ(question.Prompt, "请输入要存放「」的数量(1..1)");
  w.MedicineQuantityAnswer(true, 4);
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({0x98, 152}) + PackWord(40806) + Bytes({1})});
  w.MedicineQuantityAnswer(true, 256);
  EXPECT_EQ(Notes(), std::vector<std::string>{"数量过多"});
}

TEST_F(HqItems, TheScrollRangeFollowsTheListsRows) {
  Fill(1, {});
  Fill(2, std::vector<RoleItemRec>(6, Item(40805)));
  TDrel_ItemForm& w = Open(4);
  EXPECT_EQ(w.List(1).HighestRow, 0);
  EXPECT_FALSE(w.ScrollBar->Enabled);
  EXPECT_EQ(w.List(2).HighestRow, 1);
  w.Value = 2;
  w.TabClick();
  EXPECT_TRUE(w.ScrollBar->Enabled);
  w.ScrollBar->SetPosition(1);
  w.ScrollChange();
  // The second row holds one item; the grid's places past the list are empty.
  EXPECT_TRUE(w.EntryShows(2, w.EntryOfCell(0, 0)));
  EXPECT_FALSE(w.EntryShows(2, w.EntryOfCell(1, 0)));
  EXPECT_FALSE(w.EntryShows(2, w.EntryOfCell(0, 1)));
}

// A press on the scroll bar's track above or below the thumb leaves the
// grid where it is and fires nothing; the arrows step one row.
TEST_F(HqItems, APressOnTheScrollTrackLeavesTheGrid) {
  Fill(1, std::vector<RoleItemRec>(50, Item(40805)));  // rows 0..9
  TDrel_ItemForm& w = Open(4);
  ASSERT_EQ(w.List(1).HighestRow, 9);
  const TRect bar = w.ScrollBar->ScreenRect();
  int changes = 0;
  const TSimpleEvent change = w.ScrollBar->OnChange;
  w.ScrollBar->OnChange = [&] {
    ++changes;
    change();
  };
  // The presses come through the window manager, as in the game.
  globals.Keep(qm_InputRouting, qm_InputRouter);
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  WireGameInput();
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  const auto press = [&](int32_t dy) {
    const int32_t x = bar.Left + 10, y = bar.Top + dy;
    handler.SetMousePos(x, y);
    Frame();
    ASSERT_EQ(handler.Hover, w.ScrollBar);
    handler.MouseDown(platform::mbLeft, 0, x, y);
    handler.MouseUp(platform::mbLeft, 0, x, y);
  };
  const int32_t downArrow = bar.Bottom - bar.Top - 10;
  for (int i = 0; i < 3; ++i) press(downArrow);
  ASSERT_EQ(w.List(1).TopRow, 3);
  ASSERT_EQ(changes, 3);
  // Row 3 of 9 puts the thumb 31 pixels down the track (y 59..79 of the bar).
  ASSERT_EQ(w.ScrollBar->ThumbPos, 31);
  for (const int32_t dy : {30, 58, 80, 130}) {  // above, then below the thumb
    press(dy);
    EXPECT_EQ(w.ScrollBar->Position, 3) << dy;
    EXPECT_EQ(w.List(1).TopRow, 3) << dy;
    EXPECT_EQ(w.ScrollBar->ThumbPos, 31) << dy;
    EXPECT_EQ(changes, 3) << dy;
  }
  press(10);  // the up arrow
  EXPECT_EQ(w.List(1).TopRow, 2);
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(w.EntryShows(1, w.EntryOfCell(0, 0)));
  EXPECT_EQ(w.EntryOfCell(0, 0), 10);
}

}  // namespace hq_items_test
