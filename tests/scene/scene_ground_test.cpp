// The ground of an element scene: tiles decoded only where the view shows
// them, kept in the scrolling cache, and a missing name keeping the ground.
#include <gtest/gtest.h>

#include "graphics/memsur.h"
#include "scene/scene_ground.h"
#include "scene_fixture.h"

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
