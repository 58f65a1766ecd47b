// The falling-ball duel's search, stones, attacks and computer player, the
// needle game's state precedence and lives, the fishing strikes and the
// catch-the-falling rules, on a fake clock with seeded random numbers.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "features/map/b_weather.h"
#include "features/minigames/rf_carvebee.h"
#include "features/minigames/rf_magicball.h"
#include "features/minigames/wex_catchfishhandle.h"
#include "features/minigames/wex_catchmanhandle.h"
#include "font_ink.h"
#include "graphics/memsur.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "small_games_fixture.h"
#include "support/views/map_view.h"
#include "support/views/minigames_view.h"

namespace skill_games_test {
namespace {

using Fixture = small_games_fixture::SmallGameTest;

// ---- the falling-ball duel ---------------------------------------------------------------------

// Puts balls of a colour (10 a stone) at (row, column) cells of a well.
void Balls(Trf_MagicBall& g, int32_t well, uint8_t colour, std::initializer_list<std::pair<int32_t, int32_t>> cells) {
  for (const auto& [r, c] : cells) {
    // The cell is written directly, so no landing or search runs here. A test that wants one must
    // call SearchFrom or LandingCheck itself.
    Trf_Ball& b = g.Cell(well, r, c);
    b.Colour = colour;
    b.InUse = b.Visible = 1;
    b.Mode = 1;
  }
}

// Counts the occupied cells of the stone colour. The Occupied test comes first, so an empty cell
// does not count whatever colour value it holds.
int32_t Stones(Trf_MagicBall& g, int32_t well) {
  int32_t n = 0;
  for (int32_t r = 0; r < Trf_MagicBall::kRows; ++r)
    for (int32_t c = 0; c < Trf_MagicBall::kColumns; ++c)
      n += g.Cell(well, r, c).Occupied() && g.Cell(well, r, c).Colour == Trf_MagicBall::kStone;
  return n;
}

// Runs SearchFrom on prepared shapes in well 0. A count of 4 or more clears the group, and a
// smaller one leaves the balls lying. Clearing 4 scores 300 and 5 scores 500, while 6 scores only
// 9 but sends six stones to the other well.
TEST_F(Fixture, BallSearchCountsRemovesScoresAndAttacks) {
  struct Case {
    const char* shape;
    std::vector<std::pair<int32_t, int32_t>> cells;
    // The count the search reports, which is not always the number of balls: the four balls of the
    // 2 x 2 block give 5.
    int32_t group;
    bool removed;
    int32_t score, stonesSent;
  } cases[] = {
      {"a pair", {{14, 0}, {14, 1}}, 2, false, 0, 0},
      {"three in a row", {{14, 0}, {14, 1}, {14, 2}}, 3, false, 0, 0},
      {"four in a row", {{14, 0}, {14, 1}, {14, 2}, {14, 3}}, 4, true, 300, 0},
      {"a 2 x 2 block counts 5", {{13, 0}, {13, 1}, {14, 0}, {14, 1}}, 5, true, 500, 0},
      {"six in a row", {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {14, 5}}, 6, true, 9, 6},
      {"row 0 is not reached from below", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3, false, 0, 0},
  };
  Start(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // A fresh game for each shape keeps the wells, the score and the last group of one case out of
    // the next.
    EndIfRunning();
    Start(20);
    Trf_MagicBall& g = *MiniGamesView().MagicBall();
    for (const auto& [r, col] : c.cells) Balls(g, 0, 3, {{r, col}});
    // The search starts from the last cell listed. In the row 0 case that is (3, 0), from which it
    // climbs to row 1 and stops with 3, one short of a removal.
    const auto [r0, c0] = c.cells.back();
    EXPECT_EQ(g.SearchFrom(0, r0, c0), c.removed);
    EXPECT_EQ(g.LastGroup, c.group);
    EXPECT_EQ(g.Score[0], c.score);
    EXPECT_EQ(Stones(g, 1), c.stonesSent);
    for (const auto& [r, col] : c.cells) {
      EXPECT_EQ(g.Cell(0, r, col).Occupied(), !c.removed);
      // Groups of 2 or 3 stay and are switched to mode 3. The ball in row 0 is left out because
      // the search did not reach it, so its mode is not expected to change.
      if (!c.removed && c.group > 1 && r > 0) {
        EXPECT_EQ(g.Cell(0, r, col).Mode, 3);  // flashing
      }
    }
  }
}

TEST_F(Fixture, BallRemovalClosesColumnsAndStonesNeverJoin) {
  Start(20);
  Trf_MagicBall& g = *MiniGamesView().MagicBall();
  // Column 0: a red above four blues; the blues vanish and the red drops.
  Balls(g, 0, 2, {{10, 0}});
  Balls(g, 0, 5, {{11, 0}, {12, 0}, {13, 0}, {14, 0}});
  // Four stones stand right beside the blues in rows 11 to 14. The group below must still be 4,
  // which shows that the search does not spread into stones.
  Balls(g, 0, Trf_MagicBall::kStone, {{14, 1}, {13, 1}, {12, 1}, {11, 1}});
  EXPECT_TRUE(g.SearchFrom(0, 14, 0));
  EXPECT_EQ(g.LastGroup, 4);
  EXPECT_TRUE(g.Cell(0, 14, 0).Occupied());
  // The red ball fell from row 10 to row 14, the four rows the blues had filled, so nothing may be
  // left above it.
  EXPECT_EQ(g.Cell(0, 14, 0).Colour, 2);
  for (int32_t r = 0; r < 14; ++r) EXPECT_FALSE(g.Cell(0, r, 0).Occupied()) << r;
  EXPECT_FALSE(g.SearchFrom(0, 14, 1));  // a stone starts nothing
  EXPECT_EQ(g.LastGroup, 1);
  // An attack of more than 8 stones starts again at column 0.
  const int32_t before = Stones(g, 1);
  g.RiseColumns(1, 8);
  // The call for 8 is followed by one for 2 that begins at column 0 again. Column 0 then holds two
  // stones, in rows 13 and 14, while column 2 has none in row 13, and the total has grown by 10.
  g.RiseColumns(1, 2);
  EXPECT_EQ(Stones(g, 1) - before, 10);
  EXPECT_TRUE(g.Cell(1, 13, 0).Occupied() && g.Cell(1, 14, 0).Occupied() && !g.Cell(1, 13, 2).Occupied());
}

TEST_F(Fixture, BallComputerPicksItsColumnByItsRules) {
  struct Case {
    const char* rule;
    // Cells in well 1 that get the colour of the computer's falling ball, and cells that get a
    // different colour and merely block the place.
    std::vector<std::pair<int32_t, int32_t>> same, other;
    int32_t target;
  } cases[] = {
      {"gap between two of the colour", {{14, 2}, {14, 4}}, {}, 3},
      {"beside: left free", {{14, 3}}, {}, 2},
      {"left taken, right free", {{14, 0}}, {}, 1},
      {"both sides taken, nothing above", {{14, 3}}, {{14, 2}, {14, 4}}, 3},
      {"no ball of the colour: first free cell of the bottom row", {}, {{14, 0}, {14, 1}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EndIfRunning();
    Start(20);
    Trf_MagicBall& g = *MiniGamesView().MagicBall();
    // The blocking colour must differ from the falling one, which is random. It is the next
    // number, wrapping at the top: 3 gives 4, and 7 gives 1.
    const uint8_t k = g.Falling[1].Colour, other = k == 7 ? 1 : k + 1;
    for (const auto& cell : c.same) Balls(g, 1, k, {cell});
    for (const auto& cell : c.other) Balls(g, 1, other, {cell});
    // Setting the stamp 600 back stands in for the wait since the last move, so a single direct
    // call is enough to choose the target.
    g.MoveStamp = qm_NowTime - 600;
    g.ComputerPlayer();
    EXPECT_EQ(g.ComputerTarget, c.target);
  }
}

// Keys 37, 39 and 40 are left, right and down. A sideways move is refused once the falling ball
// has sunk past the top of what lies in the next column. Down adds 10 to the fall offset and 1 to
// the score.
TEST_F(Fixture, BallKeysMoveDropAndScoreAndTheEndReadsTheWells) {
  MiniGamesView games;
  Start(20);
  Trf_MagicBall& g = *games.MagicBall();
  g.Column[0] = 3;
  g.FallOffset[0] = 60;
  Balls(g, 0, 4, {{4, 4}});  // its upper neighbour lies at 75: not yet reached
  Key(39);
  EXPECT_EQ(g.Column[0], 4);
  g.Column[0] = 3;
  g.FallOffset[0] = 80;  // past 75: refused
  Key(39);
  EXPECT_EQ(g.Column[0], 3);
  // Column 2 is empty, so the move left is allowed at the same offset of 80 that blocked the move
  // right.
  Key(37);
  EXPECT_EQ(g.Column[0], 2);
  Key(40);
  EXPECT_EQ(g.FallOffset[0], 90);
  EXPECT_EQ(g.Score[0], 1);
  struct Case {
    bool left, right;
    int32_t scoreL, scoreR;
    // Tells which top row was filled: 0 for the left well, 1 for the right, 2 for both.
    uint8_t resultByte;
    // The index of the winning well, not a success flag. A filled left well gives 1. When both are
    // filled the higher score decides, so 4 to 5 gives 1, and equal scores go to well 0.
    int32_t result;
  } cases[] = {{true, false, 0, 0, 0, 1}, {false, true, 0, 0, 1, 0}, {true, true, 5, 5, 2, 0}, {true, true, 4, 5, 2, 1}};
  for (const Case& c : cases) {
    EndIfRunning();
    Start(20);
    Trf_MagicBall& w = *games.MagicBall();
    EXPECT_EQ(w.Result(), -1);
    if (c.left) Balls(w, 0, 2, {{0, 5}});
    if (c.right) Balls(w, 1, 2, {{0, 5}});
    w.Score = {c.scoreL, c.scoreR};
    // Called for well 0 only, yet the case with just the right well filled must end the game too,
    // so the check looks at both top rows.
    w.LandingCheck(0);
    EXPECT_EQ(w.GameState, 5);
    EXPECT_EQ(w.ResultByte, c.resultByte);
    EXPECT_EQ(w.Result(), c.result);
  }
  // 31 frames after the end the game ends itself: won means result 1.
  Trf_MagicBall& w = *games.MagicBall();
  // The game left over from the last case is reused. Both its wells are full, so the scores
  // decide, and 9 to 1 now makes the left player the winner. GameResult uses 1 for that win,
  // whereas Result would give well 0.
  w.Score = {9, 1};
  scene.MiniGameEndTime = qm_NowTime - 20000;  // the result counts
  ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 40));
  EXPECT_EQ(games.GameResult(), 1);
}

TEST_F(Fixture, TheComputerStopsScoringOnceTheGameIsOver) {
  Start(20);
  Trf_MagicBall& g = *MiniGamesView().MagicBall();
  // Without an active computer player the score could not rise anyway, and the test would prove
  // nothing.
  ASSERT_EQ(g.ComputerFlag, 1);
  // Both top rows filled: a draw on equal scores.
  Balls(g, 0, 2, {{0, 5}});
  Balls(g, 1, 2, {{0, 5}});
  g.Score = {5, 5};
  g.LandingCheck(0);
  ASSERT_EQ(g.GameState, 5);
  // The computer stands over its target, free to drop.
  g.ComputerTarget = g.Column[1];
  // Both stamps lie 1000 back, so no waiting time can be the reason that the computer holds still.
  g.DropStamp = qm_NowTime - 1000;
  g.MoveStamp = qm_NowTime - 1000;
  bool rose = false;
  ASSERT_TRUE(TicksUntil([&] {
    // The game may end during these ticks, so Running is checked before the game is fetched and
    // its score read. A rise is only remembered here and judged after the loop.
    if (!Running()) return true;
    rose = rose || MiniGamesView().MagicBall()->Score[1] != 5;
    return false;
  }, 40));
  EXPECT_FALSE(rose);
}

TEST_F(Fixture, BallsFallLandAndBringTheNextOne) {
  Start(20);
  Trf_MagicBall& g = *MiniGamesView().MagicBall();
  // Switches the computer off so that only the ball in well 0 matters.
  g.ComputerFlag = 0;
  // The next colour and the falling colour are read before the landing, because the landing
  // replaces the falling ball with the next one.
  const uint8_t next = g.Next[0].Colour;
  // Rows are 25 apart, as row 3 at 75 shows in the key test, so row 14 lies at 350. An offset of
  // 349 is just short of landing.
  g.FallOffset[0] = 349;
  g.Column[0] = 2;
  const uint8_t colour = g.Falling[0].Colour;
  ASSERT_TRUE(TicksUntil([&] { return g.Cell(0, 14, 2).Occupied(); }, 20));
  EXPECT_EQ(g.Cell(0, 14, 2).Colour, colour);
  // The ball is in its cell one frame before the next one appears, so the new falling ball can be
  // checked only after another tick.
  Tick();
  EXPECT_EQ(g.Falling[0].Colour, next);
  EXPECT_EQ(g.FallOffset[0], 0);
  EXPECT_EQ(g.WellState[0], 1);
}

// ---- the needle --------------------------------------------------------------------------------

TEST_F(Fixture, NeedleClockIsDrawnInHalfWidthModeOne) {
  const font_ink::SampleFont font;
  Start(9);
  Trf_CarveBee& g = *MiniGamesView().NeedleGame();
  Tqm_PlainPic screen(800, 600);
  g.Draw(screen);
  using font_ink::Font;
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Big, 1, 684, 310, "剩余时间", 0xFFE0, 24, 640));
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Big, 1, 711, 340, "分", 0xFFE0, 24, 640));
}

// Each row sets up competing conditions and names the one that must win. All marks reached comes
// first, even with a sting, a spent clock and a needle off the track. Time over beats a sting, a
// mark counts even while stung, and a sting makes a needle on the track count as off it.
TEST_F(Fixture, NeedleStatePrecedenceFollowsTheRules) {
  struct Case {
    const char* what;
    int32_t x, y;
    uint8_t stung;
    bool allMarks, timeOver;
    uint8_t state;
  } cases[] = {
      {"on the track", 0, 250, 0, false, false, Trf_CarveBee::kOnTrack},
      {"off the track", 300, 500, 0, false, false, Trf_CarveBee::kOffTrack},
      {"stung skips the track test", 0, 250, 1, false, false, Trf_CarveBee::kOffTrack},
      {"a mark while stung", 116, 196, 1, false, false, Trf_CarveBee::kOnMark},
      {"time over beats a sting", 0, 250, 1, false, true, Trf_CarveBee::kTimeOver},
      {"all marks beat the time", 300, 500, 1, true, true, Trf_CarveBee::kCarved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndIfRunning();
    Start(9);
    Trf_CarveBee& g = *MiniGamesView().NeedleGame();
    g.Needle->SetPosition(c.x, c.y);
    g.Stung = c.stung;
    // Clears the hits so that the sting comes only from the value the case has set.
    g.BeeHit = {};
    if (c.allMarks) g.Reached.fill(1);
    // A deadline equal to the current time already counts as over.
    if (c.timeOver) g.Deadline = qm_NowTime;
    g.Step();
    EXPECT_EQ(g.State, c.state);
  }
}

TEST_F(Fixture, NeedleFollowsOnlyWhileDraggingOnTheTrackAndLosesLives) {
  Start(9);
  Trf_CarveBee& g = *MiniGamesView().NeedleGame();
  g.BeeHit = {};
  // The offsets are drawn at random when the game starts. Zeroing them puts the track where the
  // fixed coordinates below expect it.
  for (auto& h : g.PathOffset) h = 0;
  // The press must hit the grab square (55, 41 from the needle's point).
  scene.MiniGameMouseDown(0, 0, 10, 10);
  EXPECT_EQ(g.Dragging, 0);
  scene.MiniGameMouseDown(0, 0, 0 + 55, 250 + 41);
  EXPECT_EQ(g.Dragging, 1);
  // The needle's point is the mouse position less the grab offset (55, 41), so a mouse at (65,
  // 291) puts the needle at (10, 250).
  menu.MouseX = 10 + 55, menu.MouseY = 250 + 41;
  scene.StepMiniGame();
  EXPECT_EQ(g.Needle->X, 10);  // on the track: it follows
  // The needle still follows this jump because the frame before it ended on the track. Only then
  // does the state change to off the track, which holds the needle from the next step on.
  menu.MouseX = 300 + 55, menu.MouseY = 500 + 41;
  scene.StepMiniGame();
  EXPECT_EQ(g.Needle->X, 300);
  EXPECT_EQ(g.State, Trf_CarveBee::kOffTrack);
  menu.MouseX = 20 + 55;
  scene.StepMiniGame();
  EXPECT_EQ(g.Needle->X, 300);  // off the track it stays
  // The 52nd drawn frame off the track takes a life and puts the needle back.
  g.Reached[1] = g.Reached[3] = 1;
  // The drawing counts these frames: the steps made above do not shorten the 52.
  for (int i = 0; i < 51; ++i) scene.DrawMiniGame();
  EXPECT_EQ(g.Lives, 5);
  scene.DrawMiniGame();
  EXPECT_EQ(g.Lives, 4);
  EXPECT_EQ(g.Needle->X, 254);  // the highest reached mark's point
  EXPECT_EQ(g.Needle->Y, 118);
  EXPECT_EQ(g.Dragging, 0);
  // With one life left the first frame off the track ends the game.
  g.Lives = 1;
  // The step must run before the drawing, since it turns the new position into the off-track state
  // that the drawing acts on.
  g.Needle->SetPosition(300, 500);
  g.Step();
  scene.DrawMiniGame();
  EXPECT_EQ(g.State, Trf_CarveBee::kNoLives);
  EXPECT_EQ(g.Lives, 0);
  EXPECT_EQ(g.Ending, 1);
  ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 200));
}

// The extra-life key works for every player, game master or not.
TEST_F(Fixture, NeedleExtraLivesWithCtrlAltShiftInsertUpToFifteen) {
  MiniGamesView games;
  Start(19);
  EXPECT_EQ(games.NeedleGame()->Mode, 1);
  for (const uint8_t gm : {0, 1}) {
    SCOPED_TRACE(int{gm});
    GmFlag = gm;
    games.NeedleGame()->Lives = 5;
    // Key 45 is Insert, and 7 stands for all three modifiers held. The second press, with 6, must
    // change nothing, so the lives go from 5 to 6 and stop there.
    Key(45, 7);
    Key(45, 6);  // without Shift
    EXPECT_EQ(games.NeedleGame()->Lives, 6);
  }
  games.NeedleGame()->Lives = 15;
  Key(45, 7);
  EXPECT_EQ(games.NeedleGame()->Lives, 15);
}

// The game is started twice at the same clock value but with different states of the global
// generator. Equal offsets show that the start seeds the sequence from the clock and ignores what
// was drawn before.
TEST_F(Fixture, NeedlePathOffsetsComeFromASequenceSeededByTheClock) {
  const uint32_t at = qm_NowTime;
  platform::DelphiRandom fromClock(at);
  // A braced list is evaluated from left to right, so the three draws keep their order and their
  // limits of 200, 200 and 150.
  const std::array<int32_t, 3> expected{fromClock.Next(200), fromClock.Next(200), fromClock.Next(150)};
  for (const uint32_t before : {7u, 123456789u}) {
    qm_NowTime = at;
    platform::GlobalRandom().SetState(before);
    Start(9);
    EXPECT_EQ(MiniGamesView().NeedleGame()->PathOffset, expected) << before;
    scene.EndMiniGame();
  }
}

// HitTest adds 87 to the x it is given before comparing it with the boxes, so the tests subtract
// 87. The left and top edges belong to a box, the right edge does not.
TEST_F(Fixture, NeedleInsectsHitByTheirBoxes) {
  Start(19);
  Trf_CarveBee& g = *MiniGamesView().NeedleGame();
  Trf_Insect& spider = *g.Insects[2];
  spider.MoveTo(200, 100);
  // The box is read after MoveTo because it has to match the new position.
  const TRect body = spider.Boxes[3];
  EXPECT_TRUE(spider.HitTest(body.Left - 87, body.Top));
  EXPECT_FALSE(spider.HitTest(body.Right - 87, body.Top));
  Trf_Insect& snake = *g.Insects[0];
  snake.Direction = 2;
  snake.MoveTo(200, 100);
  const TRect seg = snake.Boxes[4];
  // This segment's box can be empty, and an empty box cannot be hit even at its own corner, so the
  // expected answer is worked out from the box.
  EXPECT_EQ(snake.HitTest(seg.Left - 87, seg.Top), seg.Right > seg.Left && seg.Bottom > seg.Top);
  EXPECT_FALSE(snake.HitTest(-500, -500));
}

// ---- fishing -------------------------------------------------------------------------------------

TEST_F(Fixture, FishStrikesNeedTheGreenBarAndTheWater) {
  Start(11);
  Wex_CatchFishHandle& g = *MiniGamesView().Fishing();
  struct Case {
    int32_t bar, x, y;
    bool strikes;
  } cases[] = {{18, 400, 400, false}, {19, 400, 400, true}, {22, 40, 320, true}, {22, 782, 400, false},
               {22, 234, 277, true},  {22, 576, 300, false}, {22, 400, 500, false}};
  for (const Case& c : cases) {
    // A strike leaves the hand shown, so it is hidden again before each case.
    g.Hand.Shown = false;
    g.Bar = c.bar;
    scene.MiniGameMouseDown(0, 0, c.x, c.y);
    scene.MiniGameMouseUp(0, 0, c.x, c.y);
    EXPECT_EQ(g.Hand.Shown, c.strikes) << c.bar << " " << c.x << "," << c.y;
    EXPECT_EQ(g.Bar, 0);
    EXPECT_FALSE(g.Held);
  }
  // Holding charges one segment a frame up to 22.
  scene.MiniGameMouseDown(0, 0, 400, 400);
  // Thirty frames are more than the 22 segments, so the bar must stop at its top and not run on or
  // wrap.
  Ticks(30);
  EXPECT_EQ(g.Bar, 22);
}

TEST_F(Fixture, FishCatchOrderPrefersTheFirstKindOnceBothKindsExist) {
  Start(53);
  Wex_CatchFishHandle& g = *MiniGamesView().Fishing();
  auto fish = [](std::vector<Wex_CatchFishHandle::Fish>& list, int32_t x, int32_t y, int32_t row) {
    list.emplace_back();
    list.back().X = x, list.back().Y = y, list.back().Row = row;
  };
  fish(g.NearFish, 300, 350, 0);  // rows 0, 2: (x + 30, y + 20) - (x + 91, y + 40)
  // A fish put straight into the list is not counted, so the living count is set by hand.
  g.FirstAlive = 1;
  // Sets a full bar and sends only the release, which is what triggers the strike.
  auto strike = [&](int32_t x, int32_t y) {
    g.Bar = 22;
    scene.MiniGameMouseUp(0, 0, x, y);
  };
  // The fish at (300, 350) covers (330, 370) to (391, 390), so this point is well inside it and a
  // miss cannot be blamed on the aim.
  strike(340, 380);
  EXPECT_EQ(g.Catch1, 0);  // no second-kind record yet: first-kind fish cannot be caught
  EXPECT_FALSE(g.LastCaught);
  fish(g.NearFish2, 300, 350, 2);
  g.SecondAlive = 1;
  // Both fish now lie under the same point, and one strike takes only the first kind.
  strike(340, 380);
  EXPECT_EQ(g.Catch1, 1);
  EXPECT_EQ(g.Catch2, 0);
  EXPECT_TRUE(g.LastCaught);
  strike(390, 380);  // (x + 90) is outside the second kind's box
  EXPECT_EQ(g.Catch2, 0);
  strike(389, 380);
  EXPECT_EQ(g.Catch2, 1);
  fish(g.NearFish, 500, 400, 1);  // rows 1, 3: (x + 40, y + 12) - (x + 70, y + 45)
  // The box of this fish starts at (540, 412), so the strike on its very corner shows that the
  // left and top edges count.
  strike(540, 412);
  EXPECT_EQ(g.Catch1, 2);
  // A caught fish stays in the list with Active cleared.
  EXPECT_FALSE(g.NearFish.back().Active);
  // Ten far and first-kind fish alive stop the spawning; second-kind fish do not count.
  g.FarAlive = 4, g.FirstAlive = 6, g.SecondAlive = 30;
  // The counts are 4 + 6 = 10, which is the limit, so the attempt adds nothing. With 4 + 5 = 9 the
  // next attempt adds one far fish.
  const size_t far = g.FarFish.size();
  g.SpawnAttempt();
  EXPECT_EQ(g.FarFish.size(), far);
  g.FirstAlive = 5;
  g.SpawnAttempt();
  EXPECT_EQ(g.FarFish.size(), far + 1);
}

TEST_F(Fixture, FishCountsAndTimeAreDrawnWithWideSpacing) {
  const font_ink::SampleFont font;
  Start(11);
  Wex_CatchFishHandle& g = *MiniGamesView().Fishing();
  g.Catch1 = 12;
  g.Catch2 = 3;
  // 15500 ms have passed, which counts as 15 whole seconds. The half second keeps the expected
  // text away from the change to the next second.
  g.StartTime = platform::TickCount() - 15500;
  Tqm_PlainPic screen(800, 600);
  g.Draw(screen);
  using font_ink::Font;
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Big, 1, 644, 130, "X 12", 0xFFE0, 30, 200));
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Big, 1, 644, 185, "X 3", 0xFFE0, 30, 200));
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Big, 1, 591, 70, "剩余时间:" + std::to_string(g.GameSeconds - 15),
                                  0xFFE0, 30, 200));
}

TEST_F(Fixture, FishTimeUpFreezesTheCountsAndEndsThreeSecondsLater) {
  MiniGamesView games;
  Start(53);
  games.Fishing()->Catch1 = 7, games.Fishing()->Catch2 = 3;
  // Moving the start back by 60000 uses up the playing time, so the next tick finds it over.
  games.Fishing()->StartTime -= 60000;
  Tick();
  EXPECT_TRUE(games.Fishing()->TimeUp);
  // A full bar over the water would normally strike, so only the end of the time can be what
  // refuses it.
  games.Fishing()->Bar = 22;
  scene.MiniGameMouseUp(0, 0, 400, 400);
  EXPECT_FALSE(games.Fishing()->Hand.Shown);
  ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 200));
  EXPECT_EQ(games.Fishing(), nullptr);
}

// ---- catch the falling ----------------------------------------------------------------------------

TEST_F(Fixture, CatchKindsAllowTheirMissesAndReportTheirCount) {
  struct Case {
    int32_t id, kind, missesToEnd;
    const char* sent;
  } cases[] = {{14, 0, 3, ""}, {47, 1, 1, "98 A3"}, {48, 2, 3, ""}, {52, 3, 3, ""}, {60, 4, 3, "98 A3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    sent.clear();
    Start(c.id);
    Wex_CatchManHandle& g = *MiniGamesView().Catching();
    EXPECT_EQ(g.Kind, c.kind);
    EXPECT_EQ(c.kind == 1, MapView().Weather() != nullptr);
    g.X = 600;  // far from the lanes' fallers
    // The target is the catcher's centre, so this value keeps it standing where it is.
    g.Target = 600 + g.CatcherWidth / 2;
    for (int32_t m = 0; m < c.missesToEnd; ++m) {
      // Raising the count marks this faller as released, and the next miss then takes the
      // following slot.
      Wex_CatchManHandle::Faller& f = g.Fallers[static_cast<size_t>(g.ReleasedCount++)];
      // At 449 with speed 1 the faller is one step from being missed, so all the misses of a case
      // are counted in the same tick.
      f.X = 100, f.Y = 449, f.Speed = 1, f.State = 0;
    }
    Tick();
    EXPECT_EQ(g.Misses, c.missesToEnd);
    Tick();  // the next frame starts the ending
    EXPECT_EQ(g.Ending, 1);
    ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 200));
    EXPECT_EQ(MiniGamesView().GameResult(), 0);
    bool reported = false;
    // The bytes are cast to unsigned because a plain char may be signed, and 0x98 would then
    // compare as a negative number.
    for (const std::string& m : sent) reported |= m.size() == 5 && static_cast<uint8_t>(m[0]) == 0x98 && static_cast<uint8_t>(m[1]) == 0xA3;
    EXPECT_EQ(reported, c.sent[0] != '\0');
    EXPECT_EQ(MapView().Weather(), nullptr);
  }
}

TEST_F(Fixture, CatchLanesComeFromASequenceSeededByTheClock) {
  const uint32_t at = qm_NowTime;
  std::vector<std::vector<int32_t>> runs;
  for (const uint32_t before : {7u, 123456789u}) {
    // Both runs start at the same clock value, so only the global generator's state differs
    // between them.
    qm_NowTime = at;
    platform::GlobalRandom().SetState(before);
    Start(14);
    Wex_CatchManHandle& g = *MiniGamesView().Catching();
    ASSERT_TRUE(TicksUntil([&] { return g.ReleasedCount >= 3; }, 400)) << before;
    std::vector<int32_t> drawn;
    // Lane and speed of the first three fallers are compared, so the sequence must match beyond
    // its first draw.
    for (size_t i = 0; i < 3; ++i) drawn.insert(drawn.end(), {g.Fallers[i].Lane, g.Fallers[i].Speed});
    runs.push_back(drawn);
    scene.EndMiniGame();
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(Fixture, CatcherCatchesInItsRectangleAndFollowsClicksAndKeys) {
  Start(14);
  Wex_CatchManHandle& g = *MiniGamesView().Catching();
  ASSERT_GT(g.CatcherWidth, 0);
  EXPECT_EQ(g.Target, g.X + g.CatcherWidth);  // half a catcher right of its centre
  // The target is held so that the whole catcher stays between 80 and 720. A catcher 100 wide
  // would have its centre limited to 130 to 670.
  const int32_t lo = g.CatcherWidth / 2 + 80, hi = 720 - g.CatcherWidth / 2;
  struct Case {
    int32_t x, y;
    uint16_t key;
    int32_t target;
  } cases[] = {{400, 400, 0, 400}, {80, 400, 0, lo}, {719, 479, 0, hi}, {400, 349, 0, hi}, {0, 0, 37, hi - 50}, {0, 0, 39, hi}};
  // The cases build on one another. The click at y 349 is too high and leaves the target at the
  // right limit, key 37 then takes off 50, and key 39 puts it back.
  for (const Case& c : cases) {
    if (c.key) Key(c.key);
    else scene.MiniGameMouseDown(0, 0, c.x, c.y);
    EXPECT_EQ(g.Target, c.target) << c.x << "," << c.y << " key " << c.key;
  }
  // A faller whose foot point enters the catcher's rectangle is caught.
  g.X = 300, g.Y = 320;
  Wex_CatchManHandle::Faller& f = g.Fallers[0];
  g.ReleasedCount = 1;
  f.State = 0, f.Speed = 1;
  f.X = 300 - g.FallerWidth / 2;
  // The foot point is the middle of the faller's lower edge. It starts at (300, 318), on the
  // catcher's left edge and two above its top, so it enters the rectangle within a few frames.
  f.Y = 320 - g.FallerHeight - 2;
  // Aims the catcher at its own centre so that it does not move away from the faller.
  g.Target = 300 + g.CatcherWidth / 2;
  ASSERT_TRUE(TicksUntil([&] { return f.State != 0; }, 10));
  EXPECT_EQ(f.State, 1);
  EXPECT_EQ(g.Caught, 1);
  EXPECT_EQ(g.CatcherState, 3);
  // 28 caught of 30 succeed.
  g.ReleasedCount = 30;
  g.Caught = 28;
  // With no faller left in state 0 and all 30 released, the round can finish. The two not caught
  // stay below the three misses that would lose it.
  for (auto& each : g.Fallers) each.State = 3;
  ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 400));
  EXPECT_EQ(MiniGamesView().GameResult(), 1);
}

}  // namespace
}  // namespace skill_games_test
