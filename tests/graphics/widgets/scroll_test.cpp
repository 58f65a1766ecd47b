/*
 * Drives four scrolling widgets through their public calls and checks the integer arithmetic
 * linking a thumb's pixel position to a list position. Mouse events go straight to the widget,
 * while hover, drawing and timed repeats run through the fixture's window manager. Widgets that
 * need a parent are created on one shared form. The edge cases are thumbs without travel, empty
 * ranges and lists shorter than a page. Pop-up visibility across several forms is covered too.
 */
#include <gtest/gtest.h>

#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_popform.h"
#include "graphics/widgets/qm_scroll.h"
#include "widget_fixture.h"

using namespace widget_test;

namespace {

class ScrollTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form.SetBounds(0, 0, 300, 400);
    form.SetVisible(true);
    handler.AddForm(&form);
  }
  void TearDown() override {
    // The form is destroyed before the base fixture's handler, so it is taken off the handler's
    // list first.
    handler.RemoveForm(&form);
    WidgetTest::TearDown();
  }
  // Gives a bar whose thumb travels 100 - 20 = 80 pixels. With a range of 0 to 10, one position is
  // 8 pixels, which the expected values below rely on.
  Tqm_ScrollBar* Bar() {
    auto* bar = new Tqm_ScrollBar(&form);
    bar->SetBounds(0, 0, 20, 200);
    bar->TrackLength = 100;
    bar->ThumbLength = 20;
    bar->ThumbWidth = 20;
    bar->TrackWidth = 12;
    bar->ArrowWidth = 12;
    bar->ArrowHeight = 20;
    return bar;
  }
  TestForm form;
};

TEST_F(ScrollTest, ThumbArithmeticOfTheScrollBar) {
  Tqm_ScrollBar* bar = Bar();
  int changes = 0;
  bar->OnChange = [&] { ++changes; };
  bar->SetRange(0, 10, 5);
  EXPECT_TRUE(bar->Enabled);
  EXPECT_EQ(bar->ThumbPos, 40);
  // Press on the thumb (y 28 + 40 + 5), drag up to 39.
  bar->MouseDown(0, 5, 73);
  EXPECT_EQ(bar->Tracking, 1);
  bar->MouseMove(0, 5, 72);
  EXPECT_EQ(bar->ThumbPos, 39);
  // Rounds down: 39 * 10 / 80 = 4.875 gives 4.
  EXPECT_EQ(bar->Position, 4);
  EXPECT_EQ(changes, 1);
  bar->MouseMove(0, 5, 65);  // 32: still 4
  EXPECT_EQ(bar->Position, 4);
  EXPECT_EQ(changes, 1);
  bar->MouseMove(0, 5, 72);
  bar->MouseUp(0, 5, 72);
  // Releasing snaps the thumb from the dragged 39 back to the exact place of position 4: 4 * 80 /
  // 10 = 32.
  EXPECT_EQ(bar->ThumbPos, 32);
  EXPECT_EQ(bar->Tracking, 0);
}

TEST_F(ScrollTest, ArrowsTrackAndEmptyRanges) {
  Tqm_ScrollBar* bar = Bar();
  int changes = 0;
  bar->OnChange = [&] { ++changes; };
  bar->SetRange(0, 10, 0);
  bar->MouseDown(0, 6, 6);  // up arrow at Min
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(bar->UpPressed, 1);
  bar->SetVisible(true);
  handler.DrawAll();
  // The pressed look lasts for one draw, which clears the flag.
  EXPECT_EQ(bar->UpPressed, 0);
  EXPECT_EQ(canvas.Of("rect").size(), 1u);  // the pressed arrow, once
  bar->MouseDown(0, 6, 190);  // down arrow
  EXPECT_EQ(bar->Position, 1);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(bar->ThumbPos, 8);  // the thumb at y 36..56
  for (const int32_t y : {30, 150}) {  // the track above, then below the thumb: nothing
    bar->MouseDown(0, 6, y);
    EXPECT_EQ(bar->Position, 1) << y;
    EXPECT_EQ(bar->ThumbPos, 8) << y;
    EXPECT_EQ(changes, 1) << y;
  }
  bar->SetPosition(7);
  EXPECT_EQ(bar->ThumbPos, 8);  // not moved by SetPosition

  bar->SetRange(3, 3, 3);
  EXPECT_FALSE(bar->Enabled);
  EXPECT_EQ(bar->ThumbPos, 0);
  handler.SetMousePos(5, 50);
  handler.DrawAll();
  // The mouse is inside the bar's rectangle, but a disabled bar leaves the hover to the form
  // beneath it.
  EXPECT_EQ(handler.Hover, &form);
}

TEST_F(ScrollTest, NoTravelKeepsTheThumbAtTheTop) {
  Tqm_ScrollBar* bar = Bar();
  bar->ThumbLength = 100;  // as long as the track
  bar->SetRange(0, 10, 5);
  EXPECT_EQ(bar->ThumbPos, 0);
  bar->MouseDown(0, 5, 30);
  bar->MouseMove(0, 5, 90);
  EXPECT_EQ(bar->ThumbPos, 0);
  EXPECT_EQ(bar->Position, 0);
  // Writing Max directly bypasses SetRange, which would disable the bar as it does for 3 to 3 in
  // the test above. UpdateThumb has to cope with a zero range by itself.
  bar->Max = bar->Min;  // enabled with an empty range
  bar->UpdateThumb();
  EXPECT_EQ(bar->ThumbPos, 0);
}

TEST_F(ScrollTest, ScrollButtonStaysBetweenItsBounds) {
  auto* thumb = new Tqm_ScrollButton(&form);
  thumb->Orientation = 1;
  thumb->SetBounds(0, 50, 10, 10);
  thumb->SetMinPos(10);
  thumb->SetMaxPos(90);
  int moves = 0, releases = 0;
  thumb->OnMove = [&] { ++moves; };
  thumb->OnRelease = [&] { ++releases; };
  thumb->MouseDown(0, 0, 55);
  thumb->MouseMove(0, 0, -100);
  EXPECT_EQ(thumb->Top, 10);
  thumb->MouseMove(0, 0, -50);
  // The second move leaves Top at 10, yet OnMove still fires: it reports each drag event, not each
  // change of place.
  EXPECT_EQ(moves, 2);
  thumb->MouseMove(0, 0, 500);
  EXPECT_EQ(thumb->Top, 90);
  thumb->MouseUp(0, 0, 0);
  thumb->MouseUp(0, 0, 0);
  // Only the release that ends a drag is reported; the second MouseUp finds none.
  EXPECT_EQ(releases, 1);
  // Lowering the bound pulls a thumb that is already past it back inside, from 90 to 40.
  thumb->SetMaxPos(40);
  EXPECT_EQ(thumb->Top, 40);
}

// A scrollable pop-up list.
class ListForm : public TDrel_PopForm {};

TEST_F(ScrollTest, PopListLinesAndThumb) {
  ListForm list;
  list.SetBounds(0, 0, 120, 200);
  list.CreateControls();
  EXPECT_EQ(list.VisibleRows, 8);
  list.SetCount(12);
  EXPECT_EQ(list.ShownRows, 8);
  for (int i = 0; i < 5; ++i) list.LineDown();
  // The fifth step is refused, because 12 entries with 8 shown leave 4 as the last top index.
  EXPECT_EQ(list.TopIndex, 4);
  // The thumb starts at 20 and travels 200 - 51 = 149 pixels, so the last index puts it at 169.
  EXPECT_EQ(list.Thumb->Top, 169);
  list.LineUp();
  EXPECT_EQ(list.TopIndex, 3);
  list.Thumb->Top = 20 + 149 / 2;
  list.ThumbMoved();
  // 74 pixels down gives 296 / 149, rounded down to 1.
  EXPECT_EQ(list.TopIndex, 4 * 74 / 149);
  list.SetCount(5);
  list.PlaceThumb();
  EXPECT_EQ(list.Thumb->Top, 20);
  list.Thumb->Top = 100;
  list.ThumbMoved();
  // Five entries fit in eight rows, so no thumb position can scroll the list.
  EXPECT_EQ(list.TopIndex, 0);
}

TEST_F(ScrollTest, ShortPopListHasNoTravelAndNoDivision) {
  ListForm list;
  // A height of 51 leaves exactly 51 - 51 = 0 pixels of travel, the divisor when a thumb position
  // becomes an index.
  list.SetBounds(0, 0, 120, 51);
  list.CreateControls();
  list.SetCount(30);
  list.Thumb->Top = 20;
  list.ThumbMoved();
  EXPECT_EQ(list.TopIndex, 0);
  list.LineDown();
  EXPECT_EQ(list.Thumb->Top, 20);
}

TEST_F(ScrollTest, PopupSlots) {
  ListForm a, b;
  Tqm_PopForm plain;
  // The casts give the braced list one element type; the forms are of different classes.
  for (Tqm_Form* f : {static_cast<Tqm_Form*>(&a), static_cast<Tqm_Form*>(&b), static_cast<Tqm_Form*>(&plain)}) {
    f->SetBounds(30, 40, 100, 100);
    handler.AddForm(f);
  }
  plain.Popup(0, 120);
  // An x of 0 keeps the form's own Left instead of moving it to the edge.
  EXPECT_EQ(plain.Left, 30);
  a.Popup(5, 6);
  EXPECT_EQ(a.Left, 5);
  handler.ResetForms();
  EXPECT_TRUE(a.Visible && plain.Visible);
  b.Popup(0, 0);
  handler.ResetForms();
  // List pop-ups share one slot, so b displaces a once the forms are reset. The plain pop-up has a
  // slot of its own and stays open.
  EXPECT_FALSE(a.Visible);
  EXPECT_TRUE(b.Visible && plain.Visible);
  // These forms are locals and go before the handler does, so they must leave its list here.
  for (Tqm_Form* f : {static_cast<Tqm_Form*>(&a), static_cast<Tqm_Form*>(&b), static_cast<Tqm_Form*>(&plain)})
    handler.RemoveForm(f);
}

// ---- the paged scroll bar --------------------------------------------------------------

class PagedTest : public ScrollTest {
 protected:
  TDrel_ScrollBar* Paged() {
    auto* bar = new TDrel_ScrollBar(&form);
    bar->SetUpButtonBounds(230, 5, 15, 20);
    bar->SetDownButtonBounds(230, 144, 15, 20);
    return bar;
  }
};

TEST_F(PagedTest, LayoutFromTheArrows) {
  TDrel_ScrollBar* bar = Paged();
  // The arrows end at 25 and start at 144; a gap of 2 at either end leaves 144 - 25 - 4 = 115.
  EXPECT_EQ(bar->TrackLength, 115);
  EXPECT_EQ(bar->Page, 5);
  EXPECT_EQ(bar->Thumb->MinPos, 28);
  EXPECT_EQ(bar->Thumb->MaxPos, 5 + 20 + 2 + 115 - 13);
  // The track is made of a top and a bottom piece of its picture, which together must fill its
  // length exactly.
  EXPECT_EQ(bar->TopPiece + (bar->TrackPictureHeight - bar->BottomFrom), 115);
  // The parts come before the bar in the parent's children.
  EXPECT_EQ(form.Child(form.ChildCount - 1), bar);
}

TEST_F(PagedTest, RepeatIntervals) {
  TDrel_ScrollBar* bar = Paged();
  // 11, 21 and 31 are the first counts with a shorter interval. A negative count gets the shortest
  // one.
  const int32_t cases[][2] = {{10, 200}, {11, 150}, {21, 100}, {31, 60}, {-1, 60}};
  for (const auto& c : cases) {
    bar->SetCount(c[0]);
    EXPECT_EQ(bar->RepeatInterval, c[1]) << c[0];
  }
}

TEST_F(PagedTest, ScrollToEndAndSteps) {
  TDrel_ScrollBar* bar = Paged();
  bar->SetCount(23);
  bar->ScrollToEnd();
  // The last position is the count less a page: 23 - 5 = 18.
  EXPECT_EQ(bar->Position, 18);
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MaxPos);
  bar->ScrollDown();
  EXPECT_EQ(bar->Position, 18);
  bar->ResetPosition();
  EXPECT_EQ(bar->Position, 0);
  EXPECT_EQ(bar->Thumb->Top, 28);
  bar->SetCount(4);
  // Four entries are less than a page of 5, so there is nowhere to scroll.
  bar->ScrollDown();
  EXPECT_EQ(bar->Position, 0);
  bar->PlaceThumb();
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MinPos);
}

TEST_F(PagedTest, ZeroRowStepAndNoTravel) {
  TDrel_ScrollBar* bar = Paged();
  bar->RowStep = 0;
  // Page is recomputed by Layout. A row step of 0 must yield an empty page rather than a division
  // by zero, and the end position is then the full count, 3.
  bar->Layout();
  EXPECT_EQ(bar->Page, 0);
  bar->SetCount(3);
  bar->ScrollToEnd();
  EXPECT_EQ(bar->Position, 3);
  bar->Thumb->MaxPos = bar->Thumb->MinPos;  // no travel
  bar->PositionFromThumb();
  EXPECT_EQ(bar->Position, 0);
  bar->Position = 2;
  bar->PlaceThumb();
  EXPECT_EQ(bar->Thumb->Top, bar->Thumb->MinPos);
}

TEST_F(PagedTest, HoldingTheTrackRepeatsOneEntryPerInterval) {
  TDrel_ScrollBar* bar = Paged();
  bar->SetCount(15);  // 150 ms
  bar->SetVisible(true);
  bar->MouseDown(0, 235, 120);  // below the thumb
  // The press itself moves one entry at once; repeats follow from the draws.
  EXPECT_EQ(bar->Position, 1);
  EXPECT_EQ(bar->DownHeld, 1);
  qm_NowTime += 150;
  handler.DrawAll();
  // Exactly 150 ms is not enough: the interval must be exceeded, so the repeat comes at 151.
  EXPECT_EQ(bar->Position, 1);
  qm_NowTime += 1;
  handler.DrawAll();
  EXPECT_EQ(bar->Position, 2);
  bar->MouseUp(0, 0, 0);
  qm_NowTime += 1000;
  handler.DrawAll();
  EXPECT_EQ(bar->Position, 2);
}

}  // namespace
