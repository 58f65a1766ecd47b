// The second widget set: input holder, its list and the option panel.
#include <gtest/gtest.h>

#include "features/npctalk/npctalk_module.h"
#include "features/npctalk/qo_menu.h"
#include "features/npctalk/talk.h"
#include "gamedata/npc_table.h"
#include "graphics/widgets/qo_handle.h"
#include "graphics/widgets/qo_root.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/clock.h"

namespace {

class QoTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    QoMenu = &menu;
    QoHandle = TQo_Handle{};
  }
  void TearDown() override {
    QoMenu = nullptr;
    WidgetTest::TearDown();
  }
  TQo_Menu menu;
};

TEST_F(QoTest, HandleStoresKeysAndSkipsRepeatedPoints) {
  QoHandle.KeyDown(0x65);
  EXPECT_EQ(QoHandle.Key, 0x35);
  QoHandle.KeyDown(0x35);
  EXPECT_EQ(QoHandle.Key, 0x35);
  QoHandle.KeyDown(0x6A);
  EXPECT_EQ(QoHandle.Key, 0x6A);

  TTalk& talk = *menu.Talk;
  talk.Open(TTalk::kNpcNumber, TTalk::kMapNumber);
  // Row 1 is drawn at y 335 + 18 = 353; its band is 348..366 exclusive.
  QoHandle.MouseMove(400, 350);
  EXPECT_EQ(talk.Options.HoverIndex, 1);
  talk.Options.HoverIndex = -1;
  QoHandle.MouseMove(400, 350);  // the same point: the panels are not called
  EXPECT_EQ(talk.Options.HoverIndex, -1);
}

TEST_F(QoTest, ListBandsSitFivePixelsAboveTheRows) {
  TQo_ListBox list;
  list.SetBounds(100, 100, 0, 0, 200, 100);
  list.Count = 3;
  list.RowHeight = 18;
  struct Case {
    int32_t y, row;
  } cases[] = {{96, 0}, {112, 0}, {113, -1}, {115, 1}, {130, 1}, {131, -1}, {148, 2}, {149, -1}};
  for (const Case& c : cases) {
    QoHandle.X = 150;
    QoHandle.Y = c.y;
    EXPECT_EQ(list.ItemAt(), c.row) << c.y;
  }
  list.Count = 20;  // more rows than the list holds: only nine are looked at
  QoHandle.Y = 100 + 9 * 18 + 2;
  EXPECT_EQ(list.ItemAt(), -1);
}

TEST_F(QoTest, OptionRowsAreFittedTo41Bytes) {
  const TQo_ListBox& options = menu.Talk->Options;
  for (int r = 0; r < 4; ++r) EXPECT_EQ(options.Items[r].size(), 41u) << r;
  const std::string row2 = "2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434";
  EXPECT_EQ(options.Items[1], row2.substr(0, 41));
  EXPECT_EQ(options.Items[3].back(), ' ');
}

TEST_F(QoTest, PanelOpensOnlyForItsNpcAndClosesAfter150Ms) {
  platform::FakeClock clock(0);
  TTalk& talk = *menu.Talk;
  talk.Open(TTalk::kNpcNumber, 1999);
  talk.Open(46005, TTalk::kMapNumber);
  EXPECT_EQ(talk.Visible, 0);
  EXPECT_FALSE(menu.TakesPresses());

  talk.Open(TTalk::kNpcNumber, TTalk::kMapNumber);
  EXPECT_EQ(talk.Visible, 1);
  EXPECT_TRUE(handler.Modal);
  EXPECT_TRUE(menu.TakesPresses());
  // A press on the panel outside the rows does nothing.
  QoHandle.MouseDown(150, 150, 0);
  EXPECT_EQ(talk.Closing, 0);
  // A press above the list's rectangle selects nothing, even in row 0's band.
  QoHandle.MouseDown(400, 332, 0);
  EXPECT_EQ(talk.Closing, 0);
  // A press 3 pixels above row 1's text selects it.
  QoHandle.MouseDown(400, 350, 0);
  EXPECT_EQ(talk.Options.SelectedIndex, 1);
  EXPECT_EQ(talk.Closing, 1);
  clock.Advance(150);
  menu.Draw();
  EXPECT_EQ(talk.Visible, 1);
  clock.Advance(1);
  menu.Draw();
  EXPECT_EQ(talk.Visible, 0);
  EXPECT_FALSE(handler.Modal);
  EXPECT_EQ(menu.Active, 0);
}

TEST_F(QoTest, PanelDrawsPictureTitleRowsAndName) {
  TTalk& talk = *menu.Talk;
  talk.Open(TTalk::kNpcNumber, TTalk::kMapNumber);
  menu.Draw();
  ASSERT_FALSE(canvas.Of("rect").empty());
  const auto texts = canvas.Of("text");
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0].x, 307);
  EXPECT_EQ(texts[0].y, 150);
  EXPECT_EQ(texts[1].x, 305);
  EXPECT_EQ(texts[1].y, 335);
}

// The root the program makes with its drawing surfaces: an NPC click's
// panel opens in it, and freeing the surfaces with the panel open leaves the
// window manager free again.
TEST_F(QoTest, TheMadeRootOpensThePanelAndFreesItUnblocked) {
  QoMenu = nullptr;
  NpcTalkModule::Get();
  CreateQoMenu();
  ASSERT_NE(QoMenu, nullptr);
  ASSERT_NE(QoMenu, &menu);
  NpcTalkModule::Get().OpenTalkPanel(TTalk::kNpcNumber, TTalk::kMapNumber);
  EXPECT_EQ(QoMenu->Active, 1);
  EXPECT_TRUE(handler.Modal);
  FreeQoMenu();
  EXPECT_EQ(QoMenu, nullptr);
  EXPECT_FALSE(handler.Modal);
  // Without a root an NPC click opens nothing.
  NpcTalkModule::Get().OpenTalkPanel(TTalk::kNpcNumber, TTalk::kMapNumber);
  EXPECT_FALSE(handler.Modal);
}

}  // namespace
