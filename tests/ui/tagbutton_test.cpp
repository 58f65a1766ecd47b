// The tag button: the command it shows (pictures and names from the command
// panel's tables), the press that runs it, the drag with the right button
// (drawn at the mouse, dropped on the widget under it) and its hint; and the
// control panel's tag bar driven through it.
#include <gtest/gtest.h>

#include "controlform_fixture.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "ui/qm_tagbutton.h"

namespace tagbutton_test {

using widget_test::Call;

// Pictures page x 100 + index, none for index 9; names "g<group>/<index>".
class TagButtonTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Keep(TagButtonHooks, qm_Cursor);
    TagButtonHooks.CommandPicture = [](int32_t page, int32_t index) { return index == 9 ? -1 : page * 100 + index; };
    TagButtonHooks.CommandName = [](int32_t group, int32_t index) {
      return std::string("g").append(std::to_string(group)).append("/").append(std::to_string(index));
    };
    qm_Cursor = &cursor;
    window.SetBounds(100, 400, 400, 100);
    window.SetVisible(true);
    handler.AddForm(&window);
    for (Tqm_TagButton* b : {&a, &b}) {
      window.AddChild(b);
      b->SetVisible(true);
    }
    a.SetBounds(10, 10, 36, 36);
    b.SetBounds(60, 10, 36, 36);
  }
  void TearDown() override {
    handler.Forget(&window);
    WidgetTest::TearDown();
  }

  Tqm_Cursor cursor;
  widget_test::TestForm window;
  Tqm_TagButton a, b;
};

TEST_F(TagButtonTest, CommandIdGivesThePictureOfItsPage) {
  const struct {
    int32_t id;
    int32_t picture;  // expected after a button showing picture 555
    bool empty;
  } cases[] = {
      {2005, 205, false}, {8003, 603, false}, {1000, 100, false}, {-1, -1, true},
      {-7, -1, true},     {1009, 555, true},  // no picture: empty, the old picture stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    a.Picture = 555;
    a.SetCommand(c.id);
    EXPECT_EQ(a.CommandId, c.id);
    EXPECT_EQ(a.Picture, c.picture);
    EXPECT_EQ(a.Empty, c.empty);
  }
  a.Picture = 555;
  a.SetId(1009);
  EXPECT_FALSE(a.Empty);
  EXPECT_EQ(a.Picture, 555);
}

TEST_F(TagButtonTest, HintNamesTheCommandOfTheNamedGroupsOnly) {
  const struct {
    int32_t id;
    std::string name;
  } cases[] = {
      {8003, "g8/3"}, {1012, "g1/12"}, {1013, ""},      {2030, "g2/30"}, {2031, ""},      {3011, "g3/11"},
      {3012, ""},     {4025, "g4/25"}, {4026, ""},      {5028, "g5/28"}, {5029, ""},      {6001, ""},
      {8024, "g8/24"}, {8025, ""},     {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Tqm_TagButton::CommandName(c.id), c.name) << c.id;

  a.SetCommand(8003);
  canvas.calls.clear();
  a.DrawHint();
  const auto fills = canvas.Of("fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect.Left, 110);
  EXPECT_EQ(fills[0].rect.Top, 410);
  EXPECT_EQ(fills[0].rect.Right, 110 + 4 * 8 + 4);
  EXPECT_EQ(fills[0].rect.Bottom, 429);
  EXPECT_EQ(fills[0].textColor, 0xFFE0);
  ASSERT_EQ(canvas.Of("text").size(), 1u);
  EXPECT_EQ(canvas.Of("text")[0].text, "g8/3");
  a.SetCommand(-1);
  canvas.calls.clear();
  a.DrawHint();
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TagButtonTest, LeftPressRunsTheCommandEvenWhenDisabled) {
  std::vector<int32_t> used;
  a.OnUse = [&](int32_t id) { used.push_back(id); };
  a.MouseDown(0, 0, 0);  // empty
  a.SetCommand(3002);
  a.MouseDown(0, 0, 0);
  EXPECT_EQ(a.Pressed, 1);
  a.Pressed = 0;
  a.SetEnabled(false);
  a.MouseDown(0, 0, 0);
  EXPECT_EQ(a.Pressed, 0);
  EXPECT_EQ(used, (std::vector<int32_t>{3002, 3002}));
}

TEST_F(TagButtonTest, RightDragDrawsAtTheMouseAndDropsOnTheWidgetUnderIt) {
  std::vector<std::pair<Tqm_TagButton*, Tqm_GrBasic*>> drops;
  a.OnDrop = [&](Tqm_TagButton& dragged, Tqm_GrBasic* under) { drops.emplace_back(&dragged, under); };
  a.SetCommand(2005);
  a.RightMouseDown(0, 0, 0);
  EXPECT_EQ(a.Dragging, 1);
  EXPECT_EQ(handler.Dragged, &a);
  EXPECT_EQ(cursor.Dragging, 1);
  EXPECT_EQ(cursor.DragImage, 1);  // the cursor draws the picture at the mouse
  handler.MouseX = 300;
  handler.MouseY = 200;
  canvas.calls.clear();
  a.Paint();
  ASSERT_EQ(canvas.Of("rect").size(), 1u);
  EXPECT_EQ(canvas.Of("rect")[0].x, 282);
  EXPECT_EQ(canvas.Of("rect")[0].y, 182);
  // No hint while dragged.
  canvas.calls.clear();
  a.DrawHint();
  EXPECT_TRUE(canvas.calls.empty());
  // Released over the other button, then over nothing.
  handler.Hover = &b;
  a.RightMouseUp(0, 0, 0);
  EXPECT_EQ(a.Dragging, 0);
  EXPECT_EQ(handler.Dragged, nullptr);
  EXPECT_EQ(cursor.Dragging, 0);
  a.RightMouseDown(0, 0, 0);
  handler.Hover = nullptr;
  a.RightMouseUp(0, 0, 0);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0], std::make_pair(&a, static_cast<Tqm_GrBasic*>(&b)));
  EXPECT_EQ(drops[1], std::make_pair(&a, static_cast<Tqm_GrBasic*>(nullptr)));
  // An empty or disabled button does not start a drag; a release without a
  // drag drops nothing.
  b.RightMouseDown(0, 0, 0);
  a.SetEnabled(false);
  a.RightMouseDown(0, 0, 0);
  a.RightMouseUp(0, 0, 0);
  EXPECT_EQ(handler.Dragged, nullptr);
  EXPECT_EQ(drops.size(), 2u);
}

TEST_F(TagButtonTest, EmptyButtonIsHitOverItsRectangleButDrawsNothing) {
  handler.MouseX = 100 + 10 + 35;
  handler.MouseY = 400 + 10 + 1;
  canvas.calls.clear();
  a.Draw(handler);
  EXPECT_EQ(handler.Hover, &a);
  EXPECT_TRUE(canvas.calls.empty());
}

using TagBarTest = ControlFormTest;

TEST_F(TagBarTest, TagBarButtonsSitOnThePanelAndExchangeByDrag) {
  auto& tags = panel->TagButtons;
  const TPoint o = tags[0].ParentOrigin();
  EXPECT_EQ(tags[3].Left, 190 + 42 * 3);
  EXPECT_EQ(tags[3].Top, -102);
  EXPECT_EQ(tags[3].Parent, panel.get());
  settings.TagPages[0][0] = 1001;
  settings.TagPages[0][3] = 2005;
  panel->NextTagPage();
  panel->PrevTagPage();
  // The right button drags tag 0 onto tag 3; the bar's page follows.
  handler.MouseX = o.X + tags[0].Left + 5;
  handler.MouseY = o.Y + tags[0].Top + 5;
  tags[0].RightMouseDown(0, 0, 0);
  handler.Hover = &tags[3];
  tags[0].RightMouseUp(0, 0, 0);
  EXPECT_EQ(tags[0].CommandId, 2005);
  EXPECT_EQ(tags[3].CommandId, 1001);
  EXPECT_EQ(settings.TagPages[0][0], 2005);
  EXPECT_EQ(settings.TagPages[0][3], 1001);
  // Dropped outside every widget: emptied.
  tags[3].RightMouseDown(0, 0, 0);
  handler.Hover = nullptr;
  tags[3].RightMouseUp(0, 0, 0);
  EXPECT_TRUE(tags[3].Empty);
  EXPECT_EQ(settings.TagPages[0][3], -1);
  // Hiding the bars hides the tag buttons.
  panel->ToggleShortcutBar();
  EXPECT_FALSE(tags[0].Visible);
}

}  // namespace tagbutton_test
