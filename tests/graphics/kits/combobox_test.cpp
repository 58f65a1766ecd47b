/*
 * Checks the scrolling list on its own, then inside a combo box on a form. Nine rows are visible,
 * so n rows give n - 9 scroll steps, and the thumb's travel from ThumbMin to ThumbMax is mapped to
 * those steps in both directions. Dragging has no move event: ThumbDown notes the grip and each
 * Paint reads the mouse again. In the combo, choosing a row copies its text to the editor, which
 * also takes texts outside the list.
 */
#include <string>
#include <vector>

#include "graphics/kits/b_combobox.h"
#include "graphics/qm_editor.h"
#include "kits_fixture.h"

namespace combobox_test {

using kits_test::KitTest;
using widget_test::TestForm;

class SelectFormTest : public KitTest {
 protected:
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list.AddItem("row" + std::to_string(i));
  }
  // Built with the fixture, before SetUp runs, and never added to the handler; the tests call its
  // methods directly.
  TB_SelectForm list;
};

TEST_F(SelectFormTest, TheArrowsScrollTwelveRowsByThreeAndTheThumbEndsAtItsMax) {
  Fill(12);
  // Twelve rows less nine visible leave three steps, so the fourth press has nowhere to go.
  for (int i = 0; i < 4; ++i) list.ScrollDown();
  EXPECT_EQ(list.TopIndex, 3);  // rows 3 to 11; the fourth press did nothing
  EXPECT_EQ(list.Thumb->Top, list.ThumbMax);
  list.ScrollUp();
  EXPECT_EQ(list.TopIndex, 2);
  EXPECT_EQ(list.Thumb->Top, 15 + 105);  // round(2 x 157 / 3) = 105
}

TEST_F(SelectFormTest, DraggingTheThumbRoundsHalvesToEven) {
  Fill(13);  // four steps over 157 pixels
  struct Case {
    int32_t thumbTop;
    uint16_t top;
  };
  // (y - 15) / 157 x 4: 0, 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 4
  for (const Case& c : {Case{15, 0}, Case{172, 4}, Case{15 + 59, 2}, Case{15 + 98, 2}}) {
    // These positions only come near the halves: 59 / 157 x 4 = 1.503 and 98 / 157 x 4 = 2.497,
    // and both round to 2.
    list.Thumb->Top = c.thumbTop;
    list.ThumbToTop();
    EXPECT_EQ(list.TopIndex, c.top) << c.thumbTop;
  }
  // Exact halves: 4 rows over a 16-pixel travel.
  list.ThumbMax = list.ThumbMin + 16;
  for (const Case& c : {Case{15 + 2, 0}, Case{15 + 6, 2}, Case{15 + 10, 2}, Case{15 + 14, 4}}) {
    // Here the halves are exact: 2 / 16 x 4 = 0.5 -> 0, 6 -> 1.5 -> 2, 10 -> 2.5 -> 2, 14 -> 3.5
    // -> 4.
    list.Thumb->Top = c.thumbTop;
    list.ThumbToTop();
    EXPECT_EQ(list.TopIndex, c.top) << c.thumbTop;
  }
}

TEST_F(SelectFormTest, ThumbDragFollowsTheMouseWithinItsRange) {
  Fill(20);
  list.SetLeft(100);
  list.SetTop(100);
  Mouse(245, 100 + 20);
  list.ThumbDown();
  // The mouse is 20 below the list's top and the thumb starts at 15, so it is gripped 5 pixels
  // down.
  EXPECT_EQ(list.DragOffset, 5);
  // Unclamped, the thumb would go to 500 - 5 = 495; Paint holds it at ThumbMax.
  Mouse(245, 100 + 500);
  list.Paint();
  EXPECT_EQ(list.Thumb->Top, list.ThumbMax);
  EXPECT_EQ(list.TopIndex, 11);  // row n - 9 first
  Mouse(245, 0);
  list.Paint();
  EXPECT_EQ(list.TopIndex, 0);
  list.ThumbUp();
  EXPECT_FALSE(list.Dragging);
}

TEST_F(SelectFormTest, APressChoosesTheRowUnderTheMouseAndNothingBetweenRows) {
  Fill(12);
  list.SetLeft(100);
  list.SetTop(100);
  int selects = 0;
  list.OnSelect = [&] { ++selects; };
  // TopIndex becomes 1, so the third visible row is 1 + 2 = 3.
  list.ScrollDown();
  Mouse(100 + 20, 100 + 8 + 20 * 2 + 5);  // third visible row: row 3
  list.MouseDown(0, 0, 0);
  EXPECT_EQ(list.SelectedIndex, 3);
  EXPECT_EQ(list.SelectedText, "row3");
  Mouse(100 + 3, 100 + 50);  // left of every row
  list.MouseDown(0, 0, 0);
  // Counted before the SelectIndex calls below, so it covers the two presses only.
  EXPECT_EQ(selects, 1);
  list.SelectIndex(0);  // scrolled out of view
  EXPECT_EQ(list.SelectedIndex, 3);
  // With TopIndex 1 the visible rows are 1 to 9, so row 9 is the last that can be chosen.
  list.SelectIndex(9);
  EXPECT_EQ(list.SelectedIndex, 9);
  EXPECT_EQ(list.IndexOf("row11"), 11);
  EXPECT_EQ(list.IndexOf("typed"), -1);
  EXPECT_EQ(list.GetItem(12), "");
}

TEST_F(SelectFormTest, FiveRowsNeitherScrollNorFollowTheThumb) {
  Fill(5);
  list.ScrollDown();
  EXPECT_EQ(list.TopIndex, 0);
  // All five rows fit, so there are no steps for a thumb position to map to.
  list.Thumb->Top = 100;
  list.ThumbToTop();
  EXPECT_EQ(list.TopIndex, 0);
}

TEST_F(SelectFormTest, AShortListDrawsTheTopAndBottomOfItsPicture) {
  kitCanvas.names["Pelk001"] = 7;
  // Created after the picture name is registered, unlike the fixture's list.
  TB_SelectForm shortList;
  shortList.SetHeight(120);
  shortList.SetScrollHeight(106);
  EXPECT_EQ(shortList.ThumbMax, 91);
  EXPECT_EQ(shortList.DownButton->Top, 106);
  kitCanvas.calls.clear();
  shortList.Paint();
  const auto rects = kitCanvas.Of("rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].rect.Top, 99);
  EXPECT_EQ(rects[1].y, 32 + 20);
}

class ComboTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form = new TestForm();
    form->SetBounds(200, 100, 300, 200);
    handler.AddForm(form);
    combo = new TB_ComboBox(form);
  }
  void TearDown() override {
    // The handler must drop its pointer before the form is deleted.
    handler.RemoveForm(form);
    delete form;
    KitTest::TearDown();
  }
  TestForm* form = nullptr;
  TB_ComboBox* combo = nullptr;
};

TEST_F(ComboTest, TheListDropsBelowTheEditorAndCopiesTheChosenRow) {
  combo->MoveBy(50, 70);
  EXPECT_EQ(combo->Editor->Left, 55);
  EXPECT_EQ(combo->Button->Left, 186);
  // The list uses screen coordinates, 200 + 50, while the editor and button are placed relative to
  // the form.
  EXPECT_EQ(combo->List->Left, 250);
  EXPECT_EQ(combo->List->Top, 202);
  combo->AddItem("甲");
  combo->AddItem("乙");
  combo->Button->MouseDown(0, 0, 0);
  EXPECT_EQ(handler.Popup, combo->List);
  combo->List->SelectIndex(1);
  EXPECT_EQ(combo->GetText(), "乙");
  EXPECT_EQ(combo->IndexOf(combo->GetText()), 1);
  combo->SetText("丙");
  EXPECT_EQ(combo->IndexOf(combo->GetText()), -1);
  combo->SetVisible(false);
  EXPECT_FALSE(combo->Editor->Visible);
}

}  // namespace combobox_test
