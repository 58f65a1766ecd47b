// The real program, headless, against the loopback server: the stall
// windows of a house scroll by mouse. Dragging a list's thumb moves the
// first row shown with it and letting go puts the thumb at that row's place;
// the keeper's bag bar shows the bag's later rows.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "base/qm_bytes.h"
#include "features/building/pelk_chandleryform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_regraterform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "support/views/building_view.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace stall_scroll {

class StallScrollProgramTest : public ProgramLoopbackTest {
 protected:
  // 188/24: n goods of the selling stall, of the own house (its keeper's
  // window) or of another player's (the buyer's).
  void SellingStall(bool own, int n) {
    ASSERT_NE(BuildingView().HomeHandle(), nullptr);
    BuildingView().HomeHandle()->CurrentHouse.Owner = own ? static_cast<uint32_t>(OwnManOrRoleId()) : 999;
    std::string goods(1, '\x18');
    for (int i = 0; i < n; ++i) goods += PackWord(501) + PackWord(2) + '\x03' + PackLong(10);
    server.SendShort(0xBC, goods);
  }
  // Drags the thumb's middle to the screen row y.
  void DragThumb(Tqm_ScrollButton* thumb, int32_t y) {
    const TPoint at = Centre(thumb);
    Drag(at, TPoint{at.X, y});
    clock->Advance(300);
    Step(2);
  }
  static int32_t ScreenTop(const Tqm_GrBasic* w) { return w->ScreenRect().Top; }
};

TEST_F(StallScrollProgramTest, ThePurchaseStallsThumbScrollsTheCatalogue) {
  ASSERT_TRUE(EnterTownQuietly());
  BuildingView().HomeHandle()->CurrentHouse.Owner = static_cast<uint32_t>(OwnManOrRoleId());
  server.SendShort(0xBC, std::string{'\x11', '\x03', '\xFA', '\x2A', 5, 0, 100, 0, 0, 0});
  TPelk_RegraterForm* stall = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (stall = BuildingView().RegraterForm()) && stall->Visible; }, 300));
  Step(40);
  const int32_t span = stall->RowCount - TPelk_RegraterForm::kRowsShown;
  ASSERT_GT(span, 0) << "the catalogue fills more than one view";
  const int32_t travel = TPelk_RegraterForm::kThumbHighest - TPelk_RegraterForm::kThumbLowest;
  // Half way down, then past the end, then back to the top.
  const int32_t half = stall->Top + TPelk_RegraterForm::kThumbLowest + travel / 2 + 5;
  const struct {
    int32_t y;
    int32_t firstRow;
  } drags[] = {
      {half, travel / 2 * span / travel},
      {stall->Top + 500, span},
      {stall->Top + 20, 0},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.y);
    DragThumb(stall->Thumb, d.y);
    EXPECT_EQ(stall->FirstRow, d.firstRow);
    // Let go, the thumb stands at the first row's place.
    EXPECT_EQ(stall->Thumb->Top, TPelk_RegraterForm::kThumbLowest + travel * d.firstRow / span);
  }
  // A page down moves ten rows, also past the last full view; the thumb
  // follows within its track.
  Click(Centre(stall->Child(2)));  // the page-down button
  clock->Advance(300);
  Step(3);
  EXPECT_EQ(stall->FirstRow, 10);
  EXPECT_EQ(stall->Thumb->Top,
            std::min(TPelk_RegraterForm::kThumbHighest, TPelk_RegraterForm::kThumbLowest + travel * 10 / span));
}

TEST_F(StallScrollProgramTest, TheBuyersThumbScrollsTheGoods) {
  ASSERT_TRUE(EnterTownQuietly());
  SellingStall(false, 15);
  TPelk_Chandlery_BuyerForm* stall = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (stall = BuildingView().ChandleryBuyerForm()) && stall->Visible; }, 300));
  ASSERT_EQ(stall->RowCount, 15);
  Step(40);
  DragThumb(stall->Thumb, stall->Top + 400);
  EXPECT_EQ(stall->TopRow, 5);
  EXPECT_EQ(stall->Thumb->Top, 295);
  // The row buttons move one row and the thumb with it: 95 + 200 * 4 / 5.
  const int32_t rowUpY = stall->Top + 71 + 10;
  Click(TPoint{stall->Left + 318 + 8, rowUpY});
  clock->Advance(300);
  Step(3);
  EXPECT_EQ(stall->TopRow, 4);
  EXPECT_EQ(stall->Thumb->Top, 255);
}

TEST_F(StallScrollProgramTest, TheKeepersBagBarShowsTheLaterRows) {
  ASSERT_TRUE(EnterTownQuietly());
  // 23 items in the first bag: rows 0 to 4.
  qm_Role1->UsedSlots[0] = 23;
  for (int i = 0; i < 23; ++i) qm_Role1->PutIntoBagSlot(1, i, static_cast<uint16_t>(11001 + i), 0, 0);
  SellingStall(true, 2);
  TPelk_ChandleryForm* stall = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (stall = BuildingView().ChandleryForm()) && stall->Visible; }, 300));
  Step(40);
  // Before a tab press the bar has nothing to scroll.
  EXPECT_FALSE(stall->BagScrollBar->Enabled);
  // The first bag's tab is down from the start: the second, then the first.
  for (Tqm_TabButton* tab : {stall->Tabs[1], stall->Tabs[0]}) {
    Click(Centre(tab));
    clock->Advance(300);
    Step(3);
  }
  ASSERT_EQ(stall->SelectedTab, 1);
  ASSERT_TRUE(stall->BagScrollBar->Enabled);
  EXPECT_EQ(stall->BagScrollBar->Max, 4);
  // Its lower arrow: one row down; the first cell shows slot 5.
  const TRect bar = stall->BagScrollBar->ScreenRect();
  Click(TPoint{bar.Left + 12, bar.Bottom - 12});
  Step(2);
  EXPECT_EQ(stall->BagFirstRow[0], 1);
  EXPECT_EQ(stall->BagCells[0]->SlotOf(), 5);
  // The second bag keeps its own row.
  EXPECT_EQ(stall->BagFirstRow[1], 0);
}

}  // namespace stall_scroll
}  // namespace shelltest

namespace shelltest {
namespace stall_scroll {

// The game ends (the program closes) with the selling stall's window open,
// the keeper's or a buyer's: the stage's teardown frees it, so that no later
// game finds it.
class StallsEndProgramTest : public StallScrollProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StallsEndProgramTest, TheSellingStallsWindowEndsWithTheGame) {
  const bool own = GetParam();
  ASSERT_TRUE(EnterTownQuietly());
  SellingStall(own, 2);
  ASSERT_TRUE(RunUntil(
      [&] {
        return own ? BuildingView().ChandleryForm() != nullptr : BuildingView().ChandleryBuyerForm() != nullptr;
      },
      300));
  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  EXPECT_EQ(BuildingView().ChandleryForm(), nullptr);
  EXPECT_EQ(BuildingView().ChandleryBuyerForm(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, StallsEndProgramTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Keeper" : "Buyer"; });

}  // namespace stall_scroll
}  // namespace shelltest
