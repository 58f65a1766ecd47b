// The ward defence on a fake clock with a seeded random sequence over the
// sample pictures: the tools on patients and angels, the drain, the angels'
// descent and their limit, the ends and the pointer.
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/mib_hos.h"
#include "features/minigames/qm_minigames.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

#include "minigame_fixture.h"
#include "support/sample_families.h"
#include "support/views/minigames_view.h"

namespace mib_hos_test {
namespace {

// Starts game 16 afresh for each test, from the same random seed and over sample pictures that are
// linked once for the suite. Tests then write the game's records directly and move time on with
// Frame().
class WardTest : public minigame_fixture::MiniGameTest {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's folder.
    root = (std::filesystem::temp_directory_path() / ("falrenne_ward_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(root); }
  void SetUp() override {
    HookUp(0xFFFF0000u);
    // Kept before the next line overwrites it, so that Restore() in TearDown can put the old
    // folder back.
    globals.Keep(ShareFolder);
    ShareFolder = root + "/";
    SeedRandom(5);
    Start(16);
  }
  void TearDown() override {
    RestoreRandom();
    // The game has to end while the globals it runs on are still in place, so this comes before
    // Restore(). Showing the pointer afterwards keeps a failed test from leaving it hidden for the
    // next one.
    EndIfRunning();
    platform::SetPointerHidden(false);
    globals.Restore();
  }
  // Keeps the angels up: none comes down.
  static void NoAngels() {
    for (HosAngelRec& a : MiniGamesView().WardDefence()->Angels) a.State = 2;
    // A count of 100 lies far above the level's limit, so the game sends no further angel down.
    MiniGamesView().WardDefence()->AngelsOut = 100;
  }
  // A left press on patient i.
  void OnPatient(size_t i) {
    const HosPatientRec& p = MiniGamesView().WardDefence()->Patients[i];
    // Patient positions are relative to the play field, which starts at 74, 4 in the window; 10
    // and 40 more land inside the picture. For X 44 the press is at 128.
    scene.MiniGameMouseDown(0, 0, p.X + 74 + 10, p.Y + 4 + 40);
  }
  // A press of button 1 toggles between tool 1, the jar, and tool 0, the needle.
  void SwitchTool() { scene.MiniGameMouseDown(1, 0, 10, 10); }

  static std::string root;
};

std::string WardTest::root;

TEST_F(WardTest, TheStartHidesThePointerAndSetsThePatients) {
  TMib_Hos& g = *MiniGamesView().WardDefence();
  EXPECT_TRUE(platform::PointerHidden());
  EXPECT_EQ(g.Tool, 1);
  const int32_t xs[4] = {44, 212, 352, 506}, beds[4] = {0, 1, 1, 2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.Patients[i].X, xs[i]);
    EXPECT_EQ(g.Patients[i].Bed, beds[i]);
    EXPECT_GT(g.Patients[i].Life, 180);
    EXPECT_LE(g.Patients[i].Life, 200);
  }
  // Angels wait in state 2 above the screen, each in line with the patient of its lane.
  for (const HosAngelRec& a : g.Angels) {
    EXPECT_EQ(a.State, 2);
    EXPECT_EQ(a.X, xs[a.Lane]);
    EXPECT_LE(a.Y, -200);
  }
}

TEST_F(WardTest, TheToolsOnPatientsAndAngels) {
  TMib_Hos& g = *MiniGamesView().WardDefence();
  NoAngels();
  Frame();
  struct Case {
    // The jar adds 30 up to a limit of 200, and only below 180: 150 becomes 180, 179 stops at 200,
    // 180 stays. It does not revive a patient at 0. The needle takes a patient from 200 to 0.
    int32_t tool, life, after;
  } cases[] = {{1, 150, 180}, {1, 179, 200}, {1, 180, 180}, {1, 0, 0}, {0, 200, 0}};
  for (const Case& c : cases) {
    if (g.Tool != c.tool) SwitchTool();
    g.Patients[1].Life = c.life;
    OnPatient(1);
    EXPECT_EQ(g.Patients[1].Life, c.after) << c.tool << " on " << c.life;
  }
  // The needle sends an angel that comes down back up; the jar does not.
  HosAngelRec& a = g.Angels[0];
  a.State = 0;
  a.Y = 100;
  // Set to match the one angel put on its way, so that sending it back can be seen to bring the
  // count to 0.
  g.AngelsOut = 1;
  SwitchTool();
  ASSERT_EQ(g.Tool, 1);
  scene.MiniGameMouseDown(0, 0, a.X + 74 + 20, a.Y + 4 + 20);
  EXPECT_EQ(a.State, 0);
  SwitchTool();
  scene.MiniGameMouseDown(0, 0, a.X + 74 + 20, a.Y + 4 + 20);
  EXPECT_EQ(a.State, 2);
  EXPECT_EQ(g.AngelsOut, 0);
}

TEST_F(WardTest, LifeDrainsByStepsAndAnAngelTakesAPatientAtFullLife) {
  TMib_Hos& g = *MiniGamesView().WardDefence();
  NoAngels();
  Frame();
  g.Patients[0].Life = 200;
  // A point each time 101 ms have passed: every 120 ms at 20 ms frames.
  for (int i = 0; i < 50; ++i) Frame();
  // Fifty frames are 1000 ms, and 1000 / 120 gives 8 whole steps, so about 192. One point either
  // way allows for where the first step falls.
  EXPECT_GE(g.Patients[0].Life, 191);
  EXPECT_LE(g.Patients[0].Life, 193);
  g.Patients[2].Life = 200;
  HosAngelRec& a = g.Angels[3];
  // Lane and X must name the same patient; 352 is the place of patient 2.
  a.Lane = 2;
  a.X = 352;
  a.State = 0;
  a.Y = 200;
  g.AngelsOut = 100;
  for (int i = 0; i < 10 && a.State == 0; ++i) Frame();
  EXPECT_EQ(a.State, 2);
  EXPECT_EQ(g.Patients[2].Life, 0);
}

TEST_F(WardTest, AtMostTheLevelsAngelsComeAndOnlyForLiveLanes) {
  TMib_Hos& g = *MiniGamesView().WardDefence();
  g.Patients[0].Life = 0;
  int32_t most = 0;
  for (int i = 0; i < 1000 && !g.Over; ++i) {
    // Refilled before each frame so that the drain cannot close a lane. Patient 0 stays at 0, and
    // its lane must get no angel.
    for (HosPatientRec& p : g.Patients)
      if (p.Life > 0) p.Life = 200;
    Frame();
    int32_t out = 0;
    for (const HosAngelRec& a : g.Angels) {
      if (a.State != 0) continue;
      ++out;
      EXPECT_NE(a.Lane, 0);
    }
    EXPECT_EQ(out, g.AngelsOut);
    EXPECT_LE(out, g.Level);
    most = std::max(most, out);
    // Angels that reach the beds are sent back up before they take anyone.
    for (HosAngelRec& a : g.Angels)
      if (a.State == 0 && a.Y > 150) a.State = 2, --g.AngelsOut;
  }
  // Without at least one angel the limit would hold trivially.
  EXPECT_GE(most, 1);
  EXPECT_EQ(g.Level, 3);
}

TEST_F(WardTest, EveryPatientGoneLosesAndSixtySecondsWin) {
  MiniGamesView games;
  TMib_Hos& g = *games.WardDefence();
  NoAngels();
  Frame();
  for (HosPatientRec& p : g.Patients) p.Life = 0;
  Frame();
  EXPECT_TRUE(g.Over);
  EXPECT_TRUE(g.Lost);
  EXPECT_EQ(games.GameResult(), 0);
  EXPECT_FALSE(platform::PointerHidden());
  // The finished game stays for a while before it is freed. From then on g refers to a game that
  // is gone, so the second half asks the view again.
  for (int i = 0; i < 200 && games.WardDefence(); ++i) Frame();
  EXPECT_EQ(games.WardDefence(), nullptr);
  // Won: a patient kept alive for the minute.
  qm_NowTime += 20000;
  scene.StartMiniGame(16);
  NoAngels();
  // 3100 frames of 20 ms are 62 s, a little more than the minute needed. One living patient is
  // enough, so only patient 3 is refilled.
  for (int i = 0; i < 3100 && !games.WardDefence()->Over; ++i) {
    games.WardDefence()->Patients[3].Life = 200;
    Frame();
  }
  EXPECT_FALSE(games.WardDefence()->Lost);
  EXPECT_EQ(games.GameResult(), 1);
  for (int i = 0; i < 200 && games.WardDefence(); ++i) Frame();
  EXPECT_EQ(games.WardDefence(), nullptr);
}

TEST_F(WardTest, TheLifeBarsWidthRoundsHalvesToTheEvenNeighbour) {
  TMib_Hos& g = *MiniGamesView().WardDefence();
  NoAngels();
  Frame();
  // The bar of patient 0 drawn on a blank screen, its first six columns.
  const auto bar = [&g](int32_t life) {
    // Draws directly instead of running a frame, so no drain alters the life between setting and
    // drawing it.
    for (HosPatientRec& p : g.Patients) p.Life = 0;
    g.Patients[0].Life = life;
    Tqm_PlainPic screen(800, 600);
    // One known colour everywhere makes columns the bar leaves unpainted compare equal between two
    // calls.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(screen.Row(y), 800, uint16_t{0x0841});
    g.Draw(screen);
    std::vector<uint16_t> px;
    for (int32_t y = 304; y < 309; ++y)
      for (int32_t x = 0; x < 6; ++x) px.push_back(screen.Pixel(g.Patients[0].X + 74 + x, y));
    return px;
  };
  // life / 4 columns: 10 gives 2.5, drawn as 2 (as 8); 14 gives 3.5, drawn as 4 (as 16).
  EXPECT_EQ(bar(10), bar(8));
  // 12 / 4 is 3 columns against 2, which shows that the sampled pixels do see the bar's end.
  EXPECT_NE(bar(10), bar(12));
  EXPECT_EQ(bar(14), bar(16));
}

TEST_F(WardTest, AGameFreedBeforeItsEndShowsThePointerAgain) {
  ASSERT_TRUE(platform::PointerHidden());
  Frame();
  // Ends the game in mid-play, without the win or loss that shows the pointer in the other tests,
  // so freeing it has to do so.
  scene.EndMiniGame();
  EXPECT_EQ(MiniGamesView().WardDefence(), nullptr);
  EXPECT_FALSE(platform::PointerHidden());
}

}  // namespace
}  // namespace mib_hos_test
