// The scene handle: loading records from the scene archives (layout, search
// order, names, refusals), the sorted layer's items, the draw passes and
// the queries of path finding and the battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/memsur.h"
#include "scene/wex_scenehandle.h"
#include "scene_fixture.h"

using namespace scene_test;
using datawriter::SceneArea;
using datawriter::SceneElement;
using datawriter::SceneWriter;

namespace {

// Search ranks of the scene archives.
constexpr int32_t kWsg99 = 0, kWsg5 = 7, kWsg = 11;

// Each test gets a fresh handle with no scene archives and two known pictures. A test installs
// archives with Put, calls LoadScene, then reads the handle's public state.
class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = std::make_unique<Wex_SceneHandle>(false);
    // The two colours differ, so one pixel tells which entry an element received.
    ScenePictureArchives.Set(0, Archive({{"101", SolidPicture(10, 10, 0x0300)}, {"102", SolidPicture(10, 10, 0x0400)}}));
    SceneHandleHooks.ClearPlotFlags = [this] { ++plotClears; };
  }
  // The smaller rank wins, so a record at kWsg99 hides one of the same name at kWsg5 or kWsg.
  void Put(int32_t rank, const std::vector<std::pair<std::string, Bytes>>& entries) {
    handle->SetSceneArchive(rank, Archive(entries));
  }
  // A 200 x 100 scene (5 rows, 10 columns) with one element per layer and
  // an area.
  static SceneWriter Sample(const std::string& ground = "5") {
    SceneWriter w(ground, 200, 100);
    w.Block(0, 9);
    w.Block(4, 0);
    // Layer 3 has its own picture and x depends on the layer, so an element read into the wrong
    // layer shows. The 2 by 3 extra block adds 6 bytes per element, which the offsets in Refusals
    // count on.
    for (int layer = 2; layer <= 5; ++layer) {
      SceneElement e;
      e.name = layer == 3 ? "102" : "101";
      e.width = e.height = 10;
      e.x = static_cast<uint16_t>(10 * layer);
      e.y = 30;
      e.depth = 3;
      e.extraCols = 2;
      e.extraRows = 3;
      w.Add(layer, e);
    }
    SceneArea a;
    a.x = 40, a.y = 50, a.x2 = 60, a.y2 = 70, a.size = 2;
    // Distinct values expose a wrong stride: the 16 bytes are four cells of four bytes, so the
    // third cell starts with 9 and the fourth ends with 16.
    a.cells = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    w.AddArea(a);
    return w;
  }

  SceneGlobals g;
  std::unique_ptr<Wex_SceneHandle> handle;
  int plotClears = 0;
};

TEST_F(SceneLoad, ReadsGridLayersAndAreas) {
  Put(kWsg, {{"2800", Sample().Build()}});
  handle->LoadScene("2800");
  ASSERT_EQ(handle->CurrentName, "2800") << handle->LastLoadError;
  EXPECT_EQ(handle->GroundName, "5");
  EXPECT_EQ(handle->PixelWidth, 200);
  EXPECT_EQ(handle->RowCount, 5);
  EXPECT_EQ(handle->ColCount, 10);
  EXPECT_TRUE(handle->IsBlocked(0, 9));
  EXPECT_TRUE(handle->IsBlocked(4, 0));
  EXPECT_FALSE(handle->IsBlocked(0, 8));
  EXPECT_TRUE(handle->GroundLoaded);
  for (int layer = 2; layer <= 5; ++layer) {
    EXPECT_EQ(handle->ElementCount(layer), 1);
    const TElmHandle& e = handle->Element(layer, 0);
    EXPECT_TRUE(e.Loaded);
    EXPECT_EQ(e.X, 10 * layer);
    EXPECT_EQ(e.ExtraRows, 3);
    EXPECT_EQ(e.State, 0);
    EXPECT_EQ(e.Picture.Pixel(0, 0), layer == 3 ? 0x0400 : 0x0300);
  }
  ASSERT_EQ(handle->BattleAreaCount, 1);
  const BattleArea& a = handle->BattleAreas[0];
  EXPECT_EQ(a.X2, 60);
  EXPECT_EQ(a.Size, 2);
  EXPECT_EQ(a.Cell(1, 0)[0], 9);  // group 1, cell 0: the third cell stored
  EXPECT_EQ(a.Cell(1, 1)[3], 16);
}

TEST_F(SceneLoad, RecordLayoutEdges) {
  // C = 8 takes two bytes a row (the second ignored); C = 7 one.
  for (uint16_t cols : {7, 8}) {
    SceneWriter w("5", 160, 40);
    w.SetCells(2, cols);
    w.Block(1, cols - 1);
    const Bytes b = w.Build();
    // 59 header bytes, the rows, four layer counts of two bytes, then two more bytes. With 2 rows,
    // 7 columns give 59 + 2 + 8 + 2 = 71 and 8 columns give 73.
    EXPECT_EQ(b.size(), 59u + 2u * (cols / 8 + 1) + 8 + 2);
    Put(kWsg, {{"0001", b}});
    // Both rounds load 0001; with CurrentName left set, the second LoadScene would return early
    // and keep the first round's grid.
    handle->CurrentName.clear();
    handle->LoadScene("1");
    ASSERT_EQ(handle->CurrentName, "0001") << handle->LastLoadError;
    EXPECT_TRUE(handle->IsBlocked(1, cols - 1));
    EXPECT_FALSE(handle->IsBlocked(1, cols - 2));
    EXPECT_TRUE(handle->IsBlocked(1, cols));  // outside
  }
}

TEST_F(SceneLoad, SearchOrderAndNames) {
  // The ground names 1, 2 and 3 mark the records, so GroundName shows which one was read.
  SceneWriter low = Sample("1"), mid = Sample("2"), top = Sample("3");
  Put(kWsg, {{"2800", low.Build()}, {"0002", low.Build()}, {"g11311", low.Build()}, {"g11314", mid.Build()}});
  Put(kWsg5, {{"2800", mid.Build()}});
  handle->LoadScene("2800");
  EXPECT_EQ(handle->GroundName, "2");  // "dat\WSG5.dat" over "dat\WSG.dat"
  Put(kWsg99, {{"2800", top.Build()}});
  handle->CurrentName.clear();
  handle->LoadScene("2800");
  EXPECT_EQ(handle->GroundName, "3");  // "dat\WSG99.dat" over all

  handle->LoadScene("1706");  // base scene 3 -> "0003": in no archive
  EXPECT_EQ(handle->CurrentName, "2800");
  handle->LoadScene("1735");  // base scene 1 -> "0001": in no archive either
  handle->LoadScene("2");
  EXPECT_EQ(handle->CurrentName, "0002");

  handle->LoadScene("g11314");  // outside a battle the two swap
  EXPECT_EQ(handle->CurrentName, "g11311");
  EXPECT_EQ(handle->GroundName, "1");
  SceneHandleHooks.BattleRunning = [] { return true; };
  SceneHandleHooks.BattleKeepsGroundName = [] { return true; };
  handle->LoadScene("g11314");
  EXPECT_EQ(handle->CurrentName, "g11314");
  EXPECT_EQ(handle->GroundName, "2");
}

TEST_F(SceneLoad, SameSceneReturnsEarlyAndAMissingEntryKeepsTheScene) {
  Put(kWsg, {{"0002", Sample().Build()}});
  handle->LoadScene("2");
  // A reload would put back 10 * 3 = 30, so 999 surviving proves that nothing was read again.
  handle->Element(3, 0).X = 999;
  handle->LoadScene("2");
  EXPECT_EQ(handle->Element(3, 0).X, 999);  // returned early
  handle->LoadScene("4444");                // in no archive: nothing reset
  EXPECT_EQ(handle->CurrentName, "0002");
  EXPECT_EQ(handle->Element(3, 0).Picture.Pixel(0, 0), 0x0400);
  handle->LoadScene("2");
  EXPECT_EQ(handle->Element(3, 0).Picture.Pixel(0, 0), 0x0400);  // still shown
  // LoadScene ran for 2, 2, 4444 and 2. The early return and the failed lookup both count, so the
  // clearing has to come before either exit.
  EXPECT_EQ(plotClears, 4);  // the plot flags clear on every call
  handle->LoadScene("abc");
  EXPECT_EQ(handle->CurrentName, "0002");
  EXPECT_EQ(plotClears, 5);
}

TEST_F(SceneLoad, WeatherHookOutsideABattle) {
  std::vector<std::pair<int32_t, bool>> calls;
  // No scene archive is installed here, so the hook must run even though no record is found. It
  // receives the map number from the globals, not the requested scene.
  SceneHandleHooks.SceneWeather = [&](int32_t map, bool rain) { calls.emplace_back(map, rain); };
  g.SetMap(10810);
  handle->LoadScene("2");
  bool battle = true;
  SceneHandleHooks.BattleRunning = [&] { return battle; };
  handle->LoadScene("3");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 10810);
  EXPECT_FALSE(calls[0].second);  // no role, so no item 60547
}

// Records beyond the stores' limits, and short ones, are refused whole.
TEST_F(SceneLoad, Refusals) {
  Put(kWsg, {{"0002", Sample().Build()}});
  handle->LoadScene("2");
  const Bytes good = Sample().Build();
  // Overwrites bytes in a copy, so each case has one fault and good stays intact. The patched
  // bytes must lie inside the record. Numbers are little-endian: 0x5F, 0x01 is 0x015F = 351.
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    Bytes b = good;
    for (size_t i = 0; i < bytes.size(); ++i) b[at + i] = bytes[i];
    return b;
  };
  // The 59 header bytes and 5 rows of 10 / 8 + 1 = 2 bytes put the layer counts at 69 and the
  // first element at 77.
  const size_t counts = 59 + 5 * 2;
  const size_t first = counts + 8;
  // An element takes 69 fixed bytes and 2 * 3 extra ones: 77 + 4 * 75 + 1 = 378. The area size
  // follows the count byte and four two-byte coordinates, hence areaCount + 9 below.
  const size_t areaCount = first + 4 * (69 + 6) + 1;
  // The text in field must occur in LastLoadError, so a case passes when the reader stops at the
  // intended field and not at another one.
  struct Case {
    const char* what;
    Bytes record;
    const char* field;
  } cases[] = {
      {"ground name of 51", patched(0, {51}), "ground name"},
      {"351 rows", patched(55, {0x5F, 0x01}), "row count"},
      {"344 columns", patched(57, {0x58, 0x01}), "column count"},
      {"201 elements", patched(counts + 2, {201, 0}), "layer 3 count"},
      {"element name of 51", patched(first + 2, {51}), "element name"},
      {"11 areas", patched(areaCount, {11}), "battle area count"},
      {"area of 252", patched(areaCount + 9, {252}), "area size"},
      {"cut in the bits", Bytes(good.begin(), good.begin() + 62), "blocked bits"},
      {"cut in an element", Bytes(good.begin(), good.begin() + first + 40), "element"},
      {"cut in the extra block", Bytes(good.begin(), good.begin() + first + 72), "extra block"},
      {"cut in the cells", Bytes(good.begin(), good.end() - 1), "area cells"},
      {"no area count", Bytes(good.begin(), good.begin() + areaCount), "battle area count"},
  };
  for (const Case& c : cases) {
    Put(kWsg99, {{"0003", c.record}});
    handle->LoadScene("3");
    EXPECT_EQ(handle->CurrentName, "0002") << c.what;
    EXPECT_NE(handle->LastLoadError.find(c.field), std::string::npos) << c.what << ": " << handle->LastLoadError;
    EXPECT_EQ(handle->Element(3, 0).Picture.Pixel(0, 0), 0x0400) << c.what;
    // A fault at the very end, such as the missing last cell byte, must also leave the old count,
    // so nothing may be committed before the whole record has been read.
    EXPECT_EQ(handle->BattleAreaCount, 1) << c.what;
  }
  // At the limits a record loads.
  SceneWriter big("5", 6860, 7000);
  big.SetCells(350, 343);
  big.Block(349, 342);
  for (int i = 0; i < 200; ++i) big.Add(4, SceneElement{});
  for (int i = 0; i < 10; ++i) big.AddArea(SceneArea{});
  SceneArea large;
  large.size = 251;
  // The eleventh area, after ten from the loop, takes the record past the limit, so the previous
  // scene must remain.
  big.AddArea(SceneArea{});
  Bytes b = big.Build();
  Put(kWsg99, {{"0003", b}});
  handle->LoadScene("3");
  EXPECT_EQ(handle->CurrentName, "0002");  // 11 areas
  SceneWriter limit("5", 6860, 7000);
  limit.SetCells(350, 343);
  limit.Block(349, 342);
  for (int i = 0; i < 200; ++i) limit.Add(4, SceneElement{});
  // Size 251 is the largest accepted, as 252 is refused above.
  limit.AddArea(large);
  Put(kWsg99, {{"0003", limit.Build()}});
  handle->LoadScene("3");
  EXPECT_EQ(handle->CurrentName, "0003") << handle->LastLoadError;
  EXPECT_TRUE(handle->IsBlocked(349, 342));
  EXPECT_EQ(handle->ElementCount(4), 200);
  EXPECT_EQ(handle->BattleAreas[0].Size, 251);
}

TEST_F(SceneLoad, GroundAdjustments) {
  SceneWriter w("9900", 400, 400);
  auto add = [&](const char* name, uint16_t y, uint16_t height) {
    SceneElement e;
    e.name = name;
    e.y = y;
    e.height = height;
    w.Add(3, e);
  };
  // On ground 9900 the element's name selects the adjustment: 990009 rises 20 pixels, from 400 to
  // 380; 990107 gets half of its height as strip, 990155 a quarter. The name 12 is the control and
  // keeps 100.
  add("990009", 400, 100);
  add("990107", 0, 100);
  add("990155", 0, 100);
  add("12", 0, 100);
  Put(kWsg, {{"0002", w.Build()}});
  handle->LoadScene("2");
  EXPECT_EQ(handle->Element(3, 0).Y, 380);
  EXPECT_EQ(handle->Element(3, 1).StripHeight, 50);
  EXPECT_EQ(handle->Element(3, 2).StripHeight, 25);
  EXPECT_EQ(handle->Element(3, 3).StripHeight, 100);

  // Grounds 21000..: moved once for every layer whose count passes the slot.
  SceneWriter h("21000", 400, 400);
  SceneElement moved;
  moved.name = "2100008";
  moved.x = 200, moved.y = 100;
  h.Add(3, moved);
  // This element makes the count of layer 2 pass slot 0 too. Layers 2 and 3 then each cause a
  // move, so -120 and +40 are two moves of -60 and +20.
  h.Add(2, SceneElement{});
  Put(kWsg, {{"21000", h.Build()}});
  handle->LoadScene("21003");
  EXPECT_EQ(handle->CurrentName, "21000");
  EXPECT_EQ(handle->Element(3, 0).X, 200 - 120);
  EXPECT_EQ(handle->Element(3, 0).Y, 140);
}

TEST_F(SceneLoad, SortedLayerItems) {
  ScenePictureArchives.Set(1, Archive({{"2100608", SolidPicture(4, 4, 0x0700)}}));
  Put(kWsg, {{"0002", Sample().Build()}});
  handle->LoadScene("2");
  // The record filled just slot 0 of this layer, so slot 4 needs a name here before a picture can
  // be loaded for it.
  handle->Element(3, 4).Name = "101";
  std::vector<int32_t> ids(60, 0);
  // The index is the slot. A 5 is stored as the state without a picture; a 2 becomes state 1 and
  // loads the picture of the slot's name; 2100608 becomes the name itself and gets a fixed
  // position.
  ids[3] = 5;
  ids[4] = 2;
  ids[55] = 2100608;
  handle->SetSortedLayerItems(ids);
  EXPECT_EQ(handle->Element(3, 3).State, 5);
  EXPECT_EQ(handle->Element(3, 3).Picture.Width, 0);
  EXPECT_EQ(handle->Element(3, 4).State, 1);
  EXPECT_EQ(handle->Element(3, 4).Picture.Pixel(0, 0), 0x0300);
  EXPECT_EQ(handle->Element(3, 55).Name, "2100608");
  EXPECT_EQ(handle->Element(3, 55).State, 1);
  EXPECT_EQ(handle->Element(3, 55).X, 250);
  EXPECT_EQ(handle->Element(3, 55).Y, 1192);
  EXPECT_EQ(handle->Element(3, 55).Picture.Pixel(0, 0), 0x0700);
  // A server list longer than the layer: the entries past slot 199 are ignored.
  handle->SetSortedLayerItems(std::vector<int32_t>(500, 2));
  EXPECT_EQ(handle->Element(3, 199).State, 1);
}

TEST_F(SceneLoad, DrawPassesAndTheSortedList) {
  Tqm_PlainPic screen(800, 600);
  Clear(screen);
  int32_t count = -1;
  // A stale count and entry, so the checks show that DrawBase resets both even with nothing to
  // draw.
  std::vector<Wex_SceneHandle::SortedItem> list{{1, 1}};
  handle->DrawBase(0, 0, count, list, screen);  // nothing loaded
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(list.empty());

  SceneWriter w("5", 2000, 2000);
  // These bracket the right edge of the 800-pixel screen: 810 is still listed and 811 is not, so
  // three elements give a count of 2.
  for (uint16_t x : {0, 810, 811}) {
    SceneElement e;
    e.name = "102";
    e.width = e.height = 10;
    e.x = x, e.y = 50, e.depth = 7;
    w.Add(3, e);
  }
  SceneElement low;
  low.name = "101";
  low.x = 5, low.y = 5;
  w.Add(2, low);
  SceneElement top = low;
  top.x = 40;
  w.Add(4, top);
  top.x = 60;
  w.Add(5, top);
  Put(kWsg, {{"0002", w.Build()}});
  handle->LoadScene("2");
  // Layer 2 is on the screen after this call, while layer 3 comes back as slots and keys for
  // DrawElement.
  handle->DrawBase(0, 0, count, list, screen);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[0].Slot, 0);
  EXPECT_EQ(list[0].Key, 160);
  EXPECT_EQ(list[1].Slot, 1);
  EXPECT_EQ(screen.Pixel(5, 5), 0x0300);  // layer 2
  handle->DrawElement(0, 0, 0, 0, 0, screen);
  EXPECT_EQ(screen.Pixel(0, 50), 0x0400);
  handle->DrawElement(0, 0, 1, 6, 3, screen);  // a strip mode that would cut the upper layers away
  handle->DrawTopLayers(0, 0, screen);
  EXPECT_EQ(screen.Pixel(40, 5), 0x0300);
  EXPECT_EQ(screen.Pixel(60, 5), 0x0300);
  EXPECT_EQ(handle->StripMode, 0);

  handle->ListSorted = false;
  // The earlier passes left 0x0300 at (40, 5); without clearing, the check that layer 4 stays
  // undrawn would fail.
  Clear(screen);
  handle->DrawBase(0, 0, count, list, screen);
  EXPECT_EQ(count, 0);
  handle->DrawTopLayers(0, 0, screen);
  EXPECT_EQ(screen.Pixel(40, 5), 0);  // layer 4 off
  EXPECT_EQ(screen.Pixel(60, 5), 0x0300);

  int32_t dx = 0, dy = 0, n = 0;
  std::string name;
  // The offsets are subtracted from the position of slot 2: 811 - 10 = 801 and 50 - 20 = 30. n is
  // the element count of layer 3; a slot beyond it, such as 150, gives the name 0.
  handle->GetElement(10, 20, 2, dx, dy, name, n);
  EXPECT_EQ(dx, 801);
  EXPECT_EQ(dy, 30);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(name, "102");
  handle->GetElement(0, 0, 150, dx, dy, name, n);
  EXPECT_EQ(name, "0");
}

// ---- queries on a 10 x 10 scene (200 x 200 pixels) ----

class SceneQueries : public SceneLoad {
 protected:
  // Loads a grid of 20 by 20 cells, 400 by 400 pixels, with the listed (row, column) pairs
  // blocked, or all cells. Clearing CurrentName lets one test load several grids under the same
  // name.
  void Load(const std::vector<std::pair<int, int>>& blocked, bool all = false) {
    SceneWriter w("5", 400, 400);
    w.SetCells(20, 20);
    for (int r = 0; r < 20; ++r)
      for (int c = 0; c < 20; ++c)
        if (all) w.Block(r, c);
    for (auto [r, c] : blocked) w.Block(r, c);
    Put(kWsg, {{"0002", w.Build()}});
    handle->CurrentName.clear();
    handle->LoadScene("2");
  }
};

TEST_F(SceneQueries, IsBlockedAtTheEdges) {
  Load({{0, 0}});
  EXPECT_TRUE(handle->IsBlocked(0, 0));
  EXPECT_FALSE(handle->IsBlocked(0, 1));
  // One step past each of the four sides: outside counts as blocked, so a caller may ask about a
  // neighbour without a range check.
  for (auto [r, c] : std::vector<std::pair<int, int>>{{-1, 3}, {20, 3}, {3, -1}, {3, 20}})
    EXPECT_TRUE(handle->IsBlocked(r, c)) << r << "," << c;
}

TEST_F(SceneQueries, FindFreePoint) {
  // The cell of (210, 210) and its first probes blocked.
  Load({{10, 10}, {10, 9}, {9, 9}, {9, 11}});
  // Cells are (row, column) but points are (x, y): (190, 210) is cell (10, 9) and (230, 190) is
  // cell (9, 11). Cell (9, 10), straight above the start, is free yet not the answer, so these
  // results pin the probe order.
  struct Case {
    int32_t x, y, wantX, wantY;
  } cases[] = {
      {50, 60, 50, 60},       // free: stays
      {-5, 60, 200, 60},      // x from 200
      {50, 500, 50, 200},     // y past the scene: from 200
      {210, 210, 250, 190},   // (190,210) (190,190) (230,190) blocked: (250,190)
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    handle->FindFreePoint(x, y);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
  }
  Load({}, true);  // nothing free: the probes end and the point stays
  int32_t x = 210, y = 210;
  handle->FindFreePoint(x, y);
  EXPECT_EQ(x, 210);
  EXPECT_EQ(y, 210);
}

TEST_F(SceneQueries, NearestBattleAreaFootprintAndPlacement) {
  Load({});
  handle->BattleAreaCount = 2;
  handle->BattleAreas[0].X = 100, handle->BattleAreas[0].Y = 100;
  handle->BattleAreas[1].X = 300, handle->BattleAreas[1].Y = 100;
  EXPECT_EQ(handle->NearestBattleArea(200, 100), 1);  // a tie goes to the later
  EXPECT_EQ(handle->NearestBattleArea(120, 90), 0);
  handle->BattleAreaCount = 0;
  // Area 1 still stands at exactly this point, but a count of 0 rules it out. The result 0 then
  // looks the same as a match on area 0.
  EXPECT_EQ(handle->NearestBattleArea(300, 100), 0);

  handle->BlockObjectFootprint(41377, 200, 200);
  EXPECT_FALSE(handle->IsBlocked(10, 10));
  // The footprint slants around cell (10, 10): row 10 is blocked from column 4, row 14 up to
  // column 17 and row 17 up to column 10, while (9, 10) just above stays free.
  handle->BlockObjectFootprint(41380, 200, 200);
  EXPECT_TRUE(handle->IsBlocked(10, 4));
  EXPECT_FALSE(handle->IsBlocked(10, 3));
  EXPECT_TRUE(handle->IsBlocked(14, 17));
  EXPECT_FALSE(handle->IsBlocked(14, 18));
  EXPECT_TRUE(handle->IsBlocked(17, 10));
  EXPECT_FALSE(handle->IsBlocked(17, 11));
  EXPECT_FALSE(handle->IsBlocked(9, 10));
  // 6990 / 20 is row 349, far beyond this grid's 20 rows.
  handle->BlockObjectFootprint(41390, 0, 6990);  // mostly off the grid: skipped, no fault
}

TEST(SceneTables, MapToBaseScene) {
  // Pairs of id and base scene, some on both sides of a range edge: 17195 gives 17152, but 17196
  // gives 17153.
  const int32_t cases[][2] = {{66, 66},       {22007, 22007}, {0, 0},         {-17176, -17176}, {67, 15},
                              {22006, 22000}, {17175, 17004}, {17176, 17152}, {17195, 17152},   {17196, 17153},
                              {17315, 17158}, {17316, 17004}, {1802, 1802},   {6457, 6457},     {14101, 1101},
                              {14133, 1176},  {15720, 15705}, {15934, 15020}, {15048, 1},       {10648, 21000},
                              {1870, 1800},   {17107, 168},   {5403, 3613},   {15850, 15803},   {1300, 1300},
                              // Ids that no known row names are drawn with their own scene.
                              {73, 73},       {2111, 2111},   {15151, 15151}, {17091, 17091}};
  for (const auto& c : cases) {
    int32_t id = c[0];
    Wex_SceneHandle::MapToBaseScene(id);
    EXPECT_EQ(id, c[1]) << c[0];
    Wex_SceneHandle::MapToBaseScene(id);
    EXPECT_EQ(id, c[1]) << "twice " << c[0];
  }
  // One lookup is final over the whole range.
  for (int32_t id = 0; id <= 23000; ++id) {
    // A base scene must map to itself, or mapping an id twice would lead to another scene than
    // mapping it once.
    int32_t once = id;
    Wex_SceneHandle::MapToBaseScene(once);
    int32_t twice = once;
    Wex_SceneHandle::MapToBaseScene(twice);
    ASSERT_EQ(once, twice) << id;
  }
}

// ---- the plot maps ----

TEST_F(SceneLoad, PlotElements) {
  bool flags[23] = {};
  SceneHandleHooks.PlotFlag = [&](int32_t n) { return flags[n]; };
  // The x, y and depth are those expected after the call; 7, 7, 1 is what the loop sets
  // beforehand, so such a row expects an untouched element. 17152043 is tried on maps 17152 and
  // 17151 because the rule depends on the map as well as the element.
  struct Case {
    uint16_t map;
    int32_t v;
    uint16_t x, y;
    int16_t depth;
    int32_t plot;  // 0: drawn whatever the flags
  } cases[] = {
      {17152, 17152043, 1016, 1059, 1, 4},
      {17200, 171530512, 836, 901, 79, 5},
      {17152, 17153050, 7, 7, 1, 0},
      {17158, 17158227, 7, 7, 1, 0},
      {17158, 17158106, 7, 7, 1, 0},
      {17158, 17158115, 1483, 826, 78, 11},
      {17151, 17152043, 7, 7, 1, 0},
  };
  for (const Case& c : cases) {
    g.SetMap(c.map);
    TElmHandle& e = handle->Element(3, 9);
    e.X = e.Y = 7;
    e.Depth = 1;
    flags[c.plot] = false;
    // With its flag off an element is hidden but still moved: the first case returns false, yet
    // the checks below expect 1016, 1059.
    EXPECT_EQ(handle->IsPlotElementShown(9, c.v), c.plot == 0) << c.v;
    EXPECT_EQ(e.X, c.x) << c.v;
    EXPECT_EQ(e.Y, c.y) << c.v;
    EXPECT_EQ(e.Depth, c.depth) << c.v;
    if (c.plot) {
      flags[c.plot] = true;
      EXPECT_TRUE(handle->IsPlotElementShown(9, c.v)) << c.v;
    }
  }
}

}  // namespace
