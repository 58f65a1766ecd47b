// The control panel: the toggles and the log mode, the tag pages and their
// drops, the fifty shortcut pages, the channels and whisper targets, the
// gauges and the info line's texts, and the channel switches window.
#include "battle/qo_fight.h"
#include "controlform_fixture.h"
#include "features/items/qm_itemform.h"
#include "features/skills/drel_itemnpc.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_channelform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_selecttalkerform.h"

namespace controlform_test {

using PanelTest = ControlFormTest;

TEST_F(PanelTest, LogModeStepsHideKeepHiddenAndShowTheSecondLog) {
  Tqm_NoteForm2 second;
  second.SetVisible(true);
  globals.Set(qm_NoteForm2, &second);
  const bool shown[3] = {false, false, true};
  const uint8_t modes[3] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    panel->ApplyLogMode();
    EXPECT_EQ(panel->LogMode, modes[i]);
    EXPECT_EQ(second.Visible, shown[i]) << i;
  }
  // Shown again: the buttons sit 57 and 52 pixels above the log's top.
  EXPECT_EQ(panel->LogModeButton->Top, second.Top - 657);
  EXPECT_EQ(panel->BirdModeButton->Top, second.Top - 652);
}

TEST_F(PanelTest, TogglesMoveTheirButtonsAndHideTheBars) {
  panel->ToggleCollapsed();
  EXPECT_EQ(panel->CollapseButton->Top, -58);
  panel->ToggleShortcutBar();
  EXPECT_EQ(panel->BarButton->Top, -53);
  EXPECT_FALSE(panel->NextPageButton->Visible);
  panel->ToggleShortcutBar();
  panel->ToggleCollapsed();
  EXPECT_EQ(panel->CollapseButton->Top, -166);
  EXPECT_EQ(panel->BarButton->Top, -139);
  EXPECT_TRUE(panel->PrevTagPageButton->Visible);
}

TEST_F(PanelTest, TagPagesStopAtTheirEndsAndLoadTheButtons) {
  settings.TagPages[1][3] = 2005;
  panel->PrevTagPage();
  EXPECT_EQ(settings.TagPage, 1);
  panel->NextTagPage();
  EXPECT_EQ(settings.TagPage, 2);
  EXPECT_EQ(panel->TagButtons[3].CommandId, 2005);
  EXPECT_FALSE(panel->TagButtons[3].Empty);
  EXPECT_TRUE(panel->TagButtons[0].Empty);
  settings.TagPage = 9;
  panel->TagButtons[0].SetCommand(77);  // what the bar shows stays on page 9
  panel->NextTagPage();
  EXPECT_EQ(settings.TagPage, 9);
  EXPECT_EQ(panel->TagButtons[0].CommandId, 77);
}

TEST_F(PanelTest, AddingACommandFillsTheFirstFreeSlotFromTheCurrentPageOn) {
  settings.TagPage = 3;
  for (int p = 2; p < 9; ++p) settings.TagPages[p].fill(1000);
  panel->AddCommandToTagBar(4001);
  EXPECT_EQ(settings.TagPage, 9);  // every page from 3 on is full; page 1 is not used
  for (const auto& page : settings.TagPages)
    for (int16_t id : page) EXPECT_NE(id, 4001);
  settings.TagPage = 3;
  settings.TagPages[4][6] = -1;
  panel->AddCommandToTagBar(4001);
  EXPECT_EQ(settings.TagPage, 5);
  EXPECT_EQ(settings.TagPages[4][6], 4001);
  EXPECT_EQ(panel->TagButtons[6].CommandId, 4001);
}

TEST_F(PanelTest, ATagButtonDroppedEmptiesOrExchanges) {
  settings.TagPages[0][0] = 1001;
  settings.TagPages[0][1] = -1;
  settings.TagPages[0][2] = 1003;
  panel->NextTagPage();
  panel->PrevTagPage();
  auto& b = panel->TagButtons;
  panel->TagDrop(b[0], &b[1], false);  // onto an empty button
  EXPECT_TRUE(b[0].Empty);
  EXPECT_EQ(b[1].CommandId, 1001);
  EXPECT_EQ(settings.TagPages[0][0], -1);
  EXPECT_EQ(settings.TagPages[0][1], 1001);
  panel->TagDrop(b[2], &b[2], false);  // onto itself
  panel->TagDrop(b[2], nullptr, true);  // onto another kind of widget
  EXPECT_EQ(settings.TagPages[0][2], 1003);
  panel->TagDrop(b[2], nullptr, false);  // outside every widget
  EXPECT_TRUE(b[2].Empty);
  EXPECT_EQ(settings.TagPages[0][2], -1);
}

TEST_F(PanelTest, ATagButtonRunsItsCommandUnlessTheSharkRaceWindowShows) {
  std::vector<int32_t> run;
  panel->Hooks.RunCommand = [&](int32_t id) { run.push_back(id); };
  panel->TagButtons[4].SetCommand(3002);
  panel->TagButtons[4].MouseDown(0, 0, 0);
  panel->TagButtons[5].MouseDown(0, 0, 0);  // empty
  panel->Hooks.SharkRaceShown = [] { return true; };
  panel->TagButtons[4].MouseDown(0, 0, 0);
  EXPECT_EQ(run, std::vector<int32_t>{3002});
}

TEST_F(PanelTest, ShortcutPagesWrapAndKeepTheBarsChanges) {
  Tqm_Cursor cursor;
  globals.Set(qm_Cursor, &cursor);
  cursor.ShortcutSlot = 3;
  role.Shortcuts[2].ItemId = 16013;  // put on page 1
  panel->PrevShortcutPage();
  EXPECT_EQ(settings.ShortcutPage, 50);
  EXPECT_EQ(role.Shortcuts[2].ItemId, 0);
  EXPECT_EQ(cursor.ShortcutSlot, -1);
  panel->NextShortcutPage();
  EXPECT_EQ(settings.ShortcutPage, 1);
  EXPECT_EQ(role.Shortcuts[2].ItemId, 16013);  // saved before the page changed
  // First: page 1 from elsewhere, from page 1 the first page holding an entry.
  settings.ShortcutPages[2][0].ItemId = 5;
  settings.ShortcutPages[11][7].ItemId = 6;
  settings.ShortcutPages[0] = {};
  role.Shortcuts = {};
  settings.ShortcutPage = 7;
  panel->FirstShortcutPage();
  EXPECT_EQ(settings.ShortcutPage, 1);
  panel->FirstShortcutPage();
  EXPECT_EQ(settings.ShortcutPage, 3);
  // Last: page 50 from elsewhere, from page 50 the last page holding one.
  panel->LastShortcutPage();
  EXPECT_EQ(settings.ShortcutPage, 50);
  panel->LastShortcutPage();
  EXPECT_EQ(settings.ShortcutPage, 12);
  EXPECT_EQ(role.Shortcuts[7].ItemId, 6);
  // No entry anywhere: page 1.
  for (auto& page : settings.ShortcutPages) page = {};
  role.Shortcuts = {};
  settings.ShortcutPage = 50;
  panel->LastShortcutPage();
  EXPECT_EQ(settings.ShortcutPage, 1);
}

// Items of the drop tests: a roastable food of kind 34, a food that is not
// roastable, and a potion of kind 5.
struct DropItem {
  uint16_t Id;
  uint8_t Kind;
};
constexpr DropItem kDropItems[] = {{44051, 34}, {44100, 45}, {28001, 5}};

class ShortcutDropTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    for (const DropItem& d : kDropItems) {
      const auto position = static_cast<uint16_t>(++gamedata::ItemCount);
      gamedata::ItemRecords[position].SetItemId(d.Id);
      gamedata::ItemRecords[position].SetKind(d.Kind);
      gamedata::ItemIdIndex[d.Id] = position;
    }
  }
  void TearDown() override {
    ControlFormTest::TearDown();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
  }
  // The item in the bag in state 20 and on the bar at entry `entry`.
  void Put(int entry, uint16_t id) {
    ASSERT_TRUE(role.AddItem(id, 0, 0, 20)) << id;
    role.Shortcuts[static_cast<size_t>(entry)] = {id, 0, 0, 0, 0, 0, 1};
  }
  int BagState(uint16_t id) const {
    const int c = Tqm_Role::ContainerOfItem(id);
    for (int i = 0; c >= 1 && i < role.UsedOf(c); ++i)
      if (role.Slot(c, i).ItemId == id) return role.Slot(c, i).State;
    return -1;
  }
};

struct Fire : TDrel_ItemNpc {};

TEST_F(ShortcutDropTest, ASlotDroppedOnNothingOrAnItemEmptiesItsEntryAndFreesTheBagItem) {
  Tqm_ItemImage itemImage;
  for (TObject* under : {static_cast<TObject*>(nullptr), static_cast<TObject*>(&itemImage)}) {
    Put(0, 28001);
    Put(1, 44051);  // keeps the bar from turning its page
    panel->ShortcutImages[0].DragLocked = 0;
    panel->ShortcutDrop(panel->ShortcutImages[0], under);
    EXPECT_EQ(role.Shortcuts[0].ItemId, 0);
    EXPECT_EQ(settings.ShortcutPages[0][0].ItemId, 0);  // the page keeps the bar
    EXPECT_EQ(BagState(28001), 0);
    EXPECT_EQ(panel->ShortcutImages[0].DragLocked, 1);
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(ShortcutDropTest, TwoSlotsExchangeAndOtherWidgetsChangeNothing) {
  Put(0, 28001);
  Put(1, 44051);
  settings.ShortcutPage = 4;
  auto& s = panel->ShortcutImages;
  s[0].DragLocked = 0;
  panel->ShortcutDrop(s[0], &s[1]);
  EXPECT_EQ(role.Shortcuts[0].ItemId, 44051);
  EXPECT_EQ(role.Shortcuts[1].ItemId, 28001);
  EXPECT_EQ(role.Shortcuts[1].Page, 4);
  EXPECT_EQ(s[0].DragLocked, 1);
  EXPECT_EQ(s[1].DragLocked, 0);
  EXPECT_EQ(settings.ShortcutPages[3][1].ItemId, 28001);
  Tqm_Button other;
  panel->ShortcutDrop(s[0], &other);
  panel->ShortcutDrop(s[0], &s[0]);
  EXPECT_EQ(role.Shortcuts[0].ItemId, 44051);
}

TEST_F(ShortcutDropTest, FoodDroppedOnAFireIsRoastedThereAndOtherItemsStay) {
  Fire fire;
  fire.Id = 0x01020304;
  struct Case {
    uint16_t id;
    std::vector<std::string> sent;
    std::vector<std::string> notes;
    bool leaves;
  } cases[] = {
      {44051, {"98 14 04 03 02 01 13 AC 00 00 00"}, {}, true},
      {44100, {}, {"此物品不能烤"}, true},  // kind 45 but no roast: still leaves
      {28001, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    sent.clear();
    log.Notices.clear();
    role.Shortcuts = {};
    Put(0, c.id);
    Put(1, 44051);
    panel->ShortcutDrop(panel->ShortcutImages[0], &fire);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(Notes(), c.notes);
    EXPECT_EQ(role.Shortcuts[0].ItemId, c.leaves ? 0 : c.id);
  }
}

TEST_F(PanelTest, ChannelsAndWhisperTargets) {
  Tqm_SelectTalkerForm talker;
  handler.AddForm(&talker);
  globals.Set(qm_SelectTalkerForm, &talker);
  talker.NameEdit->SetText("old");
  panel->SelectChannel(1);
  EXPECT_EQ(panel->Channel(), 1);
  EXPECT_EQ(panel->ChannelButton.Caption, "传音入密");
  // The whisper channel opens the whisper-target window with an empty name.
  EXPECT_TRUE(talker.Visible);
  EXPECT_EQ(talker.NameEdit->Text, "");
  EXPECT_EQ(handler.Active, talker.NameEdit);
  talker.SetVisible(false);
  panel->SetChannel(1);
  EXPECT_FALSE(talker.Visible);  // SetChannel opens no whisper-target window
  EXPECT_EQ(handler.Active, panel->ChatEdit);
  panel->SelectChannel(7);
  EXPECT_EQ(panel->ChannelButton.Caption, "客服中心");
  for (int32_t c : {7, 8}) {
    panel->SetChannel(c);
    EXPECT_EQ(panel->Channel(), 0) << c;
  }
  panel->SelectChannel(9);  // outside 0..8: nothing
  EXPECT_EQ(panel->Channel(), 0);

  // Whisper targets: on line only; the alternate server's own channel.
  panel->WhisperTo(99);
  EXPECT_EQ(panel->WhisperTargetId, 0);
  panel->WhisperTo(31);
  EXPECT_EQ(panel->WhisperTargetId, 31);
  EXPECT_EQ(panel->Channel(), 1);
  EXPECT_EQ(LastTalkLine(), "交谈对象设为 阿青");
  link.AlternateServer = 1;
  panel->WhisperTo(31);
  EXPECT_EQ(panel->Channel(), 3);
  EXPECT_EQ(panel->ChannelButton.Caption, "点人密频");
  panel->WhisperToName(true, "阿青");
  EXPECT_EQ(panel->Channel(), 1);
  panel->WhisperToName(true, "无人");
  EXPECT_EQ(Notes(), std::vector<std::string>{"无人 不在游戏中"});
  panel->WhisperToName(false, "我");
  EXPECT_EQ(panel->WhisperTargetId, 31);
}

TEST_F(PanelTest, TheChannelButtonStepsThroughTheServersChannels) {
  Tqm_DlgButton& button = panel->ChannelButton;
  const auto press = [&] { button.MouseDown(0, 0, 0); };
  button.SetChoice(6);
  press();
  EXPECT_EQ(panel->Channel(), 0);
  EXPECT_EQ(handler.Active, panel->ChatEdit);
  press();  // at once again: steps again
  EXPECT_EQ(panel->Channel(), 1);
  link.AlternateServer = 1;
  panel->LoadChannelNames();
  button.SetChoice(2);
  press();
  EXPECT_EQ(panel->Channel(), 0);
  press();
  EXPECT_EQ(panel->ChannelButton.Caption, "桌频交谈");
}

TEST_F(PanelTest, TheSpecialSceneIsTheGhostHuntOnItsMaps) {
  const struct {
    uint8_t kind;
    uint16_t map;
    bool special;
  } cases[] = {{4, 3301, true}, {4, 3307, true}, {4, 3306, false}, {4, 3308, false}, {3, 3301, false}};
  for (const auto& c : cases) {
    panel->HuntKind = c.kind;
    men.OwnMan->MapNo = c.map;
    EXPECT_EQ(panel->InSpecialScene(), c.special) << int(c.kind) << " " << c.map;
  }
}

TEST_F(PanelTest, GaugesFillInSixtyFourBitsAndStayInTheirWidth) {
  const struct {
    int64_t v, m;
    int32_t w, fill;
  } cases[] = {
      {120, 480, 136, 34},  {120, 480, 31, 7},       {0, 0, 136, 0},          {5, 0, 136, 136},
      {600, 480, 136, 136}, {-5, 480, 136, 0},       {2000000000, 2100000000, 136, 129},
      {480, 480, 136, 136}, {0, 480, 136, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tqm_ControlForm::GaugeFill(c.v, c.m, c.w), c.fill) << c.v << "/" << c.m;
}

// Three battle modes show the own fighter's life on the 气 gauge and its
// inner power on the 内力 gauge.
TEST_F(PanelTest, GaugesShowTheBattlesValuesInModes11To15) {
  role.FEssence = 120;
  role.FMaxEssence = 480;
  role.FQi = 10;
  role.FMaxQi = 40;
  TQo_Fight fight;
  globals.Set(QoFight, &fight);
  Human& me = fight.Players[0];
  me.Life = 500;
  me.MaxLife = 1000;
  me.InternalPower = 250;
  me.RoleType = 1;
  const int64_t kindMax = gamedata::Eminent_Fight[0].value;
  struct Case {
    uint8_t mode;
    int32_t qiMax, force;
    std::array<int32_t, 4> fills;  // of the 136 columns
  };
  const Case cases[] = {
      {11, 1000, 250, {136, 68, 136, 34}},
      {11, 0, 2000, {136, 0, 136, 136}},  // no maximum: empty; above 1000: full
      {13, 1000, 250, {136, 68, 136, static_cast<int32_t>(250 * 136 / kindMax)}},
      {13, 1000, 0, {136, 68, 136, 0}},
      {15, 1000, 250, {136, 68, 136, 136}},
      {15, 0, 250, {136, 0, 136, 136}},
      {7, 1000, 250, {34, 34, 0, 0}},  // any other mode: the own role
  };
  for (const Case& c : cases) {
    fight.BattleMode = c.mode;
    me.MaxLife = c.qiMax;
    me.InternalPower = c.force;
    for (int g = 1; g <= 4; ++g)
      EXPECT_EQ(Tqm_ControlForm::ShownGaugeFill(g, 136), c.fills[g - 1]) << "mode " << int{c.mode} << " gauge " << g;
  }
  fight.BattleMode = 13;
  me.InternalPower = 250;
  EXPECT_EQ(Tqm_ControlForm::GaugeValueText(1), "精 1000/1000");
  EXPECT_EQ(Tqm_ControlForm::GaugeValueText(2), "气 500/1000");
  EXPECT_EQ(Tqm_ControlForm::GaugeValueText(4), "内力 250/" + std::to_string(kindMax));
  fight.BattleMode = 11;
  EXPECT_EQ(Tqm_ControlForm::GaugeValueText(4), "内力 250/1000");
  // A fight kind outside the table gives a maximum of 0: a positive value
  // fills the gauge, as under the normal rule.
  fight.BattleMode = 13;
  me.RoleType = 24;
  EXPECT_EQ(Tqm_ControlForm::ShownGaugeFill(4, 136), 136);
}

TEST_F(PanelTest, TheInfoLineWritesPositionAndCalendarWithTheirBlanks) {
  EXPECT_EQ(Tqm_ControlForm::PositionText(7, 1234), "    7, 1234");
  EXPECT_EQ(Tqm_ControlForm::PositionText(12345, 99), "12345,   99");
  EXPECT_EQ(Tqm_ControlForm::CalendarText(8, 0, 6, 2), " 9月  1日 午时 2刻");
  EXPECT_EQ(Tqm_ControlForm::CalendarText(9, 9, 0, 0), "10月 10日 子时 0刻");
  // Values outside the calendar (the server's) write nothing.
  EXPECT_EQ(Tqm_ControlForm::CalendarText(12, 0, 0, 0), "");
  EXPECT_EQ(Tqm_ControlForm::CalendarText(0, 0, 12, 0), "");
}

TEST_F(PanelTest, TheStatusTextIsNothingWithoutStates) {
  EXPECT_EQ(panel->StatusText(), "无");
  EXPECT_FALSE(panel->HasAnyStatus());
  role.FStatus[23] = 1;
  EXPECT_TRUE(panel->HasAnyStatus());
  // A pregnancy ends the text.
  role.FStatus[23] = 0;
  role.PregnantSince = 46000.5;
  EXPECT_EQ(panel->StatusText(), "怀孕中");
  EXPECT_FALSE(panel->HasAnyStatus());
}

// ---- the channel switches window ----------------------------------------------------

TEST_F(PanelTest, ChannelSwitchesFlipByCellAndOkSendsAllThirteen) {
  for (size_t i = 0; i < settings.ChannelSwitchBytes.size(); ++i) settings.ChannelSwitchBytes[i] = 1;
  Tqm_ChannelForm form;
  form.Open();
  EXPECT_EQ(handler.Active, form.OkButton);
  // Cell 9 is switch 10 (the tenth settings byte); a gap flips nothing.
  handler.SetMousePos(form.Left + 20 + 5, form.Top + 25 + 20 * 4 + 5);
  form.MouseDown(0, 0, 0);
  handler.SetMousePos(form.Left + 120, form.Top + 30);
  form.MouseDown(0, 0, 0);
  // Cell 2 is switch 2 ("dave", the eighth byte).
  handler.SetMousePos(form.Left + 130 + 5, form.Top + 25 + 5);
  form.MouseDown(0, 0, 0);
  form.Apply();
  EXPECT_EQ(SentHex(), std::vector<std::string>{
                           "2A 01 01 02 00 03 01 04 01 05 01 06 01 07 01 08 01 09 01 0A 00 0B 01 0C 01 0D 01"});
  EXPECT_EQ(settings.ChannelSwitchBytes[9], 0);
  EXPECT_EQ(settings.ChannelSwitchBytes[7], 0);
  EXPECT_EQ(settings.ChannelSwitchBytes[8], 1);
  // Flips before a cancel are forgotten at the next opening.
  handler.SetMousePos(form.Left + 25, form.Top + 30);
  form.MouseDown(0, 0, 0);
  EXPECT_EQ(form.Switches[0], 0);
  form.Open();
  EXPECT_EQ(form.Switches[0], 1);
  EXPECT_EQ(Tqm_ChannelForm::CellLabel(3, false), "传音入密 关");
}

}  // namespace controlform_test
