// Description lines that read live game values: the portable stall's
// countdown item, the holy beast's values, the poke-game ticket and the raw
// numbers of the test flag.
#include <gtest/gtest.h>

#include "features/items/inventory_fixture.h"
#include "ui/qm_controlform.h"

namespace iteminfolivetest {

using inventorytest::InventoryTest;

// These tests set live values on the control panel, the role or the test flag, build the item
// information window for one item and read the resulting labels. The values are read while the
// window is built, so each change must come before the Build call that should show it. All builds
// in a test reuse the same window.
class ItemInfoLiveTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    panel = std::make_unique<Tqm_ControlForm>();
    globals.Set(qm_ControlForm, panel.get());
    // The last test leaves the flag at 1, so the old value is saved here.
    globals.Keep(TestIdFlag);
    for (uint16_t id : {37148, 63026, 63027, 40322}) AddRecord(id, 30);
  }
  void AddRecord(uint16_t id, uint8_t kind) {
    // The count is raised first and then serves as the position: with 30 records the new one goes
    // to 31, and the id index points there.
    const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
    gamedata::ItemDataRec& r = gamedata::ItemRecords[position];
    r.SetItemId(id);
    r.SetKind(kind);
    r.SetName("item" + std::to_string(id));
    r.SetDescription("about");
    gamedata::ItemIdIndex[id] = position;
  }
  void Build(uint16_t id, uint16_t word = 0, uint8_t itemByte = 0) {
    BuildItemInfo(&info, id, word, itemByte, 400, 300, -1);
  }

  std::unique_ptr<Tqm_ControlForm> panel;
};

TEST_F(ItemInfoLiveTest, TheCountdownItemReadsThePeriodUnderTheMouse) {
  // Large enough that the start times below, at most 7201000 ms earlier, do not fall below zero.
  qm_NowTime = 10000000;
  // Periods are in seconds but start times in milliseconds. Here 183900 s less 60 s leaves 2 days,
  // 3 hours and 4 minutes.
  panel->StallFirstPeriod = 2 * 86400 + 3 * 3600 + 5 * 60;
  panel->StallFirstStart = qm_NowTime - 60 * 1000;  // one minute gone
  // One second gone leaves 7199 s, shown as 1 hour 59 minutes because the odd seconds are dropped.
  panel->StallSecondPeriod = 7200;
  panel->StallSecondStart = qm_NowTime - 1000;
  struct Case {
    int32_t x, y;
    uint8_t firstState, secondState;
    std::string title, left;
  } cases[] = {
      {633, 352, 2, 2, "剩余时间:", "2天3小时4分"},
      {553, 107, 1, 2, "剩余时间:(冻结)", "2天3小时5分"},  // frozen: the whole length
      {634, 200, 2, 2, "剩余时间:", "1小时59分"},
      {600, 106, 2, 1, "剩余时间:(冻结)", "2小时"},
  };
  for (const Case& c : cases) {
    handler.MouseX = c.x;
    handler.MouseY = c.y;
    panel->StallFirstState = c.firstState;
    panel->StallSecondState = c.secondState;
    Build(37148);
    const std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
    EXPECT_EQ(info.EffectLabel1->Caption, c.title) << at;
    EXPECT_EQ(info.EffectLabel2->Caption, c.left) << at;
    EXPECT_EQ(info.EffectLabel1->Top, 140) << at;
    EXPECT_EQ(info.EffectLabel2->Top, 158) << at;
  }
  // A period that ran out shows nothing left, not a negative time.
  handler.MouseX = 0;
  // The mouse at x 0 is outside the first period's area, so the second one is read, now one second
  // overdue.
  panel->StallSecondState = 2;
  panel->StallSecondStart = qm_NowTime - 7201 * 1000;
  Build(37148);
  EXPECT_EQ(info.EffectLabel2->Caption, "");
  // This is 18 below the time line's row at 158, so the blank line keeps its place.
  EXPECT_EQ(info.WeightLabel->Top, 176);
}

TEST_F(ItemInfoLiveTest, TheBeastItemsShowTheBeastsValues) {
  panel->OptionValues = {12, 300, 45};
  struct Case {
    uint8_t added;
    // State 6 still has a text; 7 and 255 have none and leave only the heading.
    std::string state;
  } cases[] = {{0, "附加状态:  无"}, {6, "附加状态:  混乱"}, {7, "附加状态:  "}, {255, "附加状态:  "}};
  for (const Case& c : cases) {
    panel->OptionByte = c.added;
    Build(63027);
    EXPECT_EQ(info.PanelLabels[4]->Caption, "受创值:    12/300");
    EXPECT_EQ(info.PanelLabels[5]->Caption, "属性值:    45");
    EXPECT_EQ(info.PanelLabels[5]->TextColor, 0xFFE0);
    EXPECT_EQ(info.PanelLabels[6]->Caption, c.state) << int(c.added);
    for (int k = 4; k <= 6; ++k) {
      EXPECT_EQ(info.PanelLabels[static_cast<size_t>(k)]->Left, 30);
      EXPECT_EQ(info.PanelLabels[static_cast<size_t>(k)]->Top, 100 + 20 * k);
    }
  }
  // The lines are this item's only: the next item shows none.
  Build(37148);
  EXPECT_EQ(info.PanelLabels[4]->Caption, "");
}

TEST_F(ItemInfoLiveTest, ThePokeTicketShowsItsRoundAndNumbers) {
  // The word packs three numbers, the first above bit 10 and the others in five bits each, so 9,
  // 31 and 4 make 10212. The round comes from the role, not from the item.
  Build(40322, static_cast<uint16_t>((9 << 10) | (31 << 5) | 4));
  EXPECT_EQ(info.Description, "第0戳about       号码:9 31 4");
  role->PokeNumber = 12;
  Build(40322, 0xFFFF);
  EXPECT_EQ(info.Description, "第12戳about       号码:63 31 31");
}

TEST_F(ItemInfoLiveTest, TheTestFlagShowsTheRawValues) {
  // Byte 173 of the record supplies the 200 after the slash; the 170 is the item's own byte.
  Record(1001).SetU8(173, 200);
  TestIdFlag = 0;
  Build(1001, 7, 170);
  EXPECT_EQ(info.NameLabel->Caption, "item1001");
  EXPECT_EQ(info.ConditionLabel->Caption, "状况：佳");
  TestIdFlag = 1;
  Build(1001, 7, 170);
  EXPECT_EQ(info.NameLabel->Caption, "item1001(1001-7-170)");
  EXPECT_EQ(info.ConditionLabel->Caption, "状况：佳(170/200)");
}

}  // namespace iteminfolivetest
