// The paged mail list: its rows, its marks and its picks.
#include <gtest/gtest.h>

#include "graphics/widgets/widget_fixture.h"
#include "ui/mib_listbox.h"

namespace {

using widget_test::TestForm;

class MailListTest : public widget_test::WidgetTest {};

TEST_F(MailListTest, MailListPagesAndMarks) {
  TestForm form;
  TMib_ListBox list(&form);
  list.SetBounds(0, 0, 300, 100);
  for (int i = 0; i < 6; ++i) {
    list.AddItem("mail " + std::to_string(i));
    list.Marks.push_back(i == 3 ? "7" : "0");
  }
  list.VisibleRows = 3;
  list.TopIndex = 2;
  list.Visible = true;
  list.Draw(handler);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), 6u);  // three rows and their marks
  EXPECT_EQ(texts[0].text, "mail 2");
  EXPECT_EQ(texts[0].y, 10);
  EXPECT_EQ(texts[1].text, "_");
  EXPECT_EQ(texts[3].text, "X");  // a mark neither "0" nor "1"

  // A click on the mark of the second shown row (entry 3) toggles it.
  list.MouseDown(0, 10, 10 + 15 + 2);
  EXPECT_EQ(list.ItemIndex, 3);
  EXPECT_EQ(list.Marks[3], "1");
  list.MouseDown(0, 10, 10 + 15 + 2);
  EXPECT_EQ(list.Marks[3], "0");
  // The text span starts at 40: a click at 30 on the text hits nothing.
  list.ItemIndex = -1;
  list.MouseDown(0, 30, 12);
  EXPECT_EQ(list.ItemIndex, -1);
  list.MouseDown(0, 45, 12);
  EXPECT_EQ(list.ItemIndex, 2);
}

}  // namespace
