// The coast and mountain layers, the battle-field id and the region anchors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datawriter/datawriter.h"
#include "datawriter/mapwriter.h"
#include "graphics/mrgfile.h"
#include "scene/mib_draw.h"

// Kept apart from the other tests compiled in the same unit.
namespace mib_draw_layers_test {

using datawriter::Bytes;
using datawriter::MapWriter;

namespace {

std::string_view View(const Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

std::unique_ptr<Tqm_MrgFile> Archive(const std::vector<std::pair<std::string, Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, data] : entries) w.Add(name, data);
  return Tqm_MrgFile::FromBytes(w.Build());
}

struct PieceCase {
  int b, below;  // below -1: a coast byte
  bool draws;
  TRect source;
  int ox, oy;
};

TEST(MibDrawLayers, CoastPieces) {
  const PieceCase cases[] = {
      {4, -1, true, {0, 0, 144, 144}, 0, 0},           // kind 1, column 0
      {5, -1, true, {144, 0, 288, 144}, 0, 0},         // kind 1, column 1
      {7, -1, true, {0, 144, 144, 288}, -48, 0},       // kind 2
      {49, -1, true, {0, 1488, 144, 1632}, 0, 0},      // kind 16: kind 1 of the second variant
      {38, -1, true, {96, 1200, 192, 1296}, 0, 0},     // kind 12, column 1
      {25, -1, true, {0, 816, 144, 912}, -48, 0},      // kind 8
      {0, -1, false, {}, 0, 0},   {1, -1, false, {}, 0, 0},  {19, -1, false, {}, 0, 0},  // kinds 0, 6
      {28, -1, false, {}, 0, 0},  {46, -1, false, {}, 0, 0}, {92, -1, false, {}, 0, 0},  // kinds 9, 15, 30
      {64, -1, false, {}, 0, 0},  {94, -1, false, {}, 0, 0}, {255, -1, false, {}, 0, 0},  // 21, 31, 84
  };
  for (const auto& c : cases) {
    MibPiece p;
    ASSERT_EQ(TMib_Draw::CoastPiece(static_cast<uint8_t>(c.b), p), c.draws) << c.b;
    if (!c.draws) continue;
    EXPECT_EQ(p.Source.Left, c.source.Left) << c.b;
    EXPECT_EQ(p.Source.Top, c.source.Top) << c.b;
    EXPECT_EQ(p.Source.Right, c.source.Right) << c.b;
    EXPECT_EQ(p.Source.Bottom, c.source.Bottom) << c.b;
    EXPECT_EQ(p.OffsetX, c.ox) << c.b;
  }
}

TEST(MibDrawLayers, MountainPiecesAreCutByTheCellTwoRowsBelow) {
  const PieceCase cases[] = {
      {4, 0, true, {0, 0, 144, 240}, -48, 0},        // kind 1, nothing below: full height
      {4, 40, true, {0, 0, 144, 144}, -48, 0},       // something below (kind 13)
      {4, 16, true, {0, 0, 144, 240}, -48, 0},       // below kind 5
      {13, 0, true, {0, 672, 144, 796}, -48, 0},     // kind 4
      {13, 17, true, {0, 672, 144, 864}, -48, 0},    // kind 4 over kind 5
      {17, 40, true, {144, 864, 288, 988}, 0, 0},    // kind 5 over kind 13, column 1
      {17, 7, true, {144, 864, 288, 960}, 0, 0},     // kind 5 over kind 2
      {31, 0, true, {0, 1440, 144, 1632}, -144, 0},  // kind 10
      {31, 43, true, {0, 1440, 144, 1564}, -144, 0}, // kind 10 over kind 14
      {10, 4, true, {0, 480, 96, 576}, -48, 48},     // kind 3
      {45, 0, true, {192, 2016, 288, 2108}, -48, 0}, // kind 14, column 2
      {3, 0, false, {}, 0, 0},  {46, 0, false, {}, 0, 0}, {0, 0, false, {}, 0, 0},
  };
  for (const auto& c : cases) {
    MibPiece p;
    ASSERT_EQ(TMib_Draw::MountainPiece(static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.below), p), c.draws)
        << c.b;
    if (!c.draws) continue;
    EXPECT_EQ(p.Source.Left, c.source.Left) << c.b << " over " << c.below;
    EXPECT_EQ(p.Source.Top, c.source.Top) << c.b << " over " << c.below;
    EXPECT_EQ(p.Source.Right, c.source.Right) << c.b << " over " << c.below;
    EXPECT_EQ(p.Source.Bottom, c.source.Bottom) << c.b << " over " << c.below;
    EXPECT_EQ(p.OffsetX, c.ox) << c.b;
    EXPECT_EQ(p.OffsetY, c.oy) << c.b;
  }
}

TEST(MibDrawLayers, RoadPieces) {
  struct Case {
    int b;
    bool draws;
    int left, top, bottom;
  } cases[] = {
      {4, true, 0, 0, 48},      {5, true, 48, 0, 48},     {13, true, 0, 144, 192},  // kinds 1, 1, 4
      {16, true, 0, 192, 288},  {22, true, 0, 288, 384},  {25, true, 0, 384, 432},  // 5, 7, 8
      {31, true, 0, 432, 528},  {34, true, 0, 528, 624},  {37, true, 0, 624, 672},  // 10, 11, 12
      {47, true, 48, 768, 816}, {48, true, 96, 768, 816},                           // kind 15
      {19, false, 0, 0, 0},     {21, false, 0, 0, 0},     {28, false, 0, 0, 0},  {30, false, 0, 0, 0},  // 6, 9
      {46, false, 0, 0, 0},     {49, false, 0, 0, 0},     {0, false, 0, 0, 0},   {3, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    MibPiece p;
    ASSERT_EQ(TMib_Draw::RoadPiece(static_cast<uint8_t>(c.b), p), c.draws) << c.b;
    if (!c.draws) continue;
    EXPECT_EQ(p.Source.Left, c.left) << c.b;
    EXPECT_EQ(p.Source.Top, c.top) << c.b;
    EXPECT_EQ(p.Source.Bottom, c.bottom) << c.b;
    EXPECT_EQ(p.Source.Right - p.Source.Left, 48) << c.b;
  }
}

// A sheet whose colour names where a pixel comes from: its row of 48-pixel
// blocks and its column of pieces (div blocks wide).
Bytes CodedSheet(int32_t w, int32_t h, int32_t div) {
  const int32_t columns = w / 48 / div;
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
  std::vector<uint16_t> palette{0};
  for (int32_t by = 0; by < h / 48; ++by)
    for (int32_t c = 0; c < columns; ++c) palette.push_back(static_cast<uint16_t>(by * 8 + c + 1));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      indices[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + (y / 48) * columns + x / 48 / div);
  return datawriter::RlePicture(w, h, 0, 0, palette, indices);
}

uint16_t Code(int32_t column, int32_t by) { return static_cast<uint16_t>(by * 8 + column + 1); }

Bytes Plain(uint8_t level) { return datawriter::JpegPicture(480, 384, std::vector<uint8_t>(480 * 384 * 3, level)); }

TEST(MibDrawLayers, LayersDrawPiecesAtTheirCells) {
  TMib_Draw draw;
  draw.SetDecorationArchive(1, Archive({{"Coast", CodedSheet(432, 480, 3)}, {"Mt1", CodedSheet(432, 2112, 3)}}));
  MapWriter m(20, 20);
  m.Cell(2, 1).coast = 5;      // kind 1, column 1: source x 144
  m.Cell(6, 3).mountain = 4;   // kind 1, nothing below: 240 tall, 48 left of the cell
  m.Cell(10, 3).mountain = 4;  // kind 1 over a kind 13 two rows below: cut at 144
  m.Cell(10, 5).mountain = 40;
  draw.SetMapArchive(5, Archive({{"1", m.Packed()}}));
  draw.SetTextureArchive(5, Archive({{"Dirt1", Plain(255)}}));
  draw.LoadMap("1");
  Tqm_PlainPic screen(800, 600);
  draw.DrawGround(0, 0, screen);
  EXPECT_EQ(screen.Pixel(2 * 48 + 1, 48 + 1), Code(1, 0));
  EXPECT_EQ(screen.Pixel(2 * 48 + 143, 48 + 143), Code(1, 2));
  EXPECT_EQ(screen.Pixel(5 * 48 + 1, 3 * 48 + 239), Code(0, 4));
  EXPECT_GT(screen.Pixel(5 * 48 + 1, 3 * 48 + 241), 0x8000);  // the ground below the piece
  // The cut piece ends 144 rows down; the lower piece, drawn later, covers
  // its left part from row 5 on.
  EXPECT_EQ(screen.Pixel(11 * 48 + 2, 3 * 48 + 143), Code(0, 2));
  EXPECT_GT(screen.Pixel(11 * 48 + 2, 3 * 48 + 150), 0x8000);
  EXPECT_EQ(screen.Pixel(9 * 48 + 1, 5 * 48 + 1), Code(0, 40));
}

TEST(MibDrawLayers, MazeRoadKindsSixAndNineDrawNothing) {
  TMib_Draw draw;
  draw.SetDecorationArchive(5, Archive({{"MazRoad", CodedSheet(144, 768, 1)}}));
  MapWriter m(10, 10);
  m.Cell(1, 1).mountain = 4;   // kind 1
  m.Cell(2, 1).mountain = 19;  // kind 6: no rectangle of its own
  m.Cell(3, 1).mountain = 28;  // kind 9
  draw.SetMapArchive(5, Archive({{"9130", m.Packed()}}));
  draw.SetTextureArchive(5, Archive({{"Dirt1", Plain(255)}}));
  draw.LoadMap("9130");
  ASSERT_EQ(draw.AnimatedGround, 1);
  Tqm_PlainPic screen(800, 600);
  draw.DrawGround(0, 0, screen);
  EXPECT_EQ(screen.Pixel(48 + 5, 48 + 5), Code(0, 0));
  EXPECT_GT(screen.Pixel(2 * 48 + 5, 48 + 5), 0x8000);  // the ground, not the previous piece
  EXPECT_GT(screen.Pixel(3 * 48 + 5, 48 + 5), 0x8000);
}

// ---- battle field -------------------------------------------------------------

class MibDrawBattle : public ::testing::Test {
 protected:
  void Load(MapWriter& m) { draw.ReadMapData(View(m.Unpacked())); }
  TMib_Draw draw;
};

TEST_F(MibDrawBattle, GroundClassesWaterAndMountains) {
  struct Case {
    int grass;           // cells of code 44 in the 11 x 11 square around (10, 10)
    int water, mountains;
    uint8_t facing;
    int expected;
  } cases[] = {
      {74, 0, 0, 4, 10002}, {73, 0, 0, 4, 10001}, {0, 0, 0, 7, 11000},  // all dirt: class 0
      {74, 3, 3, 1, 10202},                                            // mountains not above water
      {74, 2, 3, 1, 10102}, {74, 0, 1, 2, 10102}, {74, 1, 0, 3, 10202},
  };
  for (const auto& c : cases) {
    MapWriter m(30, 30);
    for (int x = 0; x < 30; ++x)
      for (int y = 0; y < 30; ++y) m.Cell(x, y).terrain = 20;  // road: no class
    int placed = 0;
    for (int y = 5; y <= 15 && placed < c.grass; ++y)
      for (int x = 5; x <= 15 && placed < c.grass; ++x, ++placed) m.Cell(x, y).terrain = 44;
    if (c.grass == 0)
      for (int y = 5; y <= 15; ++y)
        for (int x = 5; x <= 15; ++x) m.Cell(x, y).terrain = 0;
    for (int i = 0; i < c.water; ++i) m.Cell(8 + i, 12).terrain = 90;
    for (int i = 0; i < c.mountains; ++i) m.Cell(14 - i, 4).mountain = 4;
    Load(m);
    draw.ComputeBattleField(480, 480, c.facing);
    EXPECT_EQ(draw.BattleFieldId, c.expected) << c.grass << " grass, " << c.water << " water, " << c.mountains;
  }
}

TEST_F(MibDrawBattle, PositionsRoundUpAndSpecialPlacesWin) {
  MapWriter m(30, 30);
  m.AddDeco(0, 3290, 12, 11);  // diagonally next to (11, 10)
  Load(m);
  draw.ComputeBattleField(480, 480, 1);  // cell (10, 10): the decoration is two columns away
  EXPECT_EQ(draw.BattleFieldId, 10000);  // all dirt, class 0
  draw.ComputeBattleField(481, 480, 1);  // cell (11, 10)
  EXPECT_EQ(draw.BattleFieldId, 10314);
  int32_t value = 0;
  EXPECT_TRUE(draw.SpecialGroundField(13, 12, value));
  EXPECT_EQ(value, 314);
  EXPECT_FALSE(draw.SpecialGroundField(14, 12, value));
  // Outside the map: nothing counts, base + 1.
  draw.ComputeBattleField(60000, 60000, 9);
  EXPECT_EQ(draw.BattleFieldId, 11001);
}

TEST_F(MibDrawBattle, RegionAnchors) {
  struct Case {
    int map, x, y, ex, ey;
  } cases[] = {
      {1000, 3000, 100, 55 * 48, 15 * 48},  {1000, 2111, 100, 2111, 100},   // the right edge is outside
      {1000, 12815, 100, 12815, 100},       {1000, 100, 9599, 100, 9599},
      {1000, 12814, 9598, 230 * 48, 178 * 48}, {6000, 0, 0, 28 * 48, 18 * 48},
      {3000, 7000, 6000, 91 * 48, 140 * 48}, {7000, 3000, 100, 3000, 100}, {1500, 3000, 100, 3000, 100},
  };
  for (const auto& c : cases) {
    int32_t x = c.x, y = c.y;
    draw.RegionAnchor(c.map, x, y);
    EXPECT_EQ(x, c.ex) << c.map << " " << c.x << "," << c.y;
    EXPECT_EQ(y, c.ey) << c.map << " " << c.x << "," << c.y;
  }
}

}  // namespace

}  // namespace mib_draw_layers_test
