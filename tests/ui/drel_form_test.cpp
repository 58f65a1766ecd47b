// The shared text and choice window: row geometry, reporting, masks and
// re-opening from inside a callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/items/qm_iteminfoform.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/views/items_view.h"
#include "ui/drel_form.h"
#include "ui/valent_notepop.h"

namespace drel_form_test {

// Opens the text and choice window with numbered rows, presses or hovers points taken from the
// window's own row rectangles, and checks what its callbacks report. Fill sets bounds, title,
// callbacks and lines before ShowMode, and DrawnRowRect then gives the positions to aim at. Drawn
// rows, masks, row items and hover reports count from 0, while selections, clicks and row data
// count from 1 over the whole list. Later tests cover the reset between two openers, on which a
// callback that reopens the window depends.
class DrelFormTest : public widget_test::WidgetTest {
 protected:
  // A window at (100, 50), 300 x 400, with n rows "row1".. and a recorder.
  void Fill(uint8_t mode, int n) {
    // Has to come first: on a closed window SetBounds also clears the title, the lines and the
    // select callback. On a shown window it changes nothing, so a test that fills twice must close
    // in between.
    form.SetBounds(100, 50, 300, 400);
    form.SetTitle("Title");
    form.SetOnSelect([this](int32_t row) { selected.push_back(row); });
    form.SetOnClick([this](int32_t row) { clicked.push_back(row); });
    for (int i = 1; i <= n; ++i) form.AddLine("row" + std::to_string(i));
    form.ShowMode(mode);
  }
  // The middle of drawn row i.
  void PressRow(int32_t i, bool right = false) {
    // Aims 1 pixel in from the left edge, because a row of a text page is no wider than its text.
    const TRect r = form.DrawnRowRect(i);
    if (right)
      form.RightMouseDown({}, r.Left + 1, r.Top + 8);
    else
      form.MouseDown({}, r.Left + 1, r.Top + 8);
  }

  TDrel_Form form;
  std::vector<int32_t> selected, clicked;
};

TEST_F(DrelFormTest, TextPageCentresRowsAndSpreadsThemOverTheWindow) {
  Fill(TDrel_Form::kTextPage, 3);
  EXPECT_TRUE(form.Shown());
  EXPECT_EQ(form.TextTop(), 80);
  // 290 pixels over 3 rows give 96, rounded down, so the second row starts at 50 + 80 + 96 = 226.
  EXPECT_EQ(form.RowHeight(), (400 - 110) / 3);
  EXPECT_EQ(form.TitleLeft(), (300 - 8 * 5) / 2);
  // "row2": 4 bytes, 32 pixels, centred on the window; the second row.
  const TRect r = form.DrawnRowRect(1);
  EXPECT_EQ(r.Left, 100 + (300 - 32) / 2);
  EXPECT_EQ(r.Top, 50 + 80 + 96);
  EXPECT_EQ(r.Right - r.Left, 32);
  EXPECT_EQ(r.Bottom - r.Top, 16);
  // A point just outside the text is no row.
  EXPECT_EQ(form.LineAt(r.Right, r.Top), -1);
  // The right edge is exclusive: the text covers x from 234 to 265, and this last pixel still
  // belongs to the row. LineAt calls it 1, while the press below reports 2.
  EXPECT_EQ(form.LineAt(r.Right - 1, r.Bottom - 1), 1);
  PressRow(1);
  EXPECT_EQ(selected, std::vector<int32_t>{2});
  EXPECT_FALSE(form.Shown());
  EXPECT_FALSE(form.Visible);
}

TEST_F(DrelFormTest, ChoiceListReportsTheRowOfTheWholeListWhenScrolled) {
  Fill(TDrel_Form::kChoiceList, 30);
  EXPECT_EQ(form.TextTop(), 90);
  EXPECT_EQ(form.RowHeight(), 20);
  ASSERT_GT(form.ScrollBar()->Page, 0);
  EXPECT_EQ(form.DrawnRowCount(), std::min(30, form.ScrollBar()->Page));
  form.SetTextTop(18);  // only the text page takes it
  EXPECT_EQ(form.TextTop(), 90);
  // The scroll position is added to the drawn row: 5 + 0 + 1 = 6.
  form.ScrollBar()->Position = 5;
  PressRow(0);
  EXPECT_EQ(selected, std::vector<int32_t>{6});
}

TEST_F(DrelFormTest, EmptyListsDrawNothingAndPressesReportNothing) {
  Fill(TDrel_Form::kChoiceList, 0);
  EXPECT_EQ(form.ScrollBar()->Count, 0);
  EXPECT_EQ(form.DrawnRowCount(), 0);
  form.Close();
  Fill(TDrel_Form::kTextPage, 0);
  // With no lines there is nothing to divide the 290 pixels by, and the height is 0.
  EXPECT_EQ(form.RowHeight(), 0);
  form.MouseDown({}, 250, 200);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(form.SelectedRow(), -1);
}

TEST_F(DrelFormTest, MaskedTextRowIgnoresTheLeftPressButNotTheRightOne) {
  Fill(TDrel_Form::kTextPage, 4);
  form.SetRowMaskOn(true);
  // The mask counts from 0, so this covers "row3", which the right press reports as 3.
  form.SetRowMask(2, true);
  PressRow(2);
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(form.Shown());
  PressRow(2, true);
  EXPECT_EQ(clicked, std::vector<int32_t>{3});
  // Close clears the mask for the next opener.
  EXPECT_FALSE(form.RowMaskOn());
  EXPECT_FALSE(form.RowMask()[2]);
}

TEST_F(DrelFormTest, WithoutCloseOnSelectTheWindowStaysAndFiresAgain) {
  Fill(TDrel_Form::kTextPage, 2);
  form.SetCloseOnSelect(false);
  PressRow(0);
  PressRow(1);
  EXPECT_EQ(selected, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(form.Shown());
}

TEST_F(DrelFormTest, CallbackMayOpenTheWindowAgainWithNewContent) {
  Fill(TDrel_Form::kChoiceList, 3);
  // The form must already be closed when this runs, or SetBounds would be ignored. SetBounds also
  // empties the stored select callback while this one is still executing, so the form must not be
  // running it out of that slot.
  form.SetOnSelect([this](int32_t row) {
    form.SetBounds(10, 20, 260, 300);
    form.SetTitle("Sub");
    for (int i = 0; i < row; ++i) form.AddLine("sub");
    form.SetOnSelect([this](int32_t r) { selected.push_back(100 + r); });
    form.ShowMode(TDrel_Form::kTextPage);
  });
  // The second row passes 2, which adds two "sub" lines; the second of those then reports 100 + 2.
  PressRow(1);
  ASSERT_TRUE(form.Shown());
  EXPECT_EQ(form.Mode(), TDrel_Form::kTextPage);
  EXPECT_EQ(form.Left, 10);
  EXPECT_EQ(form.Lines().size(), 2u);
  PressRow(1);
  EXPECT_EQ(selected, std::vector<int32_t>{102});
}

TEST_F(DrelFormTest, SetBoundsAndShowModeWaitWhileShown) {
  Fill(TDrel_Form::kTextPage, 1);
  form.SetBackPicture("kept");
  form.SetBounds(0, 0, 50, 50);
  EXPECT_EQ(form.Width, 300);
  EXPECT_EQ(form.Title(), "Title");
  form.Close();
  form.SetBounds(0, 0, 260, 200);
  // The reset keeps the background name of the previous opener.
  EXPECT_EQ(form.BackPictureName(), "kept");
  EXPECT_TRUE(form.Title().empty());
  EXPECT_TRUE(form.Lines().empty());
  EXPECT_FALSE(form.OnSelect());
}

TEST_F(DrelFormTest, WidePositionsKeepTheirValues) {
  // 700 wide with an empty title, and 600 tall with one text row: wider
  // than a byte holds.
  form.SetBounds(0, 0, 700, 600);
  form.AddLine("x");
  form.ShowMode(TDrel_Form::kTextPage);
  // An empty title starts at the middle, 700 / 2, and a single row takes all of 600 - 110. Cut to
  // a byte, the two would read 94 and 234.
  EXPECT_EQ(form.TitleLeft(), 350);
  EXPECT_EQ(form.RowHeight(), 490);
}

TEST_F(DrelFormTest, RowDataOutsideTheListsIsEmpty) {
  Fill(TDrel_Form::kChoiceList, 2);
  // Values and texts are lists of their own beside the lines, so two rows may have a single value.
  // Row 0 and rows past the end of a list read as 0 or as an empty text.
  form.ClearRowValues();
  form.AddRowValue(7);
  form.ClearRowTexts();
  form.AddRowText("a");
  EXPECT_EQ(form.RowValue(1), 7);
  EXPECT_EQ(form.RowValue(2), 0);
  EXPECT_EQ(form.RowValue(0), 0);
  EXPECT_EQ(form.RowText(5), "");
  EXPECT_EQ(form.LineText(2), "row2");
  EXPECT_FALSE(form.HasRow(3));
}

TEST_F(DrelFormTest, MoveScrollBarRefusesToPassTheLeftEdge) {
  Fill(TDrel_Form::kChoiceList, 5);
  const int32_t left = form.ScrollBar()->UpButton->Left, top = form.TextTop();
  // This would put the buttons at exactly 0, which is already refused, and the refusal covers the
  // downward part of the move as well.
  form.MoveScrollBar(-left, 10);
  EXPECT_EQ(form.ScrollBar()->UpButton->Left, left);
  EXPECT_EQ(form.TextTop(), top);
  form.MoveScrollBar(-10, 10);
  EXPECT_EQ(form.ScrollBar()->UpButton->Left, left - 10);
  EXPECT_EQ(form.ScrollBar()->DownButton->Left, left - 10);
  EXPECT_EQ(form.TextTop(), top + 10);
}

TEST_F(DrelFormTest, HoveredRowIsHighlightedAndReported) {
  Fill(TDrel_Form::kTextPage, 2);
  std::vector<int32_t> hovered;
  form.SetOnHover([&](int32_t line) { hovered.push_back(line); });
  const TRect r = form.DrawnRowRect(1);
  handler.MouseX = r.Left + 2;
  handler.MouseY = r.Top + 2;
  // Hovering is worked out while drawing, from the handler's mouse position; no mouse event is
  // sent.
  form.Draw(handler);
  EXPECT_EQ(hovered, std::vector<int32_t>{1});
  EXPECT_EQ(form.HoverRow(), 1);
  bool green = false;
  for (const widget_test::Call& c : canvas.Of("text"))
    if (c.text == "row2") green = c.textColor == 0x07E0 && c.backColor == 0xF800;
  EXPECT_TRUE(green);
}

TEST_F(DrelFormTest, ARestingMouseShowsTheRowsItemOnceAndLeavingTheRowsHidesIt) {
  // The module frees the description window at the test's end.
  ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  Tqm_ItemInfoForm& info = *ItemsView().ItemInfoPopup();
  Fill(TDrel_Form::kChoiceList, 5);
  form.SetItemHoverOn(true);
  form.SetRowItem(2, TDrel_RowItem{11001, 7, 1});
  form.SetOnHover([this](int32_t line) { form.ArmRowItemInfo(line); });
  const TRect r = form.DrawnRowRect(2);
  handler.MouseX = r.Left + 2;
  handler.MouseY = r.Top + 2;
  const uint32_t start = qm_NowTime;
  form.Draw(handler);
  EXPECT_TRUE(form.ItemHoverPending());
  EXPECT_EQ(form.ItemHoverRow(), 2);
  // At exactly the delay nothing shows yet; it takes one millisecond more.
  qm_NowTime = start + TDrel_Form::kItemHoverDelay;
  form.Draw(handler);
  EXPECT_EQ(handler.Popup, nullptr);
  qm_NowTime = start + TDrel_Form::kItemHoverDelay + 1;
  form.Draw(handler);
  EXPECT_EQ(handler.Popup, &info);
  EXPECT_EQ(info.ItemId, 11001);
  EXPECT_FALSE(form.ItemHoverPending());
  // Resting on the same row does not arm it again.
  form.Draw(handler);
  EXPECT_FALSE(form.ItemHoverPending());
  // Off the rows the pop-up goes and the row is forgotten.
  handler.MouseX = r.Left - 50;
  form.Draw(handler);
  EXPECT_EQ(handler.Popup, nullptr);
  EXPECT_EQ(form.ItemHoverRow(), -1);
  form.Close();
  EXPECT_FALSE(form.ItemHoverOn());
}

TEST_F(DrelFormTest, ARowWithoutAnItemEntryShowsNoPopup) {
  // The module frees the description window at the test's end.
  ItemsView().PlaceItemInfoPopup(std::make_unique<Tqm_ItemInfoForm>());
  Fill(TDrel_Form::kChoiceList, 5);
  form.SetItemHoverOn(true);
  // Item entries run from 0 to kRowItemCount - 1, so this is the first index without one. The test
  // sets no hover callback that could arm another row during the draw below.
  form.ArmRowItemInfo(static_cast<int32_t>(TDrel_Form::kRowItemCount));  // past the item entries
  const TRect r = form.DrawnRowRect(0);
  handler.MouseX = r.Left + 2;
  handler.MouseY = r.Top + 2;
  qm_NowTime += 1000;
  form.Draw(handler);
  EXPECT_EQ(handler.Popup, nullptr);
  EXPECT_FALSE(form.ItemHoverPending());
}

TEST_F(DrelFormTest, TheNotePopGoesWithItsWindow) {
  auto* owner = new TDrel_Form();
  TValentNotePop* pop = owner->NotePop();
  ASSERT_NE(pop, nullptr);
  EXPECT_GE(handler.ZOrder.IndexOf(pop), 0);
  EXPECT_EQ(pop->Width, 254);
  EXPECT_EQ(pop->Value, -1);
  EXPECT_EQ(pop->UpButton->Left, 254 - 16);
  EXPECT_EQ(pop->DownButton->Top, 300 - 17);
  // From here on pop serves as an address to look up in ZOrder and must not be dereferenced.
  delete owner;
  EXPECT_LT(handler.ZOrder.IndexOf(pop), 0);
}

}  // namespace drel_form_test
