// The ground of an element scene: tiles decoded only where the view shows
// them, kept in the scrolling cache, each with the pixels of its own decode,
// and a missing name keeping the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "graphics/jpgtobmp.h"
#include "graphics/memsur.h"
#include "platform/dialog.h"
#include "scene/scene_ground.h"
#include "scene_fixture.h"
#include "support/detailed_picture.h"
#include "support/jpeg_without_tables.h"

using namespace scene_test;

namespace {

// A picture of w x h whose 64-pixel tiles have distinct colours (red by
// tile column, blue by tile row).
Bytes TiledGround(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(16 * (x / 64) + 8);
      p[1] = 100;
      p[2] = static_cast<uint8_t>(16 * (y / 64) + 8);
    }
  return datawriter::JpegPicture(w, h, rgb, datawriter::JpegColour::Rgb, 100);
}

// A picture of fine detail: neighbouring blocks and tiles differ.
Bytes DetailedGround(int32_t w, int32_t h) {
  return datawriter::JpegPicture(w, h, test_support::DetailedRgb(w, h), datawriter::JpegColour::Rgb, 90);
}

// The screen as the visible tiles cut from a decode of the whole picture
// draw it (a tile decoded alone gives the same pixels).
void DrawFromTheWholePicture(const Bytes& file, int32_t originX, int32_t originY, Tqm_MemSur& screen) {
  TIJL_JpgToBmp jpeg;
  jpeg.LoadFromBytes(file.data(), file.size());
  const size_t fullRow = static_cast<size_t>(TIJL_JpgToBmp::RowBytes(jpeg.Width));
  std::vector<uint8_t> full(fullRow * static_cast<size_t>(jpeg.Height));
  ASSERT_TRUE(jpeg.DecodeRect(full.data(), full.size(), TRect{0, 0, jpeg.Width, jpeg.Height}));
  std::vector<uint8_t> buffer(TGroundHandle::kBufferSize);
  Tqm_PlainPic tile(64, 64);
  const int32_t col = originX / 64, row = originY / 64;
  for (int32_t c = col; c < col + TGroundHandle::kViewCols; ++c)
    for (int32_t r = row; r < row + TGroundHandle::kViewRows; ++r) {
      if (c * 64 >= jpeg.Width || r * 64 >= jpeg.Height) continue;
      std::fill(buffer.begin(), buffer.end(), 0);
      const int32_t w = std::min(64, jpeg.Width - c * 64), h = std::min(64, jpeg.Height - r * 64);
      for (int32_t y = 0; y < h; ++y)
        std::memcpy(&buffer[static_cast<size_t>(y) * 192], &full[(static_cast<size_t>(r) * 64 + y) * fullRow + c * 192],
                    static_cast<size_t>(w) * 3);
      tile.FromBgr24(buffer.data());
      screen.Draw(c * 64 - originX, r * 64 - originY, tile, false);
    }
}

int Red(uint16_t p) { return (p >> 11) << 3; }
int Blue(uint16_t p) { return (p & 31) << 3; }

TEST(SceneGround, SizesOfTheGround) {
  TGroundHandle g(false);
  g.SetGroundSize(900, 600);
  EXPECT_EQ(g.GroundCols, 15);
  EXPECT_EQ(g.GroundRows, 10);
  g.SetArchive(0, Archive({{"900", TiledGround(900, 600)}}));
  ASSERT_TRUE(g.Load("900"));
  Tqm_PlainPic screen(800, 600);
  Clear(screen);
  g.Draw(0, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 140);  // column 14 is not visited from tile origin 0
  EXPECT_NEAR(Red(screen.Pixel(12 * 64 + 10, 5)), 16 * 12 + 8, 12);
  EXPECT_NEAR(Blue(screen.Pixel(5, 9 * 64 + 10)), 16 * 9 + 8, 12);
}

TEST(SceneGround, OnlyStaleTilesAreDecoded) {
  TGroundHandle g(false);
  g.SetArchive(0, Archive({{"big", TiledGround(1280, 960)}, {"one", TiledGround(64, 64)}}));
  ASSERT_TRUE(g.Load("big"));
  Tqm_PlainPic screen(800, 600);
  Clear(screen);
  g.Draw(0, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 140);
  g.Draw(0, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 140);  // a still view decodes nothing
  g.Draw(63, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 140);  // within the same tile
  g.Draw(64, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 150);  // one new column
  EXPECT_NEAR(Red(screen.Pixel(0, 0)), 16 * 1 + 8, 12);
  EXPECT_NEAR(Red(screen.Pixel(12 * 64 + 5, 0)), 16 * 13 + 8, 12);
  g.Draw(64, 64, screen);
  EXPECT_EQ(g.DecodedTiles, 164);  // one new row

  ASSERT_TRUE(g.Load("one"));
  Clear(screen);
  g.Draw(0, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 165);  // one tile; the rest lies outside the picture
  EXPECT_EQ(screen.Pixel(100, 10), 0);
}

// The view's stale tiles are decoded together; each shows what its own
// decode gives, also after a scroll leaves stale tiles in one column and
// one row only, and where the view reaches the last column and row of a
// picture whose width and height end inside a tile (the corner tile fills
// the screen's corner at origin 450,330).
TEST(SceneGround, EachTileShowsItsPartOfThePicture) {
  const Bytes file = DetailedGround(1250, 930);
  TGroundHandle g(false);
  g.SetArchive(0, Archive({{"detail", file}}));
  ASSERT_TRUE(g.Load("detail"));
  Tqm_PlainPic screen(800, 600), want(800, 600);
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {69, 137}, {69, 201}, {450, 330}}) {
    SCOPED_TRACE(testing::Message() << "origin " << x << "," << y);
    Clear(screen);
    Clear(want);
    g.Draw(x, y, screen);
    DrawFromTheWholePicture(file, x, y, want);
    int32_t wrong = 0;
    for (int32_t py = 0; py < 600; ++py) wrong += std::memcmp(screen.Row(py), want.Row(py), 800 * 2) != 0;
    EXPECT_EQ(wrong, 0) << "rows differ";
  }
}

// A picture whose decoding fails shows its error once and a black ground.
TEST(SceneGround, ADecodingErrorIsShownOnceAndLeavesTheGroundBlack) {
  Bytes file = DetailedGround(640, 512);
  test_support::DropQuantisationTables(file);
  platform::SetDialogsHeadless(true);
  platform::TakeShownDialogs();
  TGroundHandle g(false);
  g.SetArchive(0, Archive({{"bad", file}}));
  ASSERT_TRUE(g.Load("bad"));
  ASSERT_EQ(g.GroundCols, 10);
  Tqm_PlainPic screen(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) screen.Row(y)[x] = 0x1234;
  g.Draw(0, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 80);
  EXPECT_EQ(platform::TakeShownDialogs().size(), 1u);
  int32_t black = 0;
  for (int32_t y = 0; y < 512; ++y)
    for (int32_t x = 0; x < 640; ++x) black += screen.Pixel(x, y) == 0;
  EXPECT_EQ(black, 640 * 512);
  EXPECT_EQ(screen.Pixel(700, 10), 0x1234);  // beside the picture nothing is drawn
}

TEST(SceneGround, AMissingNameKeepsTheGround) {
  TGroundHandle g(false);
  g.SetArchive(0, Archive({{"a", TiledGround(128, 128)}}));
  g.SetArchive(13, Archive({{"a", TiledGround(64, 64)}}));
  ASSERT_TRUE(g.Load("a"));
  EXPECT_EQ(g.GroundWidth, 64);  // "Pic\SceneBG14.mrg" first
  EXPECT_FALSE(g.Load("nothing"));
  EXPECT_EQ(g.GroundWidth, 64);
  g.SetArchive(5, Archive({{"bad", Bytes{1, 2, 3, 4}}}));
  EXPECT_TRUE(g.Load("bad"));  // not a picture: an empty ground
  EXPECT_EQ(g.GroundCols, 0);
  Tqm_PlainPic screen(800, 600);
  Clear(screen);
  g.Draw(0, 0, screen);
  EXPECT_EQ(g.DecodedTiles, 0);
}

}  // namespace
