// The scrolling arithmetic of the list windows' base: arrows, the dragged
// thumb and its placing.
#include <gtest/gtest.h>

#include "graphics/widgets/widget_fixture.h"
#include "ui/drel_scrollform.h"

namespace drel_scrollform_test {

class ScrollFormTest : public widget_test::WidgetTest {
 protected:
  // A list of rows rows, pages of page rows, the thumb travelling lo..hi.
  void Set(int32_t rows, int32_t page, int32_t lo, int32_t hi, int32_t top = 0) {
    form.RowCount = rows;
    form.PageRows = page;
    form.Thumb->MinPos = lo;
    form.Thumb->MaxPos = hi;
    form.TopRow = top;
    form.PlaceThumb();
  }
  TDrel_ScrollForm form;
};

TEST_F(ScrollFormTest, ArrowsStepOneRowWithinTheList) {
  struct Case {
    int32_t rows, page, top;
    bool down;
    int32_t topAfter, thumbAfter;
  };
  const Case cases[] = {
      {25, 10, 14, true, 15, 190},  // the last page: the thumb at its end
      {25, 10, 15, true, 15, 190},  // nothing further down
      {25, 10, 15, false, 14, 180},
      {25, 10, 0, false, 0, 40},    // nothing above the first row
      {8, 10, 0, true, 0, 40},      // rows within one page: the arrows change nothing
      {10, 10, 0, true, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows from " + std::to_string(c.top));
    Set(c.rows, c.page, 40, 190, c.top);
    c.down ? form.ScrollDown() : form.ScrollUp();
    EXPECT_EQ(form.TopRow, c.topAfter);
    EXPECT_EQ(form.Thumb->Top, c.thumbAfter);
  }
}

TEST_F(ScrollFormTest, TheDraggedThumbPicksTheRowAndSnapsToItOnRelease) {
  Set(25, 10, 40, 190);
  form.Thumb->Top = 115;
  form.ThumbMoved();
  EXPECT_EQ(form.TopRow, 7);
  form.PlaceThumb();
  EXPECT_EQ(form.Thumb->Top, 110);
}

TEST_F(ScrollFormTest, AThumbWithoutTravelLeavesTheTopRow) {
  // A derived window that has not given the thumb its travel yet: no row
  // is picked (and nothing divides by the empty travel).
  for (int32_t hi : {40, 20}) {
    SCOPED_TRACE(hi);
    Set(25, 10, 40, hi, 5);
    form.Thumb->Top = 40;
    form.ThumbMoved();
    EXPECT_EQ(form.TopRow, 5);
    form.PlaceThumb();
    EXPECT_EQ(form.Thumb->Top, 40);
  }
}

TEST_F(ScrollFormTest, TheCloseButtonRunsTheDerivedWindowsHook) {
  struct Closing : TDrel_ScrollForm {
    int closed = 0;
    void CloseHook() override { ++closed; }
  } window;
  ASSERT_TRUE(window.CloseButton->OnMouseDown);
  window.CloseButton->OnMouseDown();
  EXPECT_EQ(window.closed, 1);
}

}  // namespace drel_scrollform_test
