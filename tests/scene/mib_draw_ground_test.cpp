// The ground pass of the map view: terrain textures, the tile cache, the
// transitions between terrains, the water phases, and headless renders of
// the generated demo maps.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "datawriter/mapwriter.h"
#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "scene/mib_cahpic.h"
#include "scene/mib_draw.h"
#include "support/global_guard.h"
#include "support/sample_families.h"

// Kept apart from the other tests compiled in the same unit.
namespace mib_draw_ground_test {

using datawriter::Bytes;
using datawriter::MapWriter;

namespace {

std::unique_ptr<Tqm_MrgFile> Archive(const std::vector<std::pair<std::string, Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, data] : entries) w.Add(name, data);
  return Tqm_MrgFile::FromBytes(w.Build());
}

using Rgb = std::array<uint8_t, 3>;

// A 480 x 384 texture of colour `left` left of column `split` and `right`
// from it on.
Bytes Split(int32_t split, Rgb left, Rgb right) {
  std::vector<uint8_t> rgb(static_cast<size_t>(480) * 384 * 3);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    const Rgb& c = static_cast<int32_t>(i / 3 % 480) < split ? left : right;
    std::copy(c.begin(), c.end(), rgb.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return datawriter::JpegPicture(480, 384, rgb, datawriter::JpegColour::Rgb, 100);
}

// A 480 x 384 texture of one colour.
Bytes Solid(uint8_t r, uint8_t g, uint8_t b) { return Split(480, {r, g, b}, {r, g, b}); }

// The RGB565 of a solid texture colour, as the JPEG round trip gives it (to
// within a step).
bool Near(uint16_t pixel, uint8_t r, uint8_t g, uint8_t b) {
  const int pr = (pixel >> 11) << 3, pg = ((pixel >> 5) & 63) << 2, pb = (pixel & 31) << 3;
  return std::abs(pr - r) <= 12 && std::abs(pg - g) <= 12 && std::abs(pb - b) <= 12;
}

// Mask3 of one column whose eight pieces are white over the whole piece:
// a transition covers the tile completely.
Bytes FullMask() {
  std::vector<uint8_t> indices(static_cast<size_t>(48) * 384, 0);
  return datawriter::RlePicture(48, 384, 0, 0, {0xFFFF, 0x0000}, indices);
}

class MibDrawGround : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 100000);
    draw = std::make_unique<TMib_Draw>();
    draw->SetTextureArchive(0, Archive({{"Dirt1", Solid(128, 96, 64)}}));
    draw->SetTextureArchive(5, Archive({{"Dirt1", Solid(128, 96, 64)}, {"Grass1", Solid(64, 160, 64)}, {"Water1", Solid(0, 0, 200)},
                                        {"Water2", Solid(0, 80, 200)}, {"Water3", Solid(0, 160, 200)}}));
    draw->SetTextureArchive(4, Archive({{"Water4", Solid(200, 200, 255)}, {"Water5", Solid(200, 200, 255)},
                                        {"Water6", Solid(200, 200, 255)}, {"water7", Solid(255, 0, 0)},
                                        {"water8", Solid(255, 0, 0)}, {"water9", Solid(255, 0, 0)}}));
    draw->SetMaskArchive(Archive({{"Mask3", FullMask()}}));
  }
  void Load(const MapWriter& m, const std::string& name = "1") {
    draw->SetMapArchive(5, Archive({{name, m.Packed()}}));
    draw->LoadMap(name);
  }
  // The colour the pass shows at the middle of map cell (x, y) with the view
  // at (0, 0).
  uint16_t CellColour(int32_t x, int32_t y) { return screen.Pixel(x * 48 + 24, y * 48 + 24); }

  test_support::SavedGlobals globals;
  std::unique_ptr<TMib_Draw> draw;
  Tqm_PlainPic screen{800, 600};
};

TEST_F(MibDrawGround, TerrainTable) {
  const int32_t cases[][3] = {// code, rank, texture number
                              {0, 0, 0},    {10, 4, 4},  {4, 5, 5},   {8, 6, 21},  {44, 17, 10}, {80, 25, 18},
                              {90, 28, 23}, {98, 32, 32}, {100, 34, 34}, {5, -1, -1}, {255, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(TMib_Draw::TerrainOrder(c[0]), c[1]) << c[0];
    EXPECT_EQ(TMib_Draw::TextureNumber(c[0]), c[2]) << c[0];
  }
  EXPECT_STREQ(TMib_Draw::TextureName(14), "StonePlace1");
}

TEST_F(MibDrawGround, TextureSourcePositions) {
  draw->TextureScrollX = 20;
  draw->TextureScrollY = 300;
  const int32_t cases[][5] = {// x, y, code, source x, source y
                              {0, 0, 44, 0, 0},       {13, 9, 44, 144, 48},    {10, 8, 0, 0, 0},
                              {8, 6, 1, 404, 252},      {0, 0, 10, 20, 300},     {9, 7, 3, 20, 300},
                              {3, 1, 2, 164, 12}};
  for (const auto& c : cases) {
    draw->TextureSourcePos(c[0], c[1], c[2]);
    EXPECT_EQ(draw->TextureSourceX, c[3]) << c[0] << "," << c[1] << " code " << c[2];
    EXPECT_EQ(draw->TextureSourceY, c[4]) << c[0] << "," << c[1] << " code " << c[2];
  }
}

TEST_F(MibDrawGround, TexturesAreLoadedPerMapWithTheDefaultLast) {
  MapWriter m(3, 3);
  m.Cell(0, 0).terrain = 44;
  m.Cell(1, 0).terrain = 80;
  m.Cell(2, 0).terrain = 7;  // not in the table: the default texture
  Load(m);
  // Dirt1 (0), Grass1 (10), Water1..3 (18..20) in ascending order, the
  // default last.
  EXPECT_EQ(draw->DefaultTextureIndex, 5);
  EXPECT_EQ(draw->Textures.size(), 6u);
  EXPECT_EQ(draw->TextureSlots[0], 0);
  EXPECT_EQ(draw->TextureSlots[10], 1);
  EXPECT_EQ(draw->TextureSlots[20], 4);
  EXPECT_EQ(draw->TextureSlots[5], -1);
  EXPECT_EQ(draw->TexturePictureIndex(4), 5);  // Dirt2, not used by the map
  EXPECT_EQ(draw->TexturePictureIndex(7), 5);
  draw->WaterPhase = 2;
  EXPECT_EQ(draw->TexturePictureIndex(80), 4);
}

TEST_F(MibDrawGround, FreedTexturesLeaveTheDefaultGround) {
  MapWriter m(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) m.Cell(x, y).terrain = 44;
  Load(m);
  draw->FreeTextures();
  EXPECT_EQ(draw->Textures.size(), 1u);
  draw->DrawGround(0, 0, screen);  // before the next load: the default texture
  EXPECT_TRUE(Near(CellColour(1, 1), 128, 96, 64));
  Load(m);
  draw->DrawGround(0, 0, screen);
  EXPECT_TRUE(Near(CellColour(1, 1), 64, 160, 64));
}

TEST_F(MibDrawGround, AMissingTextureStopsTheLoad) {
  MapWriter m(2, 2);
  m.Cell(0, 0).terrain = 48;  // Grass2 is in no texture archive
  draw->SetMapArchive(5, Archive({{"7", m.Packed()}}));
  try {
    draw->LoadMap("7");
    ADD_FAILURE();
  } catch (const EMapLoadError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("Grass2") + "缺图");
  }
  EXPECT_EQ(draw->MapWidth, 0);
  draw->DrawGround(0, 0, screen);  // an empty ground, drawn without fault
  EXPECT_TRUE(Near(CellColour(1, 1), 128, 96, 64));
}

TEST_F(MibDrawGround, TransitionsSpillFromHigherRanks) {
  // Row 0: grass beside water 80 (water does not spill onto grass).
  // Row 2: water 80 beside water 90 (rank 28 over 25: the Water4 edge).
  // Row 4: dirt beside grass at the map's edge (nothing spills from outside).
  MapWriter m(4, 6);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 6; ++y) m.Cell(x, y).terrain = 0;
  m.Cell(0, 0).terrain = 44;
  m.Cell(1, 0).terrain = 80;
  m.Cell(0, 2).terrain = 80;
  m.Cell(1, 2).terrain = 90;
  m.Cell(2, 4).terrain = 44;
  Load(m);
  draw->DrawGround(0, 0, screen);
  EXPECT_TRUE(Near(CellColour(0, 0), 64, 160, 64));    // grass stays grass
  EXPECT_TRUE(Near(CellColour(0, 2), 200, 200, 255));  // the Water4 edge covers the water
  EXPECT_TRUE(Near(CellColour(1, 4), 64, 160, 64));    // grass spills onto the dirt beside it
  EXPECT_TRUE(Near(CellColour(0, 5), 128, 96, 64));    // the border cell: nothing from outside
}

TEST_F(MibDrawGround, WaterPhasesFollowTheFrameCounter) {
  MapWriter m(2, 2);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) m.Cell(x, y).terrain = 80;
  Load(m);
  draw->FrameCounter = 99;
  draw->DrawGround(0, 0, screen);
  EXPECT_EQ(draw->WaterPhase, 2);
  EXPECT_EQ(draw->FrameCounter, 0);
  EXPECT_TRUE(Near(CellColour(0, 0), 0, 160, 200));  // Water3
  draw->DrawGround(0, 0, screen);
  EXPECT_EQ(draw->WaterPhase, 0);
  EXPECT_TRUE(Near(CellColour(0, 0), 0, 0, 200));  // Water1, its layer rendered before
  EXPECT_EQ(draw->Tile(0, 0)->ShownLayer, 0);
  EXPECT_EQ(draw->Tile(0, 0)->Flag(2), 1);
}

TEST_F(MibDrawGround, TimedWaterStepsByTimeAndUsesItsOwnWaters) {
  MapWriter m(2, 2);
  m.Cell(0, 0).terrain = 80;
  Load(m, "9801");
  EXPECT_EQ(draw->TimedWater, 1);
  draw->DrawGround(0, 0, screen);
  EXPECT_EQ(draw->WaterPhase, 0);
  EXPECT_TRUE(Near(CellColour(0, 0), 255, 0, 0));  // "water7" for "Water1"
  qm_NowTime += 1201;
  draw->DrawGround(0, 0, screen);
  EXPECT_EQ(draw->WaterPhase, 1);
}

TEST_F(MibDrawGround, ScrollingKeepsTilesAndSkippedCellsKeepTheirPicture) {
  MapWriter m(30, 20);
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 20; ++y) m.Cell(x, y).terrain = 44;
  Load(m);
  draw->DrawGround(0, 0, screen);
  TMib_CahPic* kept = draw->Tile(5, 5);
  ASSERT_NE(kept, nullptr);
  draw->Cell(5, 5).Terrain = 0;  // a change the cache does not see: the tile is not rendered again
  draw->DrawGround(100, 50, screen);
  EXPECT_EQ(draw->Tile(5, 5), kept);
  EXPECT_TRUE(Near(screen.Pixel(5 * 48 + 24 - 100, 5 * 48 + 24 - 50), 64, 160, 64));
  EXPECT_EQ(draw->ViewColumn, 2);
  EXPECT_EQ(draw->ViewSubX, 4);
}

// A still view's ground is, pass after pass, what its tiles show: whatever
// the frame drew over it before, with the water turning to its next phase,
// a tile drawn again with another terrain (grass on the dirt) and the view
// moved a few pixels within the same tiles.
TEST_F(MibDrawGround, AStillViewShowsWhatItsTilesShowInEveryPass) {
  MapWriter m(30, 20);
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 20; ++y) m.Cell(x, y).terrain = x == 10 ? 80 : 0;  // dirt, a column of water
  m.Cell(29, 19).terrain = 44;  // grass out of view: its texture is loaded
  Load(m);
  constexpr int32_t kX = 30, kY = 20;
  Tqm_PlainPic expected(800, 600);
  for (int pass = 0; pass < 30; ++pass) {
    const int32_t viewX = pass >= 25 ? kX + 4 : kX;  // the same tile column
    if (pass == 12) {
      draw->Cell(3, 3).Terrain = 44;
      TMib_CahPic* tile = draw->Tile(3, 3);
      ASSERT_NE(tile, nullptr);
      tile->SetFlags(0);
    }
    std::fill_n(screen.Pixels, 800 * 600, uint16_t{0x1234});
    draw->DrawGround(viewX, kY, screen);
    ASSERT_EQ(draw->ViewColumn, 0);
    for (int32_t r = 0; r < 14; ++r)
      for (int32_t c = 0; c < 18; ++c) {
        const int32_t column = draw->ViewColumn + c, row = draw->ViewRow + r;
        const TMib_CahPic* tile = draw->Tile(column, row);
        ASSERT_NE(tile, nullptr);
        expected.Draw(column * 48 - viewX, row * 48 - kY, tile->Layers[tile->ShownLayer], false);
      }
    // Pixel by pixel only to name the first one that differs.
    if (!std::equal(screen.Pixels, screen.Pixels + 800 * 600, expected.Pixels)) {
      for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
          ASSERT_EQ(screen.Pixel(x, y), expected.Pixel(x, y)) << "pass " << pass << " pixel " << x << "," << y;
    }
    EXPECT_EQ(Near(screen.Pixel(3 * 48 + 24 - viewX, 3 * 48 + 24 - kY), 64, 160, 64), pass >= 12) << "pass " << pass;
  }
}

// A view standing in the same tiles pass after pass renders a tile again
// when something undid its rendering since: its flags cleared (over a layer
// painted red meanwhile), its cell turned to water before the water turns to
// a phase not rendered yet, the map's textures freed.
TEST_F(MibDrawGround, AStillViewRendersItsTilesAgainWhenTheirRenderingIsUndone) {
  struct Case {
    const char* what;
    std::function<void(TMib_Draw&)> change;
    uint8_t r, g, b;  // the colour of cell (3, 3) in the next pass
  } cases[] = {
      {"flags cleared",
       [](TMib_Draw& d) {
         TMib_CahPic* tile = d.Tile(3, 3);
         std::fill_n(tile->Layers[0].Pixels, 48 * 48, uint16_t{0xF800});
         tile->SetFlags(0);
       },
       64, 160, 64},
      {"cell turned to water",
       [](TMib_Draw& d) {
         d.Cell(3, 3).Terrain = 80;
         d.FrameCounter = 7;  // the next pass shows the second phase
       },
       0, 80, 200},
      {"textures freed", [](TMib_Draw& d) { d.FreeTextures(); }, 128, 96, 64},
  };
  for (const Case& c : cases) {
    MapWriter m(30, 20);
    for (int x = 0; x < 30; ++x)
      for (int y = 0; y < 20; ++y) m.Cell(x, y).terrain = 44;
    m.Cell(29, 19).terrain = 80;  // water out of view: its textures are loaded
    Load(m);
    draw->FrameCounter = 0;
    for (int pass = 0; pass < 3; ++pass) draw->DrawGround(0, 0, screen);
    ASSERT_TRUE(Near(CellColour(3, 3), 64, 160, 64)) << c.what;
    c.change(*draw);
    // A few pixels on, in the same tiles: laid tile by tile.
    draw->DrawGround(4, 4, screen);
    EXPECT_TRUE(Near(screen.Pixel(3 * 48 + 20, 3 * 48 + 20), c.r, c.g, c.b)) << c.what;
  }
}

// On a maze-road map the textures scroll every six passes, and a still view
// shows them scrolled: cell (0, 0) of "GWater2" shows the red left part of
// its texture until the texture has moved half a tile, then the blue beyond.
TEST_F(MibDrawGround, AStillViewOnAMazeRoadMapShowsItsTexturesScroll) {
  draw->SetTextureArchive(5, Archive({{"GWater2", Split(36, {255, 0, 0}, {0, 0, 255})}}));
  MapWriter m(30, 20);
  for (int x = 0; x < 30; ++x)
    for (int y = 0; y < 20; ++y) m.Cell(x, y).terrain = 10;
  m.SetScrollSteps(-24, 0);
  Load(m, "9130");
  ASSERT_EQ(draw->AnimatedGround, 1);
  draw->FrameCounter = 0;
  for (int pass = 0; pass < 8; ++pass) {
    draw->DrawGround(0, 0, screen);
    const bool scrolled = pass >= 6;
    EXPECT_TRUE(Near(CellColour(0, 0), scrolled ? 0 : 255, 0, scrolled ? 255 : 0)) << "pass " << pass;
  }
}

// FNV-1a over the pixels of the ground area.
uint64_t Checksum(const Tqm_PlainPic& pic) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < 512; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      h = (h ^ pic.Pixel(x, y)) * 1099511628211ull;
    }
  return h;
}

TEST(MibDrawDemoRender, DemoMapsAtFixedOrigins) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_ground_render_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  test_support::SavedGlobals globals;
  globals.Set(ShareFolder, root + "/");
  globals.Set(qm_NowTime, 5000);
  struct Case {
    const char* map;
    int32_t x, y;
    uint64_t sum;
  } cases[] = {{"1001", 500, 300, 0x964dbdcd43f59e32ull},    // the square: roads, well, banners
               {"1002", 2600, 1200, 0x8f1435aaf356857cull},  // the road reaching the shore
               {"1002", -30, -20, 0x1960c99124c4b094ull},    // the north-west corner, past the map's edge
               {"1002", 400, 300, 0xd814f0981d025df5ull},    // the mountain range and the mine
               {"1002", 1900, 560, 0x68961e080021d485ull}};  // the farmstead
  TMib_Draw draw;
  draw.OpenArchives();
  Tqm_PlainPic screen(800, 600);
  for (const auto& c : cases) {
    ASSERT_TRUE(draw.TryLoadMap(c.map));
    draw.FrameCounter = 0;
    draw.PhaseBytes.fill(0);  // the banners' frames, random at each load
    draw.SpeedBytes.fill(0);
    TMib_ComArray standing;
    draw.DrawGround(c.x, c.y, screen, standing);
    // The map view's order: by the row below the decoration, then the column.
    const MapDecoRec* decos = draw.Decorations(TMib_Draw::kStandingDecos);
    std::stable_sort(standing.begin(), standing.end(), [&](int32_t a, int32_t b) {
      return std::pair(decos[a].Row, decos[a].Column) < std::pair(decos[b].Row, decos[b].Column);
    });
    for (size_t i = 0; i < standing.size(); ++i)
      draw.DrawStandingDecoration(c.x, c.y, standing[i], static_cast<int32_t>(i), screen);
    draw.DrawOverlayDecorations(screen);
    draw.DrawTopDecorations(screen);
    EXPECT_EQ(Checksum(screen), c.sum) << c.map << " at " << c.x << "," << c.y << std::hex << " sum 0x"
                                       << Checksum(screen);
    // FALRENNE_RENDER_DUMP=<folder> keeps the pictures for a look.
    if (const char* dump = std::getenv("FALRENNE_RENDER_DUMP")) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(screen.Pixels, 800, 600, 16, screen.Pitch,
                                                          SDL_PIXELFORMAT_RGB565);
      const std::string file = std::string(dump) + "/" + c.map + "_" + std::to_string(c.x) + "_" +
                               std::to_string(c.y) + ".bmp";
      SDL_SaveBMP(s, file.c_str());
      SDL_FreeSurface(s);
    }
  }
  globals.Restore();
  std::filesystem::remove_all(root);
}

}  // namespace

}  // namespace mib_draw_ground_test
