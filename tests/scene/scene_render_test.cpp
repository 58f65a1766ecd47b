// Headless renders of the demo element scenes (the generated house and
// arena) at fixed views and times, compared with stored checksums: the
// ground tiles, the four layers, the animated and additive elements, a
// tinted draw of the sorted layer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/clock.h"
#include "scene/wex_scenehandle.h"
#include "scene_fixture.h"
#include "support/file_bytes.h"
#include "support/sample_families.h"

namespace {

uint64_t Checksum(const Tqm_PlainPic& pic) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < pic.Height; ++y)
    for (int32_t x = 0; x < pic.Width; ++x) h = (h ^ pic.Pixel(x, y)) * 1099511628211ull;
  return h;
}

// One frame as the map view draws it: base, the sorted layer in key order
// (no characters here), the top layers.
void DrawFrame(Wex_SceneHandle& scene, int32_t x, int32_t y, uint8_t tint, Tqm_PlainPic& screen) {
  int32_t count = 0;
  std::vector<Wex_SceneHandle::SortedItem> list;
  scene.DrawBase(x, y, count, list, screen);
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
  for (const auto& item : list) scene.DrawElement(x, y, item.Slot, 0, tint, screen);
  scene.DrawTopLayers(x, y, screen);
}

TEST(SceneDemoRender, HouseAndArenaAtFixedTimes) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_scene_render_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  scene_test::SceneGlobals g;
  test_support::SavedGlobals globals;
  globals.Set(ShareFolder, root + "/");
  platform::FakeClock clock(50000);
  Wex_SceneHandle scene;
  Tqm_PlainPic screen(800, 600);
  scene_test::Clear(screen);
  struct Case {
    const char* map;
    int32_t x, y;
    uint32_t ms;  // clock advance before the frame
    uint8_t tint;
    uint64_t sum;
  } cases[] = {
      {"1101", 0, 0, 0, 0, 0x3ff4652d4b2cf7eull},         // the house as entered
      {"1101", 0, 0, 160, 0, 0x3ff4652d4b2cf7eull},       // the same frame: the fire steps after it
      {"1101", 0, 0, 220, 0, 0xb9521e6d6c7a200cull},      // the fire's next frame
      {"1101", 0, 0, 0, 2, 0x6218ec75e5a07b3cull},        // the furniture tinted green, the upper layers not
      {"3300", 0, 0, 0, 0, 0xa4922d8c49c9fce7ull},        // the arena's north-west corner
      {"3300", 400, 300, 130, 0, 0x22d3c73696d13d08ull},  // its south-east, banners waving
  };
  for (const auto& c : cases) {
    scene.LoadScene(c.map);
    ASSERT_TRUE(scene.LastLoadError.empty()) << scene.LastLoadError;
    clock.Advance(c.ms);
    scene_test::Clear(screen);
    DrawFrame(scene, c.x, c.y, c.tint, screen);
    EXPECT_EQ(Checksum(screen), c.sum) << c.map << " at " << c.x << "," << c.y << std::hex << " sum 0x"
                                       << Checksum(screen);
  }
  globals.Restore();
  std::filesystem::remove_all(root);
}

// The generated house answers the questions path finding and the battle ask.
TEST(SceneDemoRender, HouseQueries) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_scene_query_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(root);
  test_support::LinkAllFamilies(root);
  scene_test::SceneGlobals g;
  test_support::SavedGlobals globals;
  globals.Set(ShareFolder, root + "/");
  Wex_SceneHandle scene;
  scene.LoadScene("14101");  // an inn map drawn with the house scene
  EXPECT_EQ(scene.CurrentName, "1101");
  EXPECT_FALSE(scene.IsBlocked(29, 19));  // the door
  EXPECT_TRUE(scene.IsBlocked(29, 18));
  EXPECT_TRUE(scene.IsBlocked(3, 10));    // the back wall
  int32_t x = 350, y = 270;               // on the table
  scene.FindFreePoint(x, y);
  EXPECT_FALSE(scene.IsBlocked(y / 20, x / 20));
  EXPECT_EQ(scene.BattleAreaCount, 1);
  scene.LoadScene("3300");
  EXPECT_EQ(scene.BattleAreaCount, 2);
  EXPECT_EQ(scene.NearestBattleArea(250, 400), 1);
  globals.Restore();
  std::filesystem::remove_all(root);
}

// Missing and damaged archives are empty: construction does not fail, a
// damaged archive is left as it is and a missing one in a folder that is
// there is left behind as the empty archive.
TEST(SceneDemoRender, MissingAndDamagedArchives) {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("falrenne_scene_archives_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/dat");
  std::filesystem::create_directories(root + "/pic");
  for (const char* name : {"/dat/WSG5.dat", "/pic/Scene3.mrg", "/pic/SceneBG2.mrg"}) {
    std::FILE* f = std::fopen((root + name).c_str(), "wb");
    std::fputs("\xff\xff\xff\x7f not an archive", f);
    std::fclose(f);
  }
  scene_test::SceneGlobals g;
  test_support::SavedGlobals globals;
  globals.Set(ShareFolder, root + "/");
  {
    Wex_SceneHandle scene;
    scene.LoadScene("1101");
    EXPECT_NE(scene.LastLoadError.find("no scene archive"), std::string::npos) << scene.LastLoadError;
  }
  size_t damaged = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const std::string bytes = test_support::FileText(e.path().string());
    if (bytes.rfind("\xff\xff\xff\x7f", 0) == 0) {
      ++damaged;
      continue;
    }
    EXPECT_EQ(bytes, std::string(8, '\0')) << e.path();
  }
  EXPECT_EQ(damaged, 3u);
  globals.Restore();
  std::filesystem::remove_all(root);
}

}  // namespace
