// The map view's ground data: the map load (archives, data names, limits),
// the walk and sea block tests, and the generated demo maps.
#include "scene/mib_draw.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "datawriter/mapwriter.h"
#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "support/global_guard.h"
#include "support/sample_families.h"

// Kept apart from the other tests compiled in the same unit.
namespace mib_draw_test {

using datawriter::Bytes;
using datawriter::MapWriter;

namespace {

// Entries go in as the bytes given, with no packing added here, so a map meant for LoadMap must
// already be the result of Packed(), while sea data goes in as its writer returns it.
std::unique_ptr<Tqm_MrgFile> Archive(const std::vector<std::pair<std::string, Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, data] : entries) w.Add(name, data);
  return Tqm_MrgFile::FromBytes(w.Build());
}

// The result borrows the memory of b and copies nothing. A temporary such as m.Unpacked() lives
// until the end of the full expression, so it can be viewed inside the call that reads it, but the
// view must not be kept longer.
std::string_view View(const Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// A 4 x 3 map whose block cells (0, 0) and (11, 8) are blocked.
std::unique_ptr<TMib_Draw> SmallMap() {
  // The map is read straight from unpacked bytes, with no archive involved. Each ground cell spans
  // 3 x 3 block cells, so 4 x 3 ground cells give 12 x 9 block cells, and (11, 8) is the last one.
  auto draw = std::make_unique<TMib_Draw>();
  MapWriter m(4, 3);
  m.SetBlock(0, 0);
  m.SetBlock(11, 8);
  draw->ReadMapData(View(m.Unpacked()));
  return draw;
}

// Block bits lie column by column, eight cells across to a byte, with the leftmost cell in the
// highest bit. Cell (11, 8) is in byte column 11 / 8 = 1, row 8, with bit 0x80 >> 3 = 0x10. The
// cases (7, 1) and (8, 0) sit on either side of a byte border.
TEST(MibDraw, BlockTestInBlockCells) {
  auto draw = SmallMap();
  struct Case {
    int32_t x, y;
    bool blocked;
  } cases[] = {
      {-1, 0, true}, {0, -1, true}, {12, 0, true}, {0, 9, true},     // outside the map, whatever the bits
      {0, 0, true},  {1, 0, false}, {11, 8, true}, {10, 8, false},  // the bits
      {8, 0, false}, {7, 1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(draw->IsBlocked(c.x, c.y), c.blocked) << c.x << "," << c.y;
  EXPECT_EQ(draw->BlockBits[0], 0x80);  // (0, 0) is the highest bit of the first byte
  EXPECT_EQ(draw->BlockBits[1 * TMib_Draw::kBlockRows + 8], 0x10);
}

// SetBlocked takes pixels where IsBlocked takes block cells of 16 pixels. Pixel (47, 20) is cell
// (2, 1), and (191, 143) is the last cell (11, 8). Division truncates, so -5 still lands in cell 0
// while -20 gives -1 and is ignored, as is 192, which gives column 12 of a map 12 wide.
TEST(MibDraw, SetBlockedByPixel) {
  auto draw = SmallMap();
  struct Case {
    int32_t px, py;
    bool blocked;
    int32_t cx, cy;  // the block cell that changes; -1: nothing changes
  } cases[] = {
      {16, 16, true, 1, 1},  {47, 20, true, 2, 1},   {-5, 3, true, 0, 0},  // truncated toward zero
      {0, 0, false, 0, 0},   {191, 143, false, 11, 8}, {192, 0, true, -1, -1}, {0, 144, true, -1, -1},
      {-20, 0, true, -1, -1},
  };
  for (const auto& c : cases) {
    const auto before = draw->BlockBits;
    draw->SetBlocked(c.px, c.py, c.blocked);
    if (c.cx < 0) {
      // The whole bitmap is compared, so a write that strayed into some other cell would show as
      // well.
      EXPECT_EQ(draw->BlockBits, before) << c.px << "," << c.py;
    } else {
      EXPECT_EQ(draw->IsBlocked(c.cx, c.cy), c.blocked) << c.px << "," << c.py;
    }
  }
}

// Sea cells are 48 pixels wide and their bits run the other way from the block bits: the lowest
// bit is the leftmost cell. Bit 0x01 in byte column 1 is cell 8, pixels 384 to 431, and bit 0x80
// in byte column 79 is cell 79 * 8 + 7 = 639.
TEST(MibDraw, SeaTestOutsideTheSeaWorldIsBlocked) {
  TMib_Draw draw;
  draw.SeaBits[0] = 0x01;                        // sea cell (0, 0)
  draw.SeaBits[1 * TMib_Draw::kSeaRows] = 0x01;  // sea cell (8, 0)
  draw.SeaBits[79 * TMib_Draw::kSeaRows + 479] = 0x80;  // the last sea cell (639, 479)
  struct Case {
    int32_t px, py;
    bool blocked;
  } cases[] = {
      {-48, 0, true},  {0, -48, true}, {0, 0, true},    {47, 47, true},    {48, 0, false}, {384, 0, true},
      {383, 0, false}, {639 * 48, 479 * 48, true}, {638 * 48, 479 * 48, false},
      {640 * 48, 0, true}, {0, 480 * 48, true}, {1 << 30, 0, true},  // beyond the sea bitmap
  };
  for (const auto& c : cases) EXPECT_EQ(draw.IsSeaCellBlocked(c.px, c.py), c.blocked) << c.px << "," << c.py;
}

TEST(MibDraw, MapDataIsReadFieldByField) {
  TMib_Draw draw;
  EXPECT_EQ(draw.VisibleColumns, 18);  // no view yet
  EXPECT_EQ(draw.VisibleRows, 12);
  MapWriter m(3, 2);
  // The five values differ from one another, so two fields read in swapped order would fail the
  // comparison below.
  m.Cell(2, 1) = {44, 3, 1, 2, 5};
  // The first argument picks the decoration list and the last two are column and row. One entry in
  // list 0 and two in list 3 give the counts {1, 0, 0, 2}, and entries keep the order in which
  // they were added.
  m.AddDeco(0, 1500, 2, 1);
  m.AddDeco(3, 9995, 0, 0);
  m.AddDeco(3, 7, 1, 1);
  m.SetScrollSteps(-3, 5);
  draw.ReadMapData(View(m.Unpacked()));
  EXPECT_EQ(draw.MapWidth, 3);
  EXPECT_EQ(draw.MapHeight, 2);
  EXPECT_EQ(draw.ScrollStepX, -3);
  EXPECT_EQ(draw.ScrollStepY, 5);
  const MapCellRec& c = draw.Cell(2, 1);
  EXPECT_EQ((std::array<int, 5>{c.Terrain, c.MaskColumn, c.Skip, c.Mountain, c.Coast}),
            (std::array<int, 5>{44, 3, 1, 2, 5}));
  EXPECT_EQ(draw.Cell(1, 1).Terrain, 0);
  EXPECT_EQ(draw.DecoCount, (std::array<int32_t, 4>{1, 0, 0, 2}));
  EXPECT_EQ(draw.Decorations(TMib_Draw::kTopDecos)[1].Id, 7);
  EXPECT_EQ(draw.Decorations(TMib_Draw::kGroundDecos)[0].Column, 2);
  EXPECT_EQ(draw.VisibleColumns, 19);  // reset with the sub offsets of that moment (-16)
  EXPECT_EQ(draw.ViewSubX, -16);
}

// A read that fails must also drop the map that was there before. With width 0 each cell counts as
// outside the map, so IsBlocked(1, 0) turns from false to true.
TEST(MibDraw, BadMapDataLeavesAnEmptyMap) {
  MapWriter good(2, 2);
  good.SetBlock(0, 0);
  const Bytes ok = good.Unpacked();
  auto withCount = [&](int32_t count) {  // the ground list's count replaced
    Bytes b = ok;
    // The first count follows the 6 header bytes and the 2 x 2 cells of 5 bytes each, so it starts
    // at byte 26. It is stored low byte first; the cast to unsigned makes -1 four bytes of 0xFF.
    const size_t at = 6 + 5 * 4;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
    return b;
  };
  const Bytes cases[] = {
      MapWriter(641, 1).Unpacked(),            // too wide
      MapWriter(1, 481).Unpacked(),            // too high
      withCount(3601),                         // too many decorations
      withCount(-1),                           // a negative count
      Bytes(ok.begin(), ok.end() - 1),         // the block bitmap one byte short
      Bytes(ok.begin(), ok.begin() + 3),       // not even the header
  };
  for (const Bytes& data : cases) {
    TMib_Draw draw;
    // Loading the good map first proves that the empty state checked below comes from the failed
    // read and not from a fresh object.
    draw.ReadMapData(View(ok));
    ASSERT_FALSE(draw.IsBlocked(1, 0));
    EXPECT_THROW(draw.ReadMapData(View(data)), EMapLoadError) << data.size();
    EXPECT_EQ(draw.MapWidth, 0);
    EXPECT_EQ(draw.DecoCount, (std::array<int32_t, 4>{}));
    EXPECT_TRUE(draw.IsBlocked(1, 0));
  }
  EXPECT_NO_THROW(TMib_Draw().ReadMapData(View(MapWriter(640, 480).Unpacked())));  // the largest grid
}

// The names lie on and just beyond the ends of each range: 9220 and 9223 use timed water, 9224
// does not. The two water and ground tests are separate, so 9313 has animated ground without timed
// water and 9314 the reverse.
TEST(MibDraw, DataNamesAndSheets) {
  struct Case {
    const char* name;
    const char* data;
  } cases[] = {{"9853", "9120"}, {"9856", "9120"}, {"9140", "9122"}, {"9141", "9122"}, {"6457", "1000"},
               {"8201", "9501"}, {"9302", "9103"}, {"9301", "9104"}, {"9588", "9501"}, {"95", "9501"},
               {"1002", "1002"}, {"9857", "9857"}, {"9", "9"}};
  for (const auto& c : cases) EXPECT_EQ(TMib_Draw::DataName(c.name), c.data) << c.name;
  for (const char* n : {"9801", "98", "9119", "9120", "9220", "9223", "9136", "9137", "9314", "9316"})
    EXPECT_TRUE(TMib_Draw::UsesTimedWater(n)) << n;
  for (const char* n : {"9118", "9121", "9224", "9138", "9313", "9317", "1002"})
    EXPECT_FALSE(TMib_Draw::UsesTimedWater(n)) << n;
  for (const char* n : {"9130", "9134", "9306", "9311", "9313", "91305"})
    EXPECT_TRUE(TMib_Draw::UsesAnimatedGround(n)) << n;
  for (const char* n : {"9129", "9135", "9305", "9314", "1002"}) EXPECT_FALSE(TMib_Draw::UsesAnimatedGround(n)) << n;
}

// Each band of ids has its own shift: 1000 to 1999 lose 500, 2400 to 2599 lose 1600, 9990 to 9999
// lose 6400. The results overlap, as 999 and 2599 both give 999, so an index cannot be turned back
// into an id. Ids in the gaps give -1.
TEST(MibDraw, DecorationIndexBands) {
  const int32_t cases[][2] = {{0, 0},        {999, 999},     {1000, 500},   {1999, 1499}, {2000, 700},
                              {2199, 899},   {2200, 750},    {2399, 949},   {2400, 800},  {2599, 999},
                              {2600, 850},   {2999, 1249},   {3000, 900},   {3199, 1099}, {3200, 950},
                              {5839, 3589},  {9990, 3590},   {9999, 3599},  {-1, -1},     {5840, -1},
                              {9989, -1},    {10000, -1}};
  for (const auto& c : cases) EXPECT_EQ(TMib_Draw::DecorationIndex(c[0]), c[1]) << c[0];
}

class MibDrawLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> grey(static_cast<size_t>(480) * 384 * 3, 128);
    draw.SetTextureArchive(5, Archive({{"Dirt1", datawriter::JpegPicture(480, 384, grey)}}));
  }
  // The terrain of cell (0, 0) serves as a tag: after a load it tells which archive entry the map
  // came from.
  static Bytes MapWithTerrain(uint8_t terrain, int32_t width = 2, int32_t height = 2) {
    MapWriter m(width, height);
    m.Cell(0, 0).terrain = terrain;
    return m.Packed();
  }
  static uint8_t Terrain(const TMib_Draw& d) { return d.Cell(0, 0).Terrain; }
  TMib_Draw draw;
};

// For map 1002 the entry in slot 15 hides the one in slot 5. Names may be replaced before the
// lookup, so 9588 is found although no map archive has an entry of that name.
TEST_F(MibDrawLoad, HigherArchivesWinAndNamesAreSubstituted) {
  draw.SetMapArchive(5, Archive({{"1002", MapWithTerrain(5)}, {"9501", MapWithTerrain(95)}, {"9114", MapWithTerrain(14)}}));
  draw.SetMapArchive(15, Archive({{"1002", MapWithTerrain(15)}}));
  datawriter::SeaWriter sea9588, sea9114;
  sea9588.SetBlocked(1, 0);
  sea9114.SetBlocked(2, 0);
  draw.SetSeaArchive(0, Archive({{"9588", sea9588.Data()}, {"9114", sea9588.Data()}}));
  draw.SetSeaArchive(1, Archive({{"9114", sea9114.Data()}}));  // SeaBK1 is searched first

  draw.LoadMap("1002");
  EXPECT_EQ(Terrain(draw), 15);
  EXPECT_FALSE(draw.IsSeaCellBlocked(48, 0));  // no sea entry: open sea

  draw.LoadMap("9588");
  EXPECT_EQ(Terrain(draw), 95);  // the data of 9501 ...
  EXPECT_TRUE(draw.IsSeaCellBlocked(48, 0));  // ... with its own sea
  EXPECT_EQ(draw.TimedWater, 0);

  // Neither the map nor the sea archives hold 9115, and both are read under 9114. Sea cell 2
  // (pixel 96) comes from slot 1; cell 1 is open again, so the sea of the previous map does not
  // linger.
  draw.LoadMap("9115");
  EXPECT_EQ(Terrain(draw), 14);
  EXPECT_TRUE(draw.IsSeaCellBlocked(96, 0));
  EXPECT_FALSE(draw.IsSeaCellBlocked(48, 0));
}

// Both entries hold the same bytes with all three cells blocked, so the differences come from
// LoadMap itself, which clears certain cells depending on the map. The ground is 630 x 390 block
// cells, large enough for (531, 348), (552, 359) and (601, 125). Name 6457 reads the data of 1000.
TEST_F(MibDrawLoad, TheTwoMapsWithOpenedGates) {
  MapWriter big(210, 130);
  big.SetBlock(531, 348);
  big.SetBlock(8836 / 16, 5751 / 16);
  big.SetBlock(9624 / 16, 2011 / 16);
  draw.SetMapArchive(7, Archive({{"2000", big.Packed()}, {"1000", big.Packed()}}));
  draw.LoadMap("2000");
  EXPECT_FALSE(draw.IsBlocked(531, 348));
  EXPECT_FALSE(draw.IsBlocked(8836 / 16, 5751 / 16));
  EXPECT_TRUE(draw.IsBlocked(9624 / 16, 2011 / 16));
  draw.LoadMap("6457");
  EXPECT_TRUE(draw.IsBlocked(531, 348));
  EXPECT_FALSE(draw.IsBlocked(9624 / 16, 2011 / 16));
}

TEST_F(MibDrawLoad, AMapThatCannotLoadLeavesAnEmptyGround) {
  Bytes wrongLength = MapWithTerrain(7);
  // Bytes 4 to 7 of a packed entry hold the unpacked length, low byte first. Raising byte 4 makes
  // it wrong by one, while 0x7F in byte 7 claims about two billion bytes.
  wrongLength[4] += 1;  // the header states one byte more than the data unpacks to
  Bytes hugeLength = MapWithTerrain(7);
  hugeLength[7] = 0x7F;  // a stated length far beyond any map
  Bytes unpacked = MapWriter(2, 2).Unpacked();  // no LZSS header
  draw.SetMapArchive(5, Archive({{"1", MapWithTerrain(7)}, {"2", wrongLength}, {"3", hugeLength}, {"4", unpacked}}));
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {{"2", "express error"}, {"3", "express error"}, {"4", "express error"}, {"5", "map 5 not found"}};
  for (const auto& c : cases) {
    // The valid map is loaded again before each failing call, once for LoadMap, which throws, and
    // once for TryLoadMap, which returns false. Both must leave the ground empty instead of
    // keeping the old map.
    draw.LoadMap("1");
    ASSERT_EQ(draw.MapWidth, 2);
    try {
      draw.LoadMap(c.name);
      ADD_FAILURE() << c.name;
    } catch (const EMapLoadError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(draw.MapWidth, 0) << c.name;
    draw.LoadMap("1");
    EXPECT_FALSE(draw.TryLoadMap(c.name));
    EXPECT_EQ(draw.MapWidth, 0) << c.name;
    EXPECT_TRUE(draw.IsBlocked(0, 0));
  }
}

TEST(MibDrawDemo, GeneratedMapsLoad) {
  const std::string root = (std::filesystem::temp_directory_path() /
                            ("falrenne_ground_" + std::to_string(getpid()))).string();
  // The folder name carries the process id, so test processes running at the same time do not
  // share it. This call clears anything an earlier process with the same id left behind.
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  test_support::SavedGlobals globals;
  globals.Set(ShareFolder, root + "/");
  {
    // The inner block ends the life of draw before the globals are restored and the folder is
    // deleted.
    TMib_Draw draw;
    draw.OpenArchives();
    ASSERT_TRUE(draw.TryLoadMap("1001"));
    EXPECT_EQ(draw.MapWidth, 40);
    EXPECT_EQ(draw.MapHeight, 30);
    EXPECT_EQ(draw.Cell(38, 5).Terrain, 80);     // the river
    // Ground cell 38 covers block columns 114 to 116, so 3 * 38 + 1 is its middle one, and row 15
    // is the top block row of ground row 5, the river cell checked above.
    EXPECT_TRUE(draw.IsBlocked(3 * 38 + 1, 15));
    EXPECT_FALSE(draw.IsBlocked(3 * 19 + 1, 3 * 14 + 1));  // the road
    EXPECT_GT(draw.DecoCount[TMib_Draw::kStandingDecos], 10);

    ASSERT_TRUE(draw.TryLoadMap("1002"));
    EXPECT_EQ(draw.MapWidth, 80);
    EXPECT_EQ(draw.MapHeight, 60);
    EXPECT_EQ(draw.Cell(79, 30).Terrain, 84);     // the open sea
    EXPECT_FALSE(draw.IsSeaCellBlocked(79 * 48, 30 * 48));
    EXPECT_TRUE(draw.IsSeaCellBlocked(0, 30 * 48));  // land
    EXPECT_NE(draw.Cell(1, 0).Mountain, 0);    // a peak of the range
    EXPECT_EQ(draw.Cell(10, 33).Terrain, 20);  // the road
    // Block cell (30, 100) belongs to ground cell (10, 33), the road cell just checked.
    EXPECT_FALSE(draw.IsBlocked(30, 100));
    EXPECT_GT(draw.DecoCount[TMib_Draw::kStandingDecos], 50);
    int32_t coasts = 0;
    // The comparison adds 0 or 1 per row, so a row with coast in both columns counts once.
    for (int32_t y = 0; y < 60; ++y) coasts += draw.Cell(60, y).Coast != 0 || draw.Cell(64, y).Coast != 0;
    EXPECT_GT(coasts, 10);  // the shore
    // Id 1500 is in the band that loses 500, so this looks up kind 1000.
    EXPECT_EQ(draw.Kind(TMib_Draw::DecorationIndex(1500))->Name, "House");
    EXPECT_GT(draw.MountainSheet.Width, 0);
    EXPECT_GT(draw.CoastSheet.Width, 0);
  }
  globals.Restore();
  std::filesystem::remove_all(root);
}

}  // namespace

}  // namespace mib_draw_test
