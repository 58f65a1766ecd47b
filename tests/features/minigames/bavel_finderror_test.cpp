// Spot the difference on a fake clock with a seeded random sequence over
// the sample pictures: levels, finds, misses and crosses, hints, and the
// three ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/bavel_finderror.h"
#include "features/minigames/qm_minigames.h"
#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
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

namespace bavel_finderror_test {
namespace {

// Plays the spot-the-difference game through mouse events and frame steps, then reads the game
// object to check the outcome. Sample pictures are linked into a temporary folder once per suite;
// each test then seeds the random sequence, starts the game and clicks past the instructions.
// Clicks are aimed from the patch rectangles the game itself reports, so the tests don't depend on
// which differences the seed picks.
class FindErrorTest : public minigame_fixture::MiniGameTest {
 protected:
  // The process id in the folder name keeps test processes running at the same time from deleting
  // each other's samples.
  static void SetUpTestSuite() {
    root = (std::filesystem::temp_directory_path() / ("falrenne_finderror_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(root); }
  void SetUp() override {
    HookUp();
    globals.Keep(ShareFolder);
    ShareFolder = root + "/";
    // Seeding comes before Start, or the game could draw its first level from an unseeded
    // sequence.
    SeedRandom(99);
    Start(32);
    Frame();
    Click(400, 300);  // leaves the instructions
  }
  void TearDown() override {
    RestoreRandom();
    EndIfRunning();
    globals.Restore();
  }
  void Click(int32_t x, int32_t y) {
    scene.MiniGameMouseDown(0, 0, x, y);
    Frame();
  }
  // A click on difference i's patch.
  void Find(size_t i) {
    const TRect r = MiniGamesView().FindError()->PatchRect(i);
    Click(r.Left + 2, r.Top + 2);
  }
  // A point on the right picture outside every patch of the level.
  void Empty(int32_t& x, int32_t& y) const {
    const TBavel_FindError& g = *MiniGamesView().FindError();
    const TRect right = g.RightPicture();
    // The loop variables are the caller's own references, so returning in mid-scan hands back the
    // point found. Were no free point found, they would end outside the picture.
    for (y = right.Top; y < right.Bottom; y += 3)
      for (x = right.Left; x < right.Right; x += 3) {
        bool onPatch = false;
        for (size_t i = 0; i < static_cast<size_t>(g.Differences); ++i) {
          const TRect r = g.PatchRect(i);
          onPatch |= x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
        }
        if (!onPatch) return;
      }
  }
  void ClearLevel() {
    // Copied up front because the last find moves the game to the next level: on level one a live
    // bound would grow from 3 to 5 and the loop would go on clicking in level two.
    const int32_t n = MiniGamesView().FindError()->Differences;
    for (int32_t i = 0; i < n; ++i) Find(static_cast<size_t>(i));
  }

  static std::string root;
};

std::string FindErrorTest::root;

TEST_F(FindErrorTest, FiveLevelsOnFiveDifferentPicturesWin) {
  MiniGamesView games;
  TBavel_FindError& g = *games.FindError();
  ASSERT_EQ(g.State, 1);
  ASSERT_GT(g.Base.Width, 0);
  EXPECT_EQ(g.SecondsLeft, 99);
  const int32_t sizes[] = {3, 5, 7, 9, 11};
  for (int32_t level = 0; level < 5; ++level) {
    SCOPED_TRACE(level);
    ASSERT_EQ(g.Differences, sizes[level]);
    std::set<uint8_t> points(g.PointOf.begin(), g.PointOf.end());
    EXPECT_EQ(points.size(), static_cast<size_t>(g.Differences));
    for (int32_t i = 0; i < g.Differences; ++i) EXPECT_EQ(g.IndexOfPoint(g.PointOf[static_cast<size_t>(i)]), i);
    ClearLevel();
    EXPECT_EQ(g.Lives, 5);
  }
  EXPECT_EQ(g.State, 3);
  EXPECT_EQ(std::set<uint8_t>(g.Pictures.begin(), g.Pictures.end()).size(), 5u);
  Frame();
  EXPECT_EQ(games.GameResult(), 1);
  EXPECT_TRUE(g.Ended);
  for (int i = 0; i < 200 && games.FindError(); ++i) Frame();
  EXPECT_EQ(games.FindError(), nullptr);
}

TEST_F(FindErrorTest, RepeatsAndTheLeftPictureNeitherFindNorMiss) {
  TBavel_FindError& g = *MiniGamesView().FindError();
  Find(0);
  EXPECT_EQ(g.Remaining, 2);
  Find(0);
  EXPECT_EQ(g.Remaining, 2);
  EXPECT_EQ(g.Lives, 5);
  // The same place on the left picture.
  const TRect r = g.PatchRect(1);
  // 414 - 128 = 286 is the shift between the two pictures: a patch with its left edge at 500 is
  // clicked at 216.
  Click(r.Left + 2 - (414 - 128), r.Top + 2);
  EXPECT_EQ(g.Remaining, 2);
  EXPECT_EQ(g.Lives, 5);
  EXPECT_EQ(g.Found.size(), 1u);
}

TEST_F(FindErrorTest, TheFifthMissLosesAtOnceAndCrossesBlinkThenHide) {
  TBavel_FindError& g = *MiniGamesView().FindError();
  int32_t x = 0, y = 0;
  Empty(x, y);
  Click(x, y);
  EXPECT_EQ(g.Lives, 4);
  EXPECT_EQ(g.Crosses, 1);
  // The cross is centred on the click: with a width of 20, a click at x 300 stores 290.
  EXPECT_EQ(g.CrossAt[0][0], x - g.Cross.Width / 2);
  // The cross shows on frames 0..5, 10..15 and 20..25 of its counter.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GE(g.Blink[0], 26);
  // Unlike a found patch, the same empty spot costs a life on each click, so these four use up the
  // lives left.
  for (int i = 0; i < 4; ++i) Click(x, y);
  EXPECT_EQ(g.State, 2);
  EXPECT_GT(g.Remaining, 0);
  Frame();
  EXPECT_EQ(MiniGamesView().GameResult(), 0);
  // Clicks after the outcome do nothing.
  Find(0);
  EXPECT_EQ(g.Remaining, 3);
}

TEST_F(FindErrorTest, ThreeHintsPointAtDifferencesStillToFindThenTheColumnIsEmpty) {
  TBavel_FindError& g = *MiniGamesView().FindError();
  Find(0);
  Find(1);
  ASSERT_GT(g.Token.Height, 0);
  for (int32_t t = 3; t > 0; --t) {
    // The lowest token of the column.
    Click(90, 319 + g.Token.Height * t - 1);
    EXPECT_EQ(g.Tokens, t - 1);
    int32_t x = 0, y = 0;
    // Level one has three differences and 0 and 1 are found, so each hint can only point at index
    // 2.
    g.CircleAt(2, x, y);
    EXPECT_EQ(g.HintX, x);
    EXPECT_EQ(g.HintY, y);
  }
  Click(90, 320);
  EXPECT_EQ(g.Tokens, 0);
  EXPECT_EQ(g.Lives, 5);
}

TEST_F(FindErrorTest, TheClockRunsOutAfter99Seconds) {
  MiniGamesView games;
  TBavel_FindError& g = *games.FindError();
  // At 50 frames to a second, these 4940 frames are 98.8 seconds: 98 whole seconds are gone and 99
  // - 98 = 1 is left.
  for (int i = 0; i < 50 * 98 + 40; ++i) Frame();
  EXPECT_EQ(g.SecondsLeft, 1);
  EXPECT_FALSE(g.Ended);
  for (int i = 0; i < 60 && !g.Ended; ++i) Frame();
  EXPECT_EQ(g.State, 4);
  EXPECT_EQ(g.SecondsLeft, 0);
  Frame();
  EXPECT_EQ(games.GameResult(), 0);
  for (int i = 0; i < 200 && games.FindError(); ++i) Frame();
  EXPECT_EQ(games.FindError(), nullptr);
}

}  // namespace
}  // namespace bavel_finderror_test
