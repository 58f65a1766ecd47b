/*
 * Checks the 16-bit surface: clipping, colour keys, blending, shadows, loading from archives and
 * views over borrowed memory. Most tests fill a destination with a marker colour, draw a small
 * source onto it and look at which pixels changed. The pictures are local to the tests, apart from
 * the screen pictures, which are globals that exist before the tests run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"

namespace {

void Fill(Tqm_MemSur& s, uint16_t v) {
  for (int32_t y = 0; y < s.Height; ++y)
    for (int32_t x = 0; x < s.Width; ++x) s.Row(y)[x] = v;
}

// A source whose pixel (x, y) is 100 + y * 16 + x, with key pixels (0) where given.
void Pattern(Tqm_MemSur& s, int32_t w, int32_t h) {
  s.SetSize(w, h);
  // For the 4 x 4 sources below the values run from 100 to 151. None equals the destination's fill
  // of 1, so a changed pixel is a written pixel.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) s.Row(y)[x] = static_cast<uint16_t>(100 + y * 16 + x);
}

}  // namespace

TEST(Surface, ClippingTable) {
  // The counts follow from the 10 x 8 destination and the 4 x 4 source. At (-2, -1) two columns
  // and three rows are lost to nothing but the edge, as 2 * 3 = 6 pixels remain and source (2, 1)
  // lands at (0, 0). The rectangle {2, 2, 9, 9} is first cut to {2, 2, 4, 4}, which leaves 4.
  struct Case {
    const char* what;
    int32_t x, y;
    bool rect;
    TRect r;
    int32_t firstDstX, firstDstY;  // where source pixel (sx, sy) lands
    int32_t sx, sy;
    int32_t drawn;  // pixels written
  } cases[] = {
      {"inside", 2, 3, false, {}, 2, 3, 0, 0, 16},
      {"negative origin", -2, -1, false, {}, 0, 0, 2, 1, 6},
      {"right-bottom edge", 8, 6, false, {}, 8, 6, 0, 0, 4},
      {"wholly outside", 10, 0, false, {}, 0, 0, 0, 0, 0},
      {"far outside", -100000, 5, false, {}, 0, 0, 0, 0, 0},
      {"rect", 1, 1, true, {1, 1, 3, 3}, 1, 1, 1, 1, 4},
      {"rect partly off the source", 0, 0, true, {2, 2, 9, 9}, 0, 0, 2, 2, 4},
      {"rect wholly off the source", 0, 0, true, {5, 5, 9, 9}, 0, 0, 0, 0, 0},
      {"rect at negative origin", -1, 0, true, {0, 0, 4, 1}, 0, 0, 1, 0, 3},
  };
  for (const auto& c : cases) {
    Tqm_PlainPic dst(10, 8), src;
    Pattern(src, 4, 4);
    Fill(dst, 1);
    if (c.rect)
      dst.DrawRect(c.x, c.y, src, c.r, false);
    else
      dst.Draw(c.x, c.y, src, false);
    int32_t changed = 0;
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 10; ++x) changed += dst.Pixel(x, y) != 1;
    EXPECT_EQ(changed, c.drawn) << c.what;
    // With nothing drawn there is no landing pixel to compare.
    if (c.drawn) {
      EXPECT_EQ(dst.Pixel(c.firstDstX, c.firstDstY), src.Pixel(c.sx, c.sy)) << c.what;
    }
  }
}

// A block of pixels no picture holds is drawn keyed as a keyed picture of
// those pixels is drawn whole: inside, across each edge, wholly off, at
// widths below, at and past a vector's pixels, from a block whose rows are
// further apart than its width.
TEST(Surface, AKeyedBlockDrawsAsAKeyedPictureOfItsPixels) {
  // The destination is 100 x 48. Width 65 at x = -64 leaves just column 0, and at x = 99 just
  // column 99; 31 x 4 at (-30, 45) leaves one column of three rows.
  const struct {
    int32_t w, h, x, y;
  } cases[] = {
      {1, 1, 3, 4},     {7, 3, 0, 0},     {17, 5, 60, 30},  {33, 15, 40, 10}, {81, 15, 11, 7},
      {81, 15, -9, -4}, {81, 15, 50, 30}, {65, 2, -64, 0},  {65, 2, 99, 0},   {40, 9, 0, -9},
      {40, 9, 0, 40},   {31, 4, -30, 45}, {200, 3, -50, 1}, {16, 20, 84, -3}, {81, 15, -100000, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    Tqm_PlainPic picture(c.w, c.h), block(c.w + 5, c.h);  // the block's rows 5 pixels apart past its width
    picture.SetTransparent(true);
    picture.SetKeyColor(0x0841);
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x) {
        // Key pixels fall in a slanting pattern. The other values stay below 0x0841 (2113) at
        // these sizes, the highest being 2058, so no pixel becomes a key by accident.
        const uint16_t v = (x * 7 + y * 3) % 5 == 0 ? 0x0841 : static_cast<uint16_t>(200 + y * 97 + x);
        picture.Row(y)[x] = v;
        block.Row(y)[x] = v;
      }
    // The filler is not the key colour, so code that stepped rows by the width instead of the
    // pitch would draw it and fail the comparison.
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = c.w; x < c.w + 5; ++x) block.Row(y)[x] = 0x7777;
    Tqm_PlainPic expect(100, 48), got(100, 48);
    Fill(expect, 1);
    Fill(got, 1);
    expect.DrawRect(c.x, c.y, picture, TRect{0, 0, c.w, c.h}, true);
    // Pitch is in bytes, while the width and height are in pixels.
    got.DrawKeyedBlock(c.x, c.y, block.Pixels, c.w, c.h, block.Pitch, 0x0841);
    for (int32_t y = 0; y < 48; ++y)
      for (int32_t x = 0; x < 100; ++x) ASSERT_EQ(got.Pixel(x, y), expect.Pixel(x, y)) << x << "," << y;
  }
  Tqm_PlainPic unsized;
  const uint16_t one = 5;
  EXPECT_THROW(unsized.DrawKeyedBlock(0, 0, &one, 1, 1, 2, 0), EMemSurError);
}

TEST(Surface, BlitOntoUnsizedSurfaceRaises) {
  Tqm_PlainPic src(2, 2), dst;
  try {
    dst.Draw(0, 0, src, true);
    FAIL();
  } catch (const EMemSurError& e) {
    EXPECT_STREQ(e.what(), "memory not load");
  }
  // The other blits must refuse an unsized destination as well, since it has no memory to write
  // to.
  EXPECT_THROW(dst.DrawAlpha(0, 0, src, 128, true), EMemSurError);
  EXPECT_THROW(dst.DrawChecker(0, 0, src), EMemSurError);
}

TEST(Surface, KeyingRules) {
  Tqm_PlainPic src(2, 1), dst(2, 1);
  src.Row(0)[0] = 0;       // black
  src.Row(0)[1] = 0x0841;  // the key below
  src.SetKeyColor(0x0841);
  // Transparent false on the source: Draw copies every pixel, key included.
  Fill(dst, 0xFFFF);
  // Keying in Draw needs both the argument and the source's own flag. Here the argument is true
  // but the flag is still false.
  dst.Draw(0, 0, src, true);
  EXPECT_EQ(dst.Pixel(1, 0), 0x0841);
  // Transparent true: the key pixel keeps the destination.
  src.SetTransparent(true);
  Fill(dst, 0xFFFF);
  dst.Draw(0, 0, src, true);
  EXPECT_EQ(dst.Pixel(0, 0), 0);
  EXPECT_EQ(dst.Pixel(1, 0), 0xFFFF);
  // Additive without transparency still keys on black.
  Fill(dst, 0x1234);
  // With the argument false the key is black even though the source has its own key colour, so
  // 0x0841 is added like an ordinary pixel. The sum has no carry between colour channels, so plain
  // addition gives the expected value.
  dst.DrawAdditive(0, 0, src, false);
  EXPECT_EQ(dst.Pixel(0, 0), 0x1234);
  EXPECT_EQ(dst.Pixel(1, 0), 0x1234 + 0x0841);
  // Tinted skips key pixels even when the source is not transparent.
  src.SetTransparent(false);
  Fill(dst, 7);
  dst.DrawTinted(0, 0, src, 0);
  EXPECT_EQ(dst.Pixel(1, 0), 7);
  EXPECT_EQ(dst.Pixel(0, 0), 0);
  // Alpha 0 keeps the destination, 256 and more copies non-key pixels.
  src.Row(0)[0] = 0xF800;
  Fill(dst, 0x07E0);
  dst.DrawAlpha(0, 0, src, 0, false);
  EXPECT_EQ(dst.Pixel(0, 0), 0x07E0);
  // 300 is past full strength and must act as a plain copy, not wrap round to a weak blend.
  dst.DrawAlpha(0, 0, src, 300, false);
  EXPECT_EQ(dst.Pixel(0, 0), 0xF800);
}

TEST(Surface, CheckerDrawsEvenDestinationPixelsOnly) {
  // Two start columns show that the pattern is fixed to the destination: from 0 the first pixel
  // drawn in row 1 is x = 1, the source's second column, and from 1 it is the source's first.
  for (int32_t x0 : {0, 1}) {
    Tqm_PlainPic src(5, 4), dst(8, 6);
    Fill(src, 0x1111);
    Fill(dst, 2);
    dst.DrawChecker(x0, 1, src);
    for (int32_t y = 1; y < 5; ++y)
      for (int32_t x = x0; x < x0 + 5; ++x) {
        EXPECT_EQ(dst.Pixel(x, y), ((x + y) % 2 == 0) ? 0x1111 : 2) << x << "," << y;
      }
  }
}

TEST(Surface, PixelTests) {
  Tqm_PlainPic s(3, 3);
  Fill(s, 5);
  // Outside the picture the answer is true whatever the colour, so a caller has to check the
  // bounds itself if it needs a real match.
  EXPECT_TRUE(s.PixelIs(-1, 0, 9));
  EXPECT_TRUE(s.PixelIs(3, 0, 9));
  EXPECT_TRUE(s.PixelIs(1, 1, 5));
  EXPECT_FALSE(s.PixelIs(1, 1, 9));
  // (0, 2) has an even sum and passes without a colour match; (1, 2) has an odd sum and is
  // compared.
  EXPECT_TRUE(s.PixelIsChecker(0, 2, 9));
  EXPECT_FALSE(s.PixelIsChecker(1, 2, 9));
}

TEST(Surface, MakeShadow) {
  Tqm_PlainPic src(36, 36), dst(36, 36);
  Fill(src, 0);
  EXPECT_TRUE(Tqm_MemSur::MakeShadow(src, dst));
  for (int32_t y = 0; y < 36; ++y)
    for (int32_t x = 0; x < 36; ++x) ASSERT_EQ(dst.Pixel(x, y), 0);
  src.Row(2)[4] = 0xFFFF;
  src.Row(2)[5] = 0xFFFF;
  EXPECT_TRUE(Tqm_MemSur::MakeShadow(src, dst));
  // Both source pixels are set, yet the one at x = 4 gives a shadow and its neighbour at x = 5
  // stays 0.
  EXPECT_EQ(dst.Pixel(4, 2), kShadowColour);
  EXPECT_EQ(dst.Pixel(5, 2), 0);
  Tqm_PlainPic none, small(2, 2);
  // An unsized picture or a smaller destination gives false, unlike the blits, which throw.
  EXPECT_FALSE(Tqm_MemSur::MakeShadow(none, dst));
  EXPECT_FALSE(Tqm_MemSur::MakeShadow(src, none));
  EXPECT_FALSE(Tqm_MemSur::MakeShadow(src, small));
}

TEST(Surface, RawPictureFromArchive) {
  datawriter::MrgWriter w;
  w.Add("light", datawriter::RawPicture(3, 2, {1, 2, 3, 4, 5, 6}));
  datawriter::Bytes shortEntry = datawriter::RawPicture(3, 2, {1, 2, 3, 4, 5, 6});
  // One byte short of the six pixels that the stored size calls for.
  shortEntry.pop_back();
  w.Add("short", shortEntry);
  datawriter::Bytes huge;
  // A width of 100000 and a height of -1, with no pixels after them.
  datawriter::PutI32(huge, 100000);
  datawriter::PutI32(huge, -1);
  w.Add("bad", huge);
  auto f = Tqm_MrgFile::FromBytes(w.Build());
  Tqm_PlainPic p;
  ASSERT_TRUE(p.LoadRawFromArchive(*f, f->FindEntry("light")));
  EXPECT_EQ(p.Width, 3);
  EXPECT_EQ(p.Height, 2);
  EXPECT_EQ(p.Pixel(2, 1), 6);
  const uint16_t* kept = p.Pixels;
  ASSERT_TRUE(p.LoadRawFromArchive(*f, f->FindEntry("light")));
  EXPECT_EQ(p.Pixels, kept);  // same size: same memory
  EXPECT_FALSE(p.LoadRawFromArchive(*f, f->FindEntry("short")));
  EXPECT_FALSE(p.LoadRawFromArchive(*f, f->FindEntry("bad")));
  EXPECT_FALSE(p.LoadRawFromArchive(*f, -1));
  // The three failed loads left the picture at its earlier size.
  EXPECT_EQ(p.Width, 3);
}

TEST(Surface, FromBgr24) {
  Tqm_PlainPic p(2, 1);
  const uint8_t bgr[6] = {0xFF, 0, 0, 0x08, 0x04, 0xF8};
  p.FromBgr24(bgr);
  EXPECT_EQ(p.Pixel(0, 0), 0x001F);
  // Bytes come as blue, green, red and keep their top 5, 6 and 5 bits: 0x08 >> 3 is 1, 0x04 >> 2
  // is 1 and 0xF8 >> 3 is 31.
  EXPECT_EQ(p.Pixel(1, 0), (31 << 11) | (1 << 5) | 1);
}

TEST(Surface, ScreenPicturesExist) {
  EXPECT_EQ(ScreenPic.Width, 800);
  EXPECT_EQ(LightPic.Pic().Height, 600);
  EXPECT_TRUE(ScreenPic.Allocated);
}

TEST(Surface, SimplifiedModeFollowsTheChineseTypeSetting) {
  // Static so that the lambda can read it without a capture.
  static int type = 0;
  SetChineseTypeReader([] { return type; });
  EXPECT_TRUE(IsSimplifiedMode(false));
  type = 1;
  EXPECT_FALSE(IsSimplifiedMode(false));
  SetChineseTypeReader(nullptr);
  EXPECT_TRUE(IsSimplifiedMode(false));  // the default setting is 0
}

TEST(Surface, ViewOverForeignMemoryWithItsOwnPitch) {
  // A 5 x 3 view whose rows are 8 pixels apart; the 3 pixels after each row
  // belong to someone else and must stay as they are.
  std::vector<uint16_t> memory(8 * 3, 0xBEEF);
  {
    Tqm_MemSur view;
    view.Width = 5;
    view.Height = 3;
    // In bytes: 8 pixels of 2 bytes each.
    view.Pitch = 16;
    view.Pixels = memory.data();
    view.Allocated = true;
    Tqm_PlainPic src(7, 3);
    Fill(src, 0x0101);
    src.SetTransparent(true);
    // Seven pixels from x = -1 reach x = 5, so the right edge must be cut at the width of 5 and
    // not at the end of the row's memory.
    view.Draw(-1, 0, src, true);
    view.DrawAlpha(0, 0, src, 128, true);
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(memory[y * 8 + x] == 0xBEEF, x >= 5) << x << "," << y;
}
