// The wedding celebration of the map view: the sprites wait while it is
// off, the fans rise first, the crossing pair releases the blessing once on
// its way, and the fountains follow with their echoes above the screen.
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "graphics/widgets/widget_fixture.h"
#include "world/drel_letcharfire.h"
#include "world/qm_mapctrl.h"

namespace celebration_test {

class Celebration : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    canvas.names = {{"qmbd001", 1}, {"qmbd002", 2}};
    view.OriginX = 1000;
    view.OriginY = 2000;
    FireTextRegistry.Clear();
  }
  void TearDown() override {
    FireTextRegistry.Clear();
    WidgetTest::TearDown();
  }
  // One frame of 20 ms of the overlay pass.
  void Frame() {
    qm_NowTime += 20;
    canvas.calls.clear();
    view.DrawOverlays();
  }
  int Shows() const {
    int n = 0;
    for (const auto& s : FireTextRegistry.Shows) n += s ? 1 : 0;
    return n;
  }

  Tqm_MapCtrl view;
};

TEST_F(Celebration, WhileOffTheSpritesWaitAtTheirStartingPlaces) {
  view.Fans[2].BX = 333;
  view.Crossing.AY = 7;
  view.CelebrationPhase1 = 1;
  Frame();
  EXPECT_EQ(view.Fans[2].BX, 0);
  EXPECT_EQ(view.Fans[2].AX, 750);
  EXPECT_EQ(view.Fans[2].AY, 600);
  EXPECT_EQ(view.Crossing.AY, 100);
  EXPECT_EQ(view.Fountains[1].BX, 382);
  EXPECT_EQ(view.Fountains[1].BY, 500);
  EXPECT_EQ(view.CelebrationPhase1, 0);
  EXPECT_TRUE(canvas.Of("rect").empty());
}

TEST_F(Celebration, FansThenTheCrossingWithOneBlessingThenTheFountains) {
  view.Celebration = 1;
  Frame();
  // The five fan pairs at the bottom corners, B then A.
  const auto first = canvas.Of("rect");
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first[0].index, 2);
  EXPECT_EQ(first[0].x, 0);
  EXPECT_EQ(first[0].y, 600);
  EXPECT_EQ(first[1].index, 1);
  EXPECT_EQ(first[1].x, 750);
  EXPECT_EQ(first[0].rect.Right - first[0].rect.Left, 36);
  // Pair k climbs 12 - 2k and spreads 2k a frame.
  EXPECT_EQ(view.Fans[0].BX, 2);
  EXPECT_EQ(view.Fans[0].BY, 590);
  EXPECT_EQ(view.Fans[4].AX, 740);
  EXPECT_EQ(view.Fans[4].AY, 598);

  int frames = 1;
  while (!view.CelebrationPhase1 && frames < 500) Frame(), ++frames;
  EXPECT_EQ(frames, 81) << "the fifth pair's B leaves the right edge";
  int blessings = 0;
  while (!view.CelebrationPhase2 && frames < 1000) {
    const int before = Shows();
    Frame();
    ++frames;
    blessings += Shows() - before;
  }
  EXPECT_EQ(blessings, 1) << "the crossing B stands on 126 once";
  ASSERT_NE(FireTextRegistry.Shows[0], nullptr);
  const TDrel_LetCharFire& text = *FireTextRegistry.Shows[0];
  EXPECT_EQ(text.ShowNo, 1);
  EXPECT_EQ(text.CharCount, 8) << "荣谐伉俪百年好合";
  EXPECT_EQ(text.OriginX, 1400 - 185);
  EXPECT_EQ(text.OriginY, 2400 - 260);
  EXPECT_EQ(text.Style, 1);
  EXPECT_GE(text.Colour, 1);
  EXPECT_LE(text.Colour, 6);
  EXPECT_EQ(FireTextRegistry.Counts[0], 16u);
  EXPECT_EQ(FireTextRegistry.Active, 1);
  EXPECT_GT(view.Crossing.BX, 600);

  // The fountains rise; once the slowest B is above the screen every
  // fountain sprite is drawn a second time, lower down.
  const int32_t start = view.Fountains[2].BY;
  EXPECT_EQ(start, 493) << "moved once with the frame that set the phase";
  size_t drawn = 0;
  while (view.Fountains[2].BY >= 0) {
    Frame();
    drawn = canvas.Of("rect").size();
  }
  Frame();
  EXPECT_EQ(canvas.Of("rect").size(), drawn + 6);
}

TEST_F(Celebration, ABlessingNeedsAFreeSlotOfTheTenFireworkTexts) {
  for (int i = 0; i < 10; ++i) view.ShowBlessing();
  EXPECT_EQ(Shows(), 10);
  EXPECT_EQ(FireTextRegistry.Shows[9]->ShowNo, 10);
  view.ShowBlessing();
  EXPECT_EQ(Shows(), 10);
  FireTextRegistry.Shows[4].reset();
  view.ShowBlessing();
  EXPECT_EQ(FireTextRegistry.Shows[4]->ShowNo, 5);
}

}  // namespace celebration_test
