// The screenshot companion file: its name beside the picture, the records
// of the map case decoded and unmasked, the area around the own character,
// the limits, and a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "base/qm_filelog.h"
#include "features/screenshot/zor_phcamera.h"
#include "features/screenshot/zor_phcamera_masks.h"
#include "graphics/memsur.h"
#include "protocol/qm_comm.h"
#include "scene/qm_scenectrl.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace phcamera_test {

// The pairs cover dots in folder names, a picture without an extension, backslashes as separators,
// and a name with two dots, of which only the last part is replaced.
TEST(SnapshotCompanion, NameReplacesOnlyThePicturesExtension) {
  const struct {
    const char* picture;
    const char* companion;
  } cases[] = {
      {"/game/bmp10001.bmp", "/game/bmp10001.psf"},
      {"/home/a.b/game/bmp10001.bmp", "/home/a.b/game/bmp10001.psf"},
      {"C:\\x.y\\bmp10001.bmp", "C:\\x.y\\bmp10001.psf"},
      {"/v1.2/shot", "/v1.2/shot.psf"},
      {"shot.tar.bmp", "shot.tar.psf"},
  };
  for (const auto& c : cases) EXPECT_EQ(SnapshotFileName(c.picture), c.companion) << c.picture;
  // Texts: reversed, then cut to the first 24 bytes (the last 24, reversed).
  EXPECT_EQ(SnapshotText("abc"), "cba");
  // Of the 30 bytes the first six, 012345, are lost, and the result begins with the final t.
  const std::string thirty = "0123456789abcdefghijklmnopqrst";
  EXPECT_EQ(SnapshotText(thirty), "tsrqponmlkjihgfedcba9876");
}

class PhCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(ManManager, &men);
    globals.Set(NPCManager, &npcs);
    globals.Set(qm_MapCtrl, &mapCtrl);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(Commute, &link);
    // The hooks are overwritten directly below, so they are kept first. Fixed texts for address
    // and time make the file's contents predictable.
    globals.Keep(PhCameraHooks);
    PhCameraHooks.LocalAddresses = [] { return std::string("192.168.1.5"); };
    PhCameraHooks.ServerTimeText = [] { return std::string("2026-12-15 12:00:00"); };
    men.CreateOwnMan(7, 1000, 800);
    men.OwnMan->Name = "me";
    men.OwnMan->MapNo = 8000;
    // With the own character at 1000, 800 this origin puts it at 400, 300 in the area, the
    // position its record must show.
    mapCtrl.OriginX = 600;
    mapCtrl.OriginY = 500;
    scene.SceneKind = 0;
    scene.CoordOffsetX = 10000;
    scene.CoordOffsetY = 20000;
    // The process id keeps test runs side by side apart. The dots in the folder name also put the
    // rule about extensions to work on a real path.
    folder = std::filesystem::path(::testing::TempDir()) / ("phcamera.v1.d." + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    // The globals are put back here, while the managers they point at still exist.
    globals.Restore();
  }
  // Returns the new character so that a test can change one more field, such as its map or hide
  // state.
  Tqm_Man* Man(uint32_t id, int32_t x, int32_t y, const char* name) {
    Tqm_Man* m = men.Items(men.AddMan(id));
    m->X = x;
    m->Y = y;
    m->MapNo = 8000;
    m->Name = name;
    return m;
  }
  Tqm_NPC* Npc(uint16_t number, int32_t x, int32_t y, const char* name) {
    Tqm_NPC* n = npcs.Items(npcs.AddNpc(8000, number, name));
    n->X = x;
    n->Y = y;
    n->Visible = 1;
    return n;
  }
  static std::string Read(const std::filesystem::path& p) {
    return test_support::FileText(p.string());
  }

  // Declared first and so destroyed last, after the managers. The explicit Restore in TearDown is
  // what takes the global pointers off them in time.
  test_support::SavedGlobals globals;
  Tqm_ManManager men;
  Tqm_NPCManager npcs;
  Tqm_MapCtrl mapCtrl;
  Tqm_SceneCtrl scene;
  Tqm_Commute link;
  std::filesystem::path folder;
};

TEST_F(PhCamera, MapCaseRecordsTheOwnCharacterAndWhatIsAround) {
  // The area starts at the origin 600, 500. Column 1399 is still inside and 1400 is not, which
  // makes it 800 wide, and row 1099 still counts.
  Man(31, 1399, 800, "east");       // 399 to the right: inside
  Man(32, 1400, 800, "far east");   // 400 to the right: outside
  Man(33, 600, 500, "north west");  // the area's corner: inside
  Man(34, 1000, 1099, "south");
  Man(35, 1000, 801, "elsewhere")->MapNo = 8001;
  // Well inside the area and on the right map, so only the hide state 10 keeps it out of the
  // records.
  Man(36, 1001, 801, "disguised")->HideState = 10;
  Npc(37, 1100, 850, "smith");
  Npc(38, 900, 700, "guard");
  Npc(39, 900, 700, "hidden")->Visible = 0;
  std::filesystem::create_directories(folder);
  const std::string picture = (folder / "bmp10001.bmp").string();
  { std::ofstream(picture) << "BM"; }
  ZOR_PhCamera().Run(picture, 1, 46371.5, 3);
  const std::string file = Read(folder / "bmp10001.psf");
  // The file has its full size however few characters were found, as unused records are written
  // too.
  ASSERT_EQ(file.size(), kSnapshotRecordCount * kSnapshotRecordSize);
  EXPECT_EQ(Read(picture), "BM") << "the picture is left alone";
  const std::vector<SnapshotRec> records = DecodeSnapshotTable(file);
  ASSERT_EQ(records.size(), kSnapshotRecordCount);
  // The last argument of Run, 3, comes back from the first record. It is needed to read the
  // others, whose values have r or r * r added to them.
  const uint32_t r = kPhRandomMask.Undo(records[0].First);
  EXPECT_EQ(r, 3u);
  EXPECT_EQ(kPhModeMask.Undo(records[0].Second), 1u);
  EXPECT_EQ(records[0].Third, IsSimplifiedMode(false) ? 202u : 193u);
  EXPECT_EQ(records[2].Text, SnapshotText("192.168.1.5"));
  // With r = 3 the map is stored as 8009 and the world position as 11003, 20803: the coordinate
  // offsets plus the own position, plus r.
  EXPECT_EQ(kPhMapMask.Undo(records[3].First), r * r + 8000);
  EXPECT_EQ(kPhWorldXMask.Undo(records[3].Second), 11000 + r);
  EXPECT_EQ(kPhWorldYMask.Undo(records[3].Third), 20800 + r);
  EXPECT_EQ(records[3].Text, SnapshotText("2026-12-15 12:00:00"));
  struct Expected {
    uint32_t id, x, y;
    const char* name;
  };
  // The own character comes first, then the others in the order they were added, then the NPCs,
  // whose number is raised by 100000000.
  const Expected expected[] = {
      {7, 400, 300, "me"},          {31, 799, 300, "east"},     {33, 0, 0, "north west"},
      {34, 400, 599, "south"},      {100000037, 500, 350, "smith"}, {100000038, 300, 200, "guard"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const SnapshotRec& rec = records[4 + i];
    // The mask comes off first, then the added part. For "east" the id is 40 - 9 = 31 and x is 802
    // - 3 = 799, which is 1399 less the origin 600.
    EXPECT_EQ(kPhIdMask.Undo(rec.First) - r * r, expected[i].id);
    EXPECT_EQ(kPhXMask.Undo(rec.Second) - r, expected[i].x);
    EXPECT_EQ(kPhYMask.Undo(rec.Third) - r, expected[i].y);
    EXPECT_EQ(rec.Text, SnapshotText(expected[i].name));
  }
  // Four leading records and six characters fill 0 to 9, and the rest must be empty.
  for (size_t i = 10; i < kSnapshotRecordCount; ++i) {
    EXPECT_EQ(records[i].First, 0u);
    EXPECT_TRUE(records[i].Text.empty());
  }
}

TEST_F(PhCamera, AtMost250AreCollectedCharactersFirst) {
  for (uint32_t i = 0; i < 250; ++i) Man(100 + i, 1000, 800, "crowd");
  Npc(37, 1000, 800, "smith");
  const std::vector<SnapshotRec> found = ZOR_PhCamera().CollectNearby(kSnapshotNearbyLimit);
  ASSERT_EQ(found.size(), 250u);
  // The ids run from 100 to 349, so the crowd took all the places and none went to the own
  // character or the smith. CollectNearby gives plain ids, without mask or r.
  EXPECT_EQ(found.back().First, 349u) << "no NPC once 250 characters are in";
}

TEST_F(PhCamera, OtherScenesWriteAnEmptyFileAndAFailureIsLogged) {
  std::filesystem::create_directories(folder);
  scene.SceneKind = 1;  // a scene with a battle object
  ZOR_PhCamera().Run((folder / "bmp10002.bmp").string(), 2, 46371.5, 0);
  ASSERT_TRUE(std::filesystem::exists(folder / "bmp10002.psf"));
  // The file is created all the same, but holds no records at all.
  EXPECT_EQ(std::filesystem::file_size(folder / "bmp10002.psf"), 0u);

  // A companion whose folder is a file cannot be written: a warning line.
  TFileLog warnings;
  warnings.SetFileName((folder / "warnings").string(), false, "log");
  warnings.Open();
  // Declared after the log it points to, so the guard goes first and WarningLog never refers to a
  // destroyed object.
  test_support::ScopedGlobal guard(WarningLog, &warnings);
  { std::ofstream(folder / "blocked") << "x"; }
  // "blocked" is an ordinary file, so no path below it can be opened, whatever rights the test
  // runs with.
  WriteSnapshotCompanion((folder / "blocked" / "bmp10003.bmp").string(), 1, 46371.5);
  // Closed before reading, so that the warning is in the file and not still in a buffer.
  warnings.Close();
  const std::string log = Read(warnings.FilePath());
  EXPECT_NE(log.find("screenshot companion"), std::string::npos) << log;
  EXPECT_NE(log.find("bmp10003.psf"), std::string::npos) << log;
}

}  // namespace phcamera_test
