/*
 * Checks TB_ListBox by driving it as a window manager would: a test places the mouse, calls the
 * list's press, click, scroll or Draw methods, and reads back its public state, the events it
 * raised or the calls the canvas recorded. The list sits at (20, 10) in a form at (50, 40), so
 * mouse points are sums of those offsets and a place in the list. The press methods are passed
 * zeros, because the row comes from the handler's mouse position; Mouse or OnRow must therefore
 * run before the call it is meant for.
 */
#include <string>
#include <vector>

#include "graphics/kits/b_listbox.h"
#include "kits_fixture.h"

namespace listbox_test {

using kits_test::KitTest;
using widget_test::TestForm;

class ListBoxTest : public KitTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first so that the recording canvas is in place before the form and the
    // list are built.
    KitTest::SetUp();
    form = new TestForm();
    form->SetBounds(50, 40, 400, 400);
    handler.AddForm(form);
    list = new TB_ListBox(form);
    list->SetPosition(20, 10);
    handler.ShowForm(form, true);
  }
  void TearDown() override {
    // The handler has to let go of the form before the delete, or it would keep a pointer to a
    // freed form.
    handler.RemoveForm(form);
    delete form;
    KitTest::TearDown();
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list->AddItem("row" + std::to_string(i));
  }
  // The mouse on visible row i.
  void OnRow(int i) { Mouse(50 + 20 + 12, 40 + 10 + 10 + 16 * i + 5); }
  std::vector<bool> Selection() const {
    std::vector<bool> s;
    for (int64_t i = 0; i < list->Count; ++i) s.push_back(list->GetRow(i).Selected);
    return s;
  }

  TestForm* form = nullptr;
  TB_ListBox* list = nullptr;
};

TEST_F(ListBoxTest, TheDefaultLayoutShowsEighteenRowsOfSixteenPixels) {
  ASSERT_EQ(list->VisibleRowCount(), 18);
  // Index 17 is the last of the 18 visible rows: it runs from 282 to 298 in the list's own
  // coordinates, while the arrows' positions already include the list's offset.
  const TRect r = list->RowRects[17];
  EXPECT_EQ(r.Left, 10);
  EXPECT_EQ(r.Top, 10 + 16 * 17);
  EXPECT_EQ(r.Right, 236);
  EXPECT_EQ(r.Bottom, 26 + 16 * 17);
  EXPECT_EQ(list->UpButton->Left, 265);
  EXPECT_EQ(list->Thumb->Top, 29);
}

TEST_F(ListBoxTest, SingleModeTogglesOneRowAndClearsTheOthers) {
  Fill(6);
  std::vector<int32_t> rowDowns;
  list->OnRowMouseDown = [&](int32_t r) { rowDowns.push_back(r); };
  OnRow(1);
  list->MouseDown(0, 0, 0);
  OnRow(3);
  list->MouseDown(0, 0, 0);
  EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false, true, false, false}));
  // A second press on the selected row clears it, yet SelectedIndex stays 3: it tells which row
  // was pressed last, not whether that row is selected.
  list->MouseDown(0, 0, 0);
  EXPECT_EQ(Selection(), std::vector<bool>(6, false));
  EXPECT_EQ(list->SelectedIndex, 3);
  EXPECT_EQ(rowDowns, (std::vector<int32_t>{1, 3, 3}));

  // With SelectMode 1 a press leaves the other rows alone, so rows 0 and 4 end up selected
  // together.
  list->SelectMode = 1;
  OnRow(0);
  list->MouseDown(0, 0, 0);
  OnRow(4);
  list->MouseDown(0, 0, 0);
  EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false, true, false}));
  EXPECT_EQ(list->SelectedIndex, 4);

  Mouse(50 + 20 + 3, 40 + 10 + 50);  // inside the list box, outside every row
  list->MouseDown(0, 0, 0);
  // Three presses in the first mode and two in the second make five; the press at x = 3, left of
  // the rows' edge at 10, adds none.
  EXPECT_EQ(rowDowns.size(), 5u);
}

// The owner hears every press and click of the list, on a row or beside the
// rows, after the row's own event; a double click only after a press on a row.
TEST_F(ListBoxTest, TheListsOwnEventsFollowEveryPressAndClick) {
  Fill(3);
  std::vector<std::string> heard;
  list->OnRowMouseDown = [&](int32_t r) { heard.push_back("row down " + std::to_string(r)); };
  list->OnRowClick = [&](int32_t r) { heard.push_back("row click " + std::to_string(r)); };
  list->OnMouseDown = [&] { heard.push_back("down"); };
  list->OnClick = [&] { heard.push_back("click"); };
  list->OnDblClick = [&] { heard.push_back("double"); };
  OnRow(1);
  list->MouseDown(0, 0, 0);
  list->DblClick();
  // The right button is what raises the click events; the left one raises the down events.
  list->RightMouseDown(0, 0, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"row down 1", "down", "double", "row click 1", "click"}));
  heard.clear();
  OnRow(5);  // below the three rows
  list->MouseDown(0, 0, 0);
  list->DblClick();
  list->RightMouseDown(0, 0, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "click"}));
  EXPECT_FALSE(list->RowPressed);
  // A disabled list hears nothing.
  heard.clear();
  OnRow(0);
  list->MouseDown(0, 0, 0);
  // The press on row 0 came while the list was enabled, so the double click below would have been
  // reported but for this flag.
  list->Enabled = false;
  list->MouseDown(0, 0, 0);
  list->DblClick();
  list->RightMouseDown(0, 0, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"row down 0", "down"}));
}

TEST_F(ListBoxTest, ArrowsAndTrackScrollTwentyRows) {
  Fill(20);
  // With 20 rows and 18 visible, TopRow can reach 20 - 18 = 2, so the third step down changes
  // nothing.
  list->ScrollDown();
  EXPECT_EQ(list->TopRow, 1u);
  list->ScrollDown();
  list->ScrollDown();
  EXPECT_EQ(list->TopRow, 2u);
  // The travel is the room the thumb has between the arrows. At the last TopRow the thumb has used
  // all of it.
  const int32_t travel = list->DownButton->Top - list->UpButton->Top - list->DownButton->Height - list->Thumb->Height;
  EXPECT_EQ(list->Thumb->Top, list->UpButton->Top + 12 + travel);
  list->SetTopRow(0);
  // A click below the thumb goes towards the end and one above it back towards the start; both
  // stop at the limits, here 2 and 0.
  Mouse(0, 40 + list->Thumb->Top + 50);  // below the thumb
  list->TrackClick();
  EXPECT_EQ(list->TopRow, 2u);
  Mouse(0, 40 + 10);
  list->TrackClick();
  EXPECT_EQ(list->TopRow, 0u);
}

TEST_F(ListBoxTest, RowTextsAreCutAtACharacterBoundary) {
  list->AddItem(std::string(40, 'a'));
  EXPECT_EQ(list->GetRow(0).Text.size(), 30u);
  list->AddItem(std::string(29, 'a') + "你好");  // the character at bytes 30-31 is dropped whole
  EXPECT_EQ(list->GetRow(1).Text, std::string(29, 'a'));
  // Sixteen double-byte characters are 32 bytes; the cut at 30 keeps fifteen whole ones.
  list->SetRowText(1, "你好你好你好你好你好你好你好你好");
  EXPECT_EQ(list->GetRow(1).Text.size(), 30u);
  kitCanvas.calls.clear();
  list->Paint();
  const auto texts = kitCanvas.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  // Painting cuts the stored 30 bytes again. Plain letters stop after 27, while the fourteenth
  // double-byte character starts at byte 27 and is drawn whole, which makes 28.
  EXPECT_EQ(texts[0].text.size(), 27u);  // maxBytes 28
  EXPECT_EQ(texts[1].text.size(), 28u);  // a character starting at byte 27 still fits
  EXPECT_EQ(texts[0].textColor, 0x0841);
}

TEST_F(ListBoxTest, HoverHighlightReportsTheRowAndEndsADrag) {
  Fill(30);
  std::vector<int32_t> hovered;
  list->OnRowHover = [&](int32_t r) { hovered.push_back(r); };
  // The drag is set by hand; the first Draw with HoverHighlight on must end it.
  list->Dragging = true;
  list->HoverHighlight = true;
  OnRow(2);
  list->Draw(handler);
  EXPECT_FALSE(list->Dragging);
  Mouse(0, 0);
  list->Draw(handler);
  list->HoverHighlight = false;
  OnRow(2);
  list->Draw(handler);
  // One report for each Draw: row 2, then -1 off the list, then -1 again on row 2 because the
  // highlight is off. The list is still the handler's hover in that last case.
  EXPECT_EQ(hovered, (std::vector<int32_t>{2, -1, -1}));
  EXPECT_EQ(handler.Hover, list);
}

TEST_F(ListBoxTest, TheThumbFollowsADragAndAThumbWithoutTravelTakesNoStep) {
  Fill(30);
  Mouse(0, 40 + 10 + list->Thumb->Top + 3);
  list->ThumbDown();
  EXPECT_EQ(list->GrabOffset, 3);
  Mouse(0, 40 + 10 + 300);  // past the down arrow: the thumb stays
  list->Draw(handler);
  EXPECT_EQ(list->TopRow, 0u);
  const int32_t bottom = list->DownButton->Top - list->Thumb->Height;
  // The 3 added here is the grab offset, so the thumb's top lands exactly on its lowest place.
  // That maps to the last TopRow, 30 - 18 = 12.
  Mouse(0, 40 + 10 + bottom + 3);
  list->Draw(handler);
  EXPECT_EQ(list->Thumb->Top, bottom);
  EXPECT_EQ(list->TopRow, 12u);
  list->ThumbUp();

  // An owner far below the top: the grab offset is not a byte.
  form->SetTop(500);
  Mouse(0, 500 + 10 + list->Thumb->Top + 200);
  list->ThumbDown();
  EXPECT_EQ(list->GrabOffset, 200);
  list->ThumbUp();

  list->SetDownButton("ash014", TRect{245, 7, 12, 12});  // no room between the arrows
  list->SetPosition(0, 0);
  // The down arrow now touches the resting thumb, so the travel is zero and no thumb place can be
  // turned into a row; TopRow must keep its 5.
  list->DownButton->SetTop(list->UpButton->Top + list->UpButton->Height + list->Thumb->Height);
  list->TopRow = 5;
  list->ThumbToTop();
  EXPECT_EQ(list->TopRow, 5u);
}

TEST_F(ListBoxTest, ATallListLaysOutAllItsRows) {
  // Ten pixels above and ten below the rows leave 16 * 200, hence 200 visible rows.
  list->SetBackground("lote02", TRect{0, 0, 263, 20 + 16 * 200});
  EXPECT_EQ(list->VisibleRowCount(), 200);
  list->Clear();
  EXPECT_EQ(list->Count, 0);
  EXPECT_EQ(list->Thumb->Top, list->UpButton->Top + list->UpButton->Height);
  list->SetCapacity(3);
  EXPECT_EQ(list->AddItem("x"), 0);
  list->DeleteRow(0);
  EXPECT_EQ(list->Count, 0);
  // An index past the end gives a row with empty text instead of failing.
  EXPECT_EQ(list->GetRow(9).Text, "");
}

}  // namespace listbox_test
