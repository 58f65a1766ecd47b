// The poison catch on a fake clock with a seeded random sequence and
// scripted presses: spots, facings and passing points, waves and the wanted
// creature, catches, wrong releases, the pot and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/poison.h"
#include "features/minigames/qm_minigames.h"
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
#include "support/views/minigames_view.h"

namespace poison_test {
namespace {

// Each test starts from a running game with a first wave already drawn, then reads and overwrites
// the state behind the global Poison directly. Park, Grab and ReleaseAt script one catch: Park
// makes a creature reachable, Grab presses on it and ReleaseAt lets go over a chosen point.
class PoisonTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp();
    globals.Keep(Poison);
    // The seed has to come before Start, because the first wave is drawn there; seeding later
    // would leave its spots and members to chance.
    SeedRandom(777);
    Start(7);
  }
  void TearDown() override {
    RestoreRandom();
    // The game ends while the global still points at it; only then are the saved globals put back.
    EndIfRunning();
    globals.Restore();
  }
  // Creature i out in the wave and still at play-area (x, y), far from its
  // target.
  static void Park(size_t i, int32_t x, int32_t y) {
    TPoison& g = *Poison;
    // WaveSet holds creature indices as digit characters, so creature 3 is '3'. The membership
    // check keeps an index from entering twice, and WaveSize must follow the string's length.
    if (!g.InWave(i)) g.WaveSet.push_back(static_cast<char>('0' + i));
    g.WaveSize = static_cast<int8_t>(g.WaveSet.size());
    PoisonCreatureRec& c = g.Creatures[i];
    c.Gone = c.Captured = c.Held = c.Paused = false;
    c.X = c.StartX = x;
    c.Y = c.StartY = c.DrawnY = y;
    c.TargetX = 2000;
    c.TargetY = 2000;
    c.Speed = 0;  // it stays
    // Creature 0 takes its speed from HopperSpeed as well, so clearing Speed alone is not enough
    // to hold it still.
    if (i == 0) g.HopperSpeed = 0;
    c.SegmentTime = qm_NowTime;
  }
  // Presses the middle of the creature's hit box. The box is in play-area coordinates and the
  // mouse in screen ones, 74 right and 4 down: a middle of (300, 150) is pressed at (374, 154).
  // Nothing here checks that the grab worked, so callers assert Held.
  void Grab(size_t i) {
    const TRect r = Poison->HitBox(i);
    const int32_t x = (r.Left + r.Right) / 2 + 74, y = (r.Top + r.Bottom) / 2 + 4;
    menu.MouseX = x, menu.MouseY = y;
    scene.MiniGameMouseDown(0, 0, x, y);
    Frame();
  }
  // Takes play-area coordinates, so the pot at (287, 417) becomes a release at screen (361, 421).
  void ReleaseAt(int32_t px, int32_t py) {
    menu.MouseX = px + 74, menu.MouseY = py + 4;
    scene.MiniGameMouseUp(0, 0, px + 74, py + 4);
    Frame();
  }

};

TEST_F(PoisonTest, SpotsNeighboursFacingsAndTheFirstWave) {
  TPoison& g = *Poison;
  EXPECT_TRUE(platform::PointerHidden());
  for (size_t i = 0; i < 5; ++i) {
    const PoisonCreatureRec& c = g.Creatures[i];
    // Spots are numbered from 1, the table from 0.
    const auto& from = TPoison::kSpots[static_cast<size_t>(c.Spot - 1)];
    // X is the picture's left edge and the spot marks the foot, 46 further right; TargetX below is
    // a foot position and needs no offset.
    EXPECT_EQ(c.X + 46, from.X);
    EXPECT_NE(std::find(from.Neighbours.begin(), from.Neighbours.end(), c.NextSpot), from.Neighbours.end());
    EXPECT_EQ(c.TargetX, TPoison::kSpots[static_cast<size_t>(c.NextSpot - 1)].X);
    const bool right = c.Spot == 1 || c.Spot == 4 || (c.Spot == 3 && (c.NextSpot == 2 || c.NextSpot == 5));
    EXPECT_EQ(c.FacingLeft, !right) << c.Spot << "->" << static_cast<int>(c.NextSpot);
  }
  EXPECT_GE(g.WaveSize, 1);
  EXPECT_LE(g.WaveSize, 4);
  EXPECT_EQ(static_cast<int8_t>(g.WaveSet.size()), g.WaveSize);
  // A set drops duplicates, so equal sizes mean no creature is in the wave twice.
  EXPECT_EQ(std::set<char>(g.WaveSet.begin(), g.WaveSet.end()).size(), g.WaveSet.size());
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g.Creatures[i].Gone, !g.InWave(i));
  // The wanted creature never comes twice in a row.
  for (int k = 0; k < 300; ++k) {
    const int8_t before = g.Wanted;
    g.NewWanted();
    ASSERT_NE(g.Wanted, before);
    ASSERT_GE(g.Wanted, 0);
    ASSERT_LE(g.Wanted, 4);
  }
}

// The cases sit on either side of each limit: from 1 to 2 a foot at x 301 has passed and 300 has
// not, while from 1 to 3 it is y that decides, 186 against 185.
TEST_F(PoisonTest, CreaturesOneAndTwoPassTheirWaysMiddle) {
  struct Case {
    int8_t from, to;
    int32_t footX, footY;
    bool passed;
  } cases[] = {{1, 2, 301, 100, true},  {1, 2, 300, 100, false}, {2, 1, 299, 50, true},   {1, 3, 200, 186, true},
               {1, 3, 200, 185, false}, {3, 1, 250, 184, true},  {3, 2, 388, 200, true},  {2, 3, 400, 162, true},
               {3, 4, 250, 329, true},  {4, 3, 209, 400, true},  {3, 5, 449, 200, true},  {5, 3, 500, 297, true},
               {4, 5, 351, 400, true},  {5, 4, 349, 300, true},  {5, 4, 350, 300, false}};
  TPoison& g = *Poison;
  for (const Case& c : cases) {
    PoisonCreatureRec& r = g.Creatures[1];
    r.Spot = c.from;
    r.NextSpot = c.to;
    // Turns the foot back into the picture's corner: a foot at (301, 100) gives X 255 and Y 70.
    r.X = c.footX - 46;
    r.Y = c.footY - 30;
    EXPECT_EQ(g.Passed(1), c.passed) << static_cast<int>(c.from) << "->" << static_cast<int>(c.to) << " at " << c.footX
                                      << "," << c.footY;
  }
}

TEST_F(PoisonTest, TheWantedCreatureInThePotScoresItsNumber) {
  TPoison& g = *Poison;
  // Kept as a copy, since the catch draws a new wanted creature.
  const auto wanted = static_cast<size_t>(g.Wanted);
  Park(wanted, 300, 150);
  Frame();
  Grab(wanted);
  ASSERT_TRUE(g.Creatures[wanted].Held);
  EXPECT_TRUE(g.Holding);
  EXPECT_EQ(g.HeldCreature, wanted);
  // Over the pot with it in the hand: the pot animates.
  menu.MouseX = 287 + 74, menu.MouseY = 417 + 4;
  const uint16_t potFrame = g.PotFrame;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NE(g.PotFrame, potFrame);
  const int8_t finished = g.Finished;
  ReleaseAt(287, 417);
  // Indices run from 0 to 4, so a catch is worth 1 to 5 points.
  EXPECT_EQ(g.Score, wanted + 1);
  EXPECT_TRUE(g.Creatures[wanted].Captured);
  EXPECT_FALSE(g.Holding);
  // 7 lies outside the creature indices and stands for an empty hand.
  EXPECT_EQ(g.HeldCreature, 7);
  EXPECT_NE(static_cast<size_t>(g.Wanted), wanted);
  // Finished goes up by one, or is back at 0 if this catch completed the wave and a new one began.
  EXPECT_TRUE(g.Finished == finished + 1 || g.Finished == 0);
}

TEST_F(PoisonTest, AWrongReleaseIsPutDownAndWalksAwayAndAnEdgeReleaseKeepsItInTheHand) {
  TPoison& g = *Poison;
  // The modulo keeps the index valid: with 4 wanted, creature 0 is taken.
  const size_t other = static_cast<size_t>((g.Wanted + 1) % 5);
  Park(other, 300, 150);
  Frame();
  Grab(other);
  ASSERT_TRUE(g.Creatures[other].Held);
  // The pot does not animate for a creature that is not wanted.
  menu.MouseX = 287 + 74, menu.MouseY = 417 + 4;
  const uint16_t potFrame = g.PotFrame;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(g.PotFrame, potFrame);
  // A release on the first column counts as none.
  scene.MiniGameMouseUp(0, 0, 74, 300);
  Frame();
  EXPECT_TRUE(g.Creatures[other].Held);
  const int32_t bw = g.HitBox(other).Right - g.HitBox(other).Left;
  ReleaseAt(287, 417);
  const PoisonCreatureRec& c = g.Creatures[other];
  EXPECT_FALSE(c.Held);
  EXPECT_FALSE(c.Captured);
  EXPECT_EQ(g.Score, 0);
  // The creature is put down centred on the pointer, half its box width to the left of 287.
  EXPECT_EQ(c.StartX, 287 - bw / 2);
  EXPECT_LT(c.TargetY, 417 - 19);
  EXPECT_GE(c.TargetX, 287 - 25);
  EXPECT_LT(c.TargetX, 287 + 25);
  // It walks its short way and vanishes, finishing for the wave.
  g.Creatures[other].Speed = 40;
  // The other creature may be number 0, which needs this speed too.
  g.HopperSpeed = 40;
  const int8_t finished = g.Finished;
  for (int i = 0; i < 200 && !g.Creatures[other].Gone; ++i) Frame();
  EXPECT_TRUE(g.Creatures[other].Gone || g.Finished != finished);
}

TEST_F(PoisonTest, AWaveEndsOnlyWhenEveryCreatureOfItFinished) {
  TPoison& g = *Poison;
  g.WaveSet = "0123";
  g.WaveSize = 4;
  g.Finished = 0;
  // Park clears Gone, so it has to run before the loop that finishes creatures.
  for (size_t i = 0; i < 4; ++i) Park(i, 100 + 100 * static_cast<int32_t>(i), 100);
  for (size_t i = 0; i < 3; ++i) {
    g.Creatures[i].Gone = true;
    ++g.Finished;
  }
  Frame();
  EXPECT_EQ(g.WaveSet, "0123");
  g.Creatures[3].Gone = true;
  ++g.Finished;
  Frame();
  EXPECT_EQ(g.Finished, 0);
  // The new wave may hold the same creatures again, so only its size is checked, not that the set
  // differs.
  EXPECT_EQ(static_cast<int8_t>(g.WaveSet.size()), g.WaveSize);
}

TEST_F(PoisonTest, TimeUpStoresTheScoreAndEndsThreeSecondsLater) {
  TPoison& g = *Poison;
  g.Score = 12;
  g.TimeLeft = 1;
  for (int i = 0; i < 60 && g.TimeLeft > 0; ++i) Frame();
  EXPECT_EQ(g.TimeLeft, 0);
  Frame();
  EXPECT_EQ(MiniGamesView().GameResult(), 12);
  // The game object goes away during this loop, so from here on only the global is looked at and
  // no longer g.
  for (int i = 0; i < 200 && Poison; ++i) Frame();
  EXPECT_EQ(Poison, nullptr);
  EXPECT_FALSE(platform::PointerHidden());
}

}  // namespace
}  // namespace poison_test
