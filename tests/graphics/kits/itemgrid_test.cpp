/*
 * Tests a grid that shows a list of entries through a window of cells, five columns by four rows.
 * Draw finds the entry under the mouse, keeps it as HoverIndex and times the description, so a
 * test must draw after moving the mouse or the clock. Mouse events then pass on the hovered index.
 * Descriptions go out through the global KitHooks, which the fixture points at its own records.
 */
#include <vector>

#include "graphics/kits/b_itemgrid.h"
#include "kits_fixture.h"

namespace itemgrid_test {

using kits_test::KitTest;
using widget_test::TestForm;

class ItemGridTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form = new TestForm();
    form->SetBounds(100, 50, 300, 300);
    handler.AddForm(form);
    handler.ShowForm(form, true);
    grid = new TB_ItemGrid(form);
    // Comes before the cells are filled, because the layout gives Cells its size.
    grid->SetLayout(5, 4);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 5; ++c) grid->Cells[r][c] = {10 + 32 * c, 10 + 32 * r, 32, 32};
    // Seven entries, ids 100 to 106, fill the first row and two cells of the second.
    for (uint16_t i = 0; i < 7; ++i) grid->AddEntry({static_cast<uint16_t>(100 + i), i, 0});
    KitHooks.ShowItemInfo = [this](uint16_t id, uint16_t, uint8_t, int32_t x, int32_t y, int32_t extra) {
      shown.push_back({id, x, y, extra});
    };
    KitHooks.HideItemPopup = [this] { ++hides; };
  }
  void TearDown() override {
    handler.RemoveForm(form);
    delete form;
    KitTest::TearDown();
  }
  // The screen point in the middle of cell (row, column).
  void OnCell(int r, int c) { Mouse(100 + 10 + 32 * c + 16, 50 + 10 + 32 * r + 16); }

  struct Shown {
    uint16_t id;
    int32_t x, y, extra;
  };
  TestForm* form = nullptr;
  TB_ItemGrid* grid = nullptr;
  std::vector<Shown> shown;
  int hides = 0;
};

TEST_F(ItemGridTest, RowsShowEntriesFromTheTopRowAndEmptyCellsCannotBeHit) {
  struct Case {
    uint8_t topRow;
    int r, c;
    int32_t want;
  };
  // TopRow counts from 1, so the index is (TopRow - 1 + r) x 5 + c. Case {2, 0, 1} gives 6, the
  // last entry; {2, 0, 2} gives 7, past the end, so -1; TopRow 0 gives -5, also -1.
  for (const Case& k : {Case{1, 1, 0, 5}, Case{1, 1, 1, 6}, Case{1, 1, 2, -1}, Case{1, 2, 0, -1}, Case{1, 0, 4, 4},
                        Case{2, 0, 0, 5}, Case{2, 0, 1, 6}, Case{2, 0, 2, -1}, Case{0, 0, 0, -1}}) {
    grid->TopRow = k.topRow;
    OnCell(k.r, k.c);
    EXPECT_EQ(grid->HitTest(), k.want) << int(k.topRow) << " " << k.r << "," << k.c;
  }
  grid->TopRow = 2;
  canvas.calls.clear();
  kitCanvas.calls.clear();
  grid->Draw(handler);
  const auto items = kitCanvas.Of("item");
  ASSERT_EQ(items.size(), 2u);
  // With TopRow 2 the first cell shows entry 5, id 105, at the form's corner plus (10, 10).
  EXPECT_EQ(items[0].index, 105);
  EXPECT_EQ(items[0].x, 110);
  EXPECT_EQ(items[0].y, 60);
}

TEST_F(ItemGridTest, TheDescriptionOpensOnceAfterTwoSecondsAndClosesOnLeaving) {
  OnCell(0, 1);
  grid->Draw(handler);
  EXPECT_EQ(grid->HoverIndex, 1);
  EXPECT_EQ(handler.Hover, grid);
  // Exactly 2000 ms is not enough; the description opens at 2001, and the second draw at that time
  // does not open it again.
  qm_NowTime += 2000;
  grid->Draw(handler);
  EXPECT_TRUE(shown.empty());
  qm_NowTime += 1;
  grid->Draw(handler);
  grid->Draw(handler);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, 101);
  // The form's left 100 plus the left edge of cell 1, 10 + 32.
  EXPECT_EQ(shown[0].x, 100 + 42);
  EXPECT_EQ(shown[0].extra, -1);
  // Earlier draws may have hidden too, so only the difference counts.
  const int hidesBefore = hides;
  OnCell(0, 2);  // another entry: hidden, the wait starts again
  grid->Draw(handler);
  EXPECT_EQ(hides, hidesBefore + 1);
  // 3501 ms after the first hover but only 1500 on this entry, so nothing opens.
  qm_NowTime += 1500;
  grid->Draw(handler);
  EXPECT_EQ(shown.size(), 1u);
  Mouse(0, 0);
  grid->Draw(handler);
  EXPECT_EQ(grid->HoverIndex, -1);
  // Leaving hides again, although this entry's description never opened.
  EXPECT_EQ(hides, hidesBefore + 2);
}

TEST_F(ItemGridTest, EventsCarryTheHoveredIndexOnlyWhileEnabled) {
  std::vector<int32_t> clicks;
  grid->OnClick = [&](int32_t i) { clicks.push_back(i); };
  OnCell(1, 0);
  // This draw sets the hovered index that the press reports.
  grid->Draw(handler);
  grid->RightMouseDown(0, 0, 0);
  grid->Enabled = false;
  grid->RightMouseDown(0, 0, 0);
  qm_NowTime += 2001;
  grid->Draw(handler);  // a disabled grid still describes
  EXPECT_EQ(clicks, std::vector<int32_t>{5});
  EXPECT_EQ(shown.size(), 1u);
  // The mouse is still over entry 5, but a disabled grid gives no item.
  EXPECT_EQ(grid->ItemAtMouse(), -1);
}

TEST_F(ItemGridTest, EntriesAndAnEmptyLayout) {
  grid->DeleteEntry(0);
  // An index past the end changes nothing; only the first deletion counts.
  grid->DeleteEntry(50);
  EXPECT_EQ(grid->Count(), 6);
  EXPECT_EQ(grid->GetEntry(0).ItemId, 101);
  // Six entries remain, so 6 is one past the end; like -1, it yields an entry with id 0.
  EXPECT_EQ(grid->GetEntry(6).ItemId, 0);
  EXPECT_EQ(grid->GetEntry(-1).ItemId, 0);
  grid->SetLayout(0, 4);
  // Either no rows at all or rows without cells will do for zero columns.
  EXPECT_TRUE(grid->Cells.empty() || grid->Cells[0].empty());
  OnCell(0, 0);
  EXPECT_EQ(grid->HitTest(), -1);
  kitCanvas.calls.clear();
  grid->Draw(handler);
  EXPECT_TRUE(kitCanvas.Of("item").empty());
  grid->Clear();
  EXPECT_EQ(grid->Count(), 0);
}

}  // namespace itemgrid_test
