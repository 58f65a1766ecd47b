/*
 * Checks that drawing a picture also reports whether a given point lies on it. A hit passes the
 * widget to a setter function, and the tests read it back from g_hover, so a later hit replaces an
 * earlier one and a miss leaves it alone.
 */
#include <gtest/gtest.h>

#include "graphics/memsur.h"

namespace {

Tqm_GrBasic* g_hover = nullptr;
void SetHover(Tqm_GrBasic* w) { g_hover = w; }
// Makes distinct non-null pointers that are compared but must not be dereferenced.
Tqm_GrBasic* Widget(int n) { return reinterpret_cast<Tqm_GrBasic*>(static_cast<uintptr_t>(n) * 16); }

class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_hover = nullptr;
    SetHitTestHoverSetter(SetHover);
    dst.SetSize(20, 20);
    src.SetSize(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) src.Row(y)[x] = 0x1111;
    src.Row(1)[1] = 0;  // a key pixel
    src.SetTransparent(true);
  }
  // Removes the setter so that later tests do not write to g_hover.
  void TearDown() override { SetHitTestHoverSetter(nullptr); }
  Tqm_PlainPic dst, src;
};

}  // namespace

TEST_F(HitTest, KeyedCopyHitsOnlyVisiblePixels) {
  // Point (6, 6) on a picture drawn at (5, 5) is source pixel (1, 1).
  EXPECT_FALSE(dst.DrawAndHitTest(Widget(1), 6, 6, 5, 5, src, true));  // over the key pixel
  EXPECT_EQ(g_hover, nullptr);
  EXPECT_TRUE(dst.DrawAndHitTest(Widget(1), 5, 5, 5, 5, src, true));
  EXPECT_EQ(g_hover, Widget(1));
  // A later widget in the same frame takes the hover.
  EXPECT_TRUE(dst.DrawAndHitTest(Widget(2), 7, 8, 5, 5, src, true));
  EXPECT_EQ(g_hover, Widget(2));
  EXPECT_FALSE(dst.DrawAndHitTest(Widget(3), 9, 5, 5, 5, src, true));  // just right of the picture
  EXPECT_EQ(g_hover, Widget(2));
}

TEST_F(HitTest, OpaqueCopyHitsTheWholeClip) {
  EXPECT_TRUE(dst.DrawAndHitTest(Widget(1), 6, 6, 5, 5, src, false));
  EXPECT_EQ(dst.Pixel(6, 6), 0);  // the key pixel was copied
}

TEST_F(HitTest, NothingDrawnNothingHit) {
  Tqm_PlainPic empty(0, 0);
  EXPECT_FALSE(dst.DrawAndHitTest(Widget(1), 0, 0, 0, 0, empty, false));
  EXPECT_FALSE(dst.DrawAndHitTest(Widget(1), 30, 30, 30, 30, src, false));
  EXPECT_EQ(g_hover, nullptr);
}

TEST_F(HitTest, RectFormHitsOnlyInsideItsRectangle) {
  const TRect r{2, 0, 4, 2};
  // The rectangle's corner lands on the drawing position, so point (0, 0) is source pixel (2, 0).
  EXPECT_TRUE(dst.DrawRectAndHitTest(Widget(1), 0, 0, 0, 0, src, r, true));
  g_hover = nullptr;
  // (3, 1) in source coordinates lies beside the rectangle: not drawn, no hit.
  EXPECT_FALSE(dst.DrawRectAndHitTest(Widget(1), 2, 1, 0, 0, src, TRect{0, 0, 2, 2}, true));
  EXPECT_EQ(g_hover, nullptr);
}

TEST_F(HitTest, CheckerNeverHitsEvenSourcePoints) {
  // Parity is taken from the source point: (0, 0) has an even sum and misses, (1, 0) an odd one
  // and hits.
  EXPECT_FALSE(dst.DrawCheckerAndHitTest(Widget(1), 5, 5, 5, 5, src));
  EXPECT_TRUE(dst.DrawCheckerAndHitTest(Widget(1), 6, 5, 5, 5, src));
}

TEST_F(HitTest, UnsizedDestinationRaises) {
  Tqm_PlainPic none;
  EXPECT_THROW(none.DrawAndHitTest(Widget(1), 0, 0, 0, 0, src, true), EMemSurError);
}
