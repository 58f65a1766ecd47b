// Pick geometry of the list boxes.
#include <gtest/gtest.h>

#include "graphics/widgets/qm_listbox.h"
#include "graphics/widgets/scroll_listbox.h"
#include "widget_fixture.h"

namespace {

using widget_test::TestForm;

class ListBoxTest : public widget_test::WidgetTest {};

// Text starts 20 pixels right of and 10 below the box's corner. A row is 15 high and as wide as
// its bytes, so "row two" ends at 30 + 7 * 8 = 86; right and bottom edges are already outside.
TEST_F(ListBoxTest, ARowIsPickedOnItsTextOnly) {
  TestForm form;  // origin (0, 0)
  Tqm_ListBox list(&form);
  list.SetBounds(10, 20, 200, 100);
  list.AddItem("中ab");  // 4 bytes: 32 pixels at kind 0
  list.AddItem("row two");
  // Starting at -2 tells a reported miss, which is -1, from a callback that never ran.
  int selected = -2, fired = 0;
  list.OnSelect = [&](int32_t i) {
    selected = i;
    ++fired;
  };
  struct Case {
    int32_t x, y, index;
  } cases[] = {
      // Row 0 spans y 30..45, x 30..62; row 1 y 45..60, x 30..86.
      {30, 30, 0}, {61, 44, 0}, {62, 30, -1}, {29, 30, -1}, {40, 45, 1}, {85, 59, 1}, {40, 60, -1},
  };
  for (const Case& c : cases) {
    // Cleared before each click so that a row picked by an earlier case cannot pass for this one's
    // result.
    list.ItemIndex = -1;
    list.MouseDown(0, c.x, c.y);
    EXPECT_EQ(list.ItemIndex, c.index) << c.x << "," << c.y;
    EXPECT_EQ(selected, c.index);
  }
  EXPECT_EQ(fired, 7);  // fired also when no row was hit
}

TEST_F(ListBoxTest, AutoSizeAndFontSizes) {
  Tqm_ListBox list;
  EXPECT_EQ(list.Width, 50);
  list.Width = 10;
  list.Height = 0;
  // An empty string still counts as a row, so the 10 by 0 box grows to 16 by 20.
  list.AddItem("");
  EXPECT_EQ(list.Height, 20);
  EXPECT_EQ(list.Width, 16);
  list.SetFontSize(3);
  EXPECT_EQ(list.FontSizeKind, 3);
  EXPECT_EQ(list.CharWidth, 8);
  list.SetFontSize(2);
  EXPECT_EQ(list.CharWidth, 12);
  EXPECT_EQ(list.RowHeight, 24);
  list.Clear();
  EXPECT_TRUE(list.Items.empty());
  EXPECT_EQ(list.ItemIndex, -1);
}

TEST_F(ListBoxTest, EmptyListDrawsOnlyItsBackground) {
  TestForm form;
  Tqm_ListBox list(&form);
  list.Visible = true;
  list.SetBounds(0, 0, 100, 50);
  list.Draw(handler);
  ASSERT_EQ(canvas.Of("fill").size(), 1u);
  EXPECT_EQ(canvas.Of("fill")[0].textColor, 0x07E0);
  EXPECT_TRUE(canvas.Of("text").empty());
}

// Ten entries give the bar a Count of 9, the index of the last one. Position is the entry shown on
// the first row, and the row step of 20 is a 15 pixel line plus the gap of 5.
TEST_F(ListBoxTest, ScrollListPagesAndPicks) {
  TestForm form;
  auto* list = new TScrollListBox(&form);
  // The bar precedes the list among the window's children.
  EXPECT_LT(form.Children.IndexOf(list->ScrollBar), form.Children.IndexOf(list));
  list->SetBounds(0, 0, 200, 100);
  list->SetRowGap(5);
  EXPECT_EQ(list->RowStep(), 20);
  EXPECT_EQ(list->ScrollBar->Left, 200 - list->ScrollBar->TrackWidth);
  for (int i = 0; i < 10; ++i) list->AddItem("[[[FontColor=Red]]]entry " + std::to_string(i));
  EXPECT_EQ(list->ScrollBar->Count, 9);
  list->ScrollBar->Page = 3;
  list->ScrollBar->Position = 4;
  list->Visible = true;
  list->Draw(handler);
  // Page + 1 rows are shown: entries 4 to 7.
  const auto texts = canvas.Of("text");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, "entry 4");
  EXPECT_EQ(texts.back().text, "entry 7");
  // The click span counts the markup bytes too; row 1 of the page is entry 5.
  int fired = 0;
  list->OnSelect = [&](int32_t) { ++fired; };
  // Rows begin 10 pixels down, so y 33 is (33 - 10) / 20 = row 1 of the page, and Position 4 makes
  // that entry 5.
  list->MouseDown(0, 25, 10 + 20 + 3);
  EXPECT_EQ(list->ItemIndex, 5);
  list->Selectable = 0;
  // This click is on row 0, which would pick entry 4. With Selectable at 0 the earlier pick stays
  // and the callback is not run again.
  list->MouseDown(0, 25, 10 + 3);
  EXPECT_EQ(list->ItemIndex, 5);
  EXPECT_EQ(fired, 1);
  list->Clear();
  EXPECT_EQ(list->ScrollBar->Position, 0);
}

}  // namespace
