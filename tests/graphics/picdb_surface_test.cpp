// The display surfaces that the picture database keeps its pictures in.
#include <gtest/gtest.h>

#include "graphics/dxsurface.h"

namespace {

// Fills the surface with 1 + x + 100 * y, so position (2, 1) holds 103 and, up to 100 columns, a
// wrong row or column shows in the value. Rows are stepped by Pitch, which counts bytes, hence the
// byte pointer.
void Number(TDirectDrawSurface& s) {
  TDDSurfaceDesc d;
  ASSERT_TRUE(s.Lock(d));
  for (int32_t y = 0; y < d.Height; ++y)
    for (int32_t x = 0; x < d.Width; ++x)
      reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(d.Bits) + y * d.Pitch)[x] = static_cast<uint16_t>(1 + x + 100 * y);
  // The lock is exclusive: without this, a later Lock on the surface would fail.
  s.Unlock();
}

}  // namespace

TEST(DisplaySurface, LockIsExclusiveAndFreedSurfacesCannotBeLocked) {
  TDirectDrawSurface s(4, 3);
  TDDSurfaceDesc d;
  ASSERT_TRUE(s.Lock(d));
  // Four pixels of two bytes each.
  EXPECT_EQ(d.Pitch, 8);
  EXPECT_EQ(d.Width, 4);
  TDDSurfaceDesc again;
  EXPECT_FALSE(s.Lock(again));
  s.Unlock();
  EXPECT_TRUE(s.Lock(again));
  s.Unlock();
  // One side of zero is enough to make the surface empty.
  s.SetSize(0, 5);
  EXPECT_TRUE(s.Empty());
  EXPECT_FALSE(s.Lock(d));
}

TEST(DisplaySurface, ColourKeyOfTheSourceDecidesTransparentDraws) {
  TDirectDrawSurface src(3, 1), dst(3, 1);
  Number(src);  // 1, 2, 3
  src.SetTransparentColor(2);
  dst.Fill(9);
  dst.Draw(0, 0, src, true);
  EXPECT_EQ(dst.Pixel(0, 0), 1);
  EXPECT_EQ(dst.Pixel(1, 0), 9);
  EXPECT_EQ(dst.Pixel(2, 0), 3);
  dst.Draw(0, 0, src, false);
  EXPECT_EQ(dst.Pixel(1, 0), 2);
}

TEST(DisplaySurface, RectangleDrawsClipToSourceAndTarget) {
  TDirectDrawSurface src(10, 10), dst(8, 8);
  Number(src);
  dst.Fill(0);
  // The part left of and above the source moves the drawn part with it.
  dst.Draw(2, 2, TRect{-1, -1, 4, 4}, src, false);
  // Clipping one column and row moves the start from (2, 2) to (3, 3); source pixels 0 to 3 land
  // on 3 to 6, and 7 keeps the fill.
  EXPECT_EQ(dst.Pixel(2, 2), 0);
  EXPECT_EQ(dst.Pixel(3, 3), src.Pixel(0, 0));
  EXPECT_EQ(dst.Pixel(6, 6), src.Pixel(3, 3));
  EXPECT_EQ(dst.Pixel(7, 7), 0);
  dst.Draw(6, -3, TRect{0, 0, 10, 10}, src, false);
  // Three rows are cut off at the top, so target row 0 shows source row 3.
  EXPECT_EQ(dst.Pixel(6, 0), src.Pixel(0, 3));
  EXPECT_EQ(dst.Pixel(7, 6), src.Pixel(1, 9));
}

TEST(DisplaySurface, StretchPicksSourcePixelsByWholeNumberDivision) {
  TDirectDrawSurface src(20, 1), dst(10, 3);
  Number(src);
  dst.Fill(0);
  dst.StretchDraw(TRect{0, 0, 10, 1}, TRect{0, 0, 20, 1}, src, false);
  for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(dst.Pixel(x, 0), src.Pixel(2 * x, 0));
  // Three target pixels over two source pixels: 0, 0, 1 (dx * 2 / 3).
  dst.StretchDraw(TRect{0, 1, 3, 2}, TRect{5, 0, 7, 1}, src, false);
  EXPECT_EQ(dst.Pixel(0, 1), src.Pixel(5, 0));
  EXPECT_EQ(dst.Pixel(1, 1), src.Pixel(5, 0));
  EXPECT_EQ(dst.Pixel(2, 1), src.Pixel(6, 0));
  // Source pixels outside the source are not drawn.
  dst.StretchDraw(TRect{0, 2, 4, 3}, TRect{18, 0, 22, 1}, src, false);
  // Four pixels over four: columns 18 and 19 exist, 20 and 21 do not, so targets 2 and 3 stay 0.
  EXPECT_EQ(dst.Pixel(1, 2), src.Pixel(19, 0));
  EXPECT_EQ(dst.Pixel(2, 2), 0);
}

TEST(DisplaySurface, FillRectIsClipped) {
  TDirectDrawSurface s(5, 5);
  s.Fill(1);
  // Clipped to columns 3 and 4 and rows 0 and 1.
  s.FillRect(TRect{3, -2, 9, 2}, 7);
  EXPECT_EQ(s.Pixel(3, 0), 7);
  EXPECT_EQ(s.Pixel(4, 1), 7);
  EXPECT_EQ(s.Pixel(2, 0), 1);
  EXPECT_EQ(s.Pixel(4, 2), 1);
}
