// The Drel mini games on a fake clock: the shared frame (play-area clip,
// number board, bag look-up, event result) and the drinking contest driven
// through the hub with scripted input, against a recording message builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/drel_paper.h"
#include "features/minigames/mib_drinkwine.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

#include "minigame_fixture.h"
#include "support/views/minigames_view.h"

namespace drel_games_test {
namespace {

using test_support::Hex;

bool SameRect(const TRect& a, const TRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

TEST(DrelFrame, ClipToPlayAreaCutsWhatLiesOutside) {
  struct Case {
    int32_t x, y;
    TRect source;
    TRect visible;
    int32_t outX, outY;
  } cases[] = {
      {300, 200, {10, 20, 40, 60}, {10, 20, 40, 60}, 300, 200},  // inside: unchanged
      {60, 100, {0, 0, 30, 20}, {14, 0, 30, 20}, 74, 100},       // over the left edge
      {700, 470, {5, 5, 35, 35}, {5, 5, 19, 19}, 700, 470},      // over the right and bottom edges
      {100, -10, {0, 0, 20, 20}, {0, 14, 20, 20}, 100, 4},       // over the top
      {10, 10, {0, 0, 30, 30}, {0, 0, 0, 0}, 10, 10},            // wholly left: nothing, x and y stay
      {714, 200, {0, 0, 30, 30}, {0, 0, 0, 0}, 714, 200},        // just past the right
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    const TRect v = ClipToPlayArea(x, y, c.source);
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_TRUE(SameRect(v, c.visible)) << v.Left << " " << v.Top << " " << v.Right << " " << v.Bottom;
    EXPECT_EQ(x, c.outX);
    EXPECT_EQ(y, c.outY);
  }
}

TEST(DrelFrame, TheNumberBoardShowsOneOrTwoDigits) {
  struct Case {
    int32_t value;
    TRect single, tens, units;
  } cases[] = {
      {0, {}, {}, {}},
      {-5, {}, {}, {}},
      {1, {0, 0, 48, 48}, {}, {}},
      {7, {288, 0, 336, 48}, {}, {}},
      {10, {}, {24, 0, 48, 48}, {0, 0, 24, 48}},
      {123, {}, {24, 0, 48, 48}, {48, 0, 72, 48}},
      {99, {}, {216, 0, 240, 48}, {216, 0, 240, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const TDrel_Number::Cells cells = TDrel_Number::CellsOf(c.value);
    EXPECT_TRUE(SameRect(cells.Single, c.single));
    EXPECT_TRUE(SameRect(cells.Tens, c.tens));
    EXPECT_TRUE(SameRect(cells.Units, c.units));
  }
  // Without its pictures the board draws nothing and does not fail.
  TDrel_Number board;
  Tqm_PlainPic screen(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) screen.Row(y)[x] = 0x1234;
  board.Draw(screen, 42);
  EXPECT_EQ(screen.Pixel(100, 70), 0x1234);
}

TEST(DrelFrame, FindBagItemLooksOnlyAtTheUsedSlots) {
  test_support::SavedGlobals globals;
  Tqm_Role role;
  globals.Set(qm_Role1, &role);
  role.Bags[2][3].ItemId = 50659;
  role.Bags[2][9].ItemId = 50658;
  role.UsedSlots[2] = 5;
  EXPECT_EQ(FindBagItem(50659), 3);
  EXPECT_EQ(FindBagItem(50658), -1);  // beyond the used count
  role.Bags[2][1].ItemId = 50659;
  EXPECT_EQ(FindBagItem(50659), 1);
  role.UsedSlots[2] = 100000;  // a bad count stops at the container's end
  EXPECT_EQ(FindBagItem(50658), 9);
  EXPECT_EQ(FindBagItem(1), -1);
}

TEST(DrelFrame, TheEventResultGoesOnlyInTheEventsGameMode) {
  test_support::SavedGlobals globals;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_ControlForm panel;
  globals.Set(qm_MsgSender, &sender);
  globals.Set(qm_ControlForm, &panel);
  panel.MiniGameParams = {0x0102, 0x0304, 0x0506};
  panel.HuntKind = 2;
  EventResultMessage(true);
  EXPECT_TRUE(sent.empty());
  panel.HuntKind = 3;
  EventResultMessage(true);
  EventResultMessage(false);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[0]), "31 7C 02 01 04 03 06 05 00");
  EXPECT_EQ(Hex(sent[1]), "31 7C 02 01 04 03 06 05 01");
}

// ---- the drinking contest through the hub ---------------------------------------------------------

class DrinkWineTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(0xFFFFF000u);  // the clock wraps during the game
    SeedRandom(12345);
  }
  void TearDown() override {
    scene.ClearActions();
    RestoreRandom();
    if (MiniGamesView().DrinkingContest() || MiniGamesView().PaperCutting()) scene.EndMiniGame();
    globals.Restore();
  }
  void Press() { scene.MiniGameMouseDown(0, 0, 400, 300); }
  void Release() { scene.MiniGameMouseUp(0, 0, 400, 300); }
  // Starts the game and waits out the challenge.
  TMib_DrinkWine& Begin(int32_t id) {
    Start(id);
    EXPECT_NE(MiniGamesView().DrinkingContest(), nullptr);
    Frames(101);
    EXPECT_EQ(MiniGamesView().DrinkingContest()->State, 1);
    return *MiniGamesView().DrinkingContest();
  }
  // Keeps the opponent from finishing: a target it never reaches.
  static void HoldOpponent(TMib_DrinkWine& g) { g.OpponentTarget = -1000; }

};

TEST_F(DrinkWineTest, OpponentTargetsStayWithin241To263) {
  for (int i = 0; i < 500; ++i) {
    const int32_t t = TMib_DrinkWine::NewOpponentTarget();
    ASSERT_GE(t, 241);
    ASSERT_LE(t, 263);
  }
}

TEST_F(DrinkWineTest, PouringRisesFasterEveryThirdStepAndADrinkFillsTheGauge) {
  TMib_DrinkWine& g = Begin(1);
  HoldOpponent(g);
  Press();
  std::vector<int32_t> rises;
  int32_t last = g.PlayerTop;
  // A pour step every 160 ms (8 frames): the steps rise 0, 0, 4, 4, 4, 8, 8, 8, 12.
  for (int step = 0; step < 9; ++step) {
    Frames(8);
    rises.push_back(last - g.PlayerTop);
    last = g.PlayerTop;
  }
  EXPECT_EQ(rises, (std::vector<int32_t>{0, 0, 4, 4, 4, 8, 8, 8, 12}));
  EXPECT_EQ(g.PlayerTop, 53 - 48);
  Release();
  // Pressing during the drink does not pour.
  Frame();
  Press();
  Frames(3);
  EXPECT_EQ(g.PlayerTop, 5);
  Release();
  Frames(30);
  EXPECT_EQ(g.PlayerDrinking, 0);
  EXPECT_EQ(g.PlayerGauge, 228 - 12);
  EXPECT_EQ(g.PlayerTop, 53);
  // The next pour starts from speed 0 again.
  Press();
  Frames(40);
  EXPECT_LT(g.PlayerTop, 53);
}

TEST_F(DrinkWineTest, TooLittleWineOrASpillAddWhatWasPoured) {
  TMib_DrinkWine& g = Begin(1);
  HoldOpponent(g);
  // Five pixels or less: the too-little pose, then (53 - top) / 4.
  Press();
  Frames(24);  // three steps: 0, 0, 4
  EXPECT_EQ(g.PlayerTop, 49);
  Release();
  Frames(40);
  EXPECT_EQ(g.PlayerGauge, 228 - 1);
  // Past the brim the wine spills back to 24 pixels.
  Press();
  int32_t lowest = 53;
  for (int i = 0; i < 400 && g.PlayerTop != 29; ++i) {
    Frame();
    lowest = std::min(lowest, g.PlayerTop);
  }
  EXPECT_LT(lowest, 0);
  EXPECT_EQ(g.PlayerTop, 29);
  EXPECT_EQ(g.PlayerSpeed, 0);
}

TEST_F(DrinkWineTest, BothGaugesFullInOneFrameLoses) {
  TMib_DrinkWine& g = Begin(1);
  g.OpponentGauge = 0;
  g.PlayerGauge = 0;
  Frame();
  EXPECT_EQ(g.State, 2);
  Frame();
  EXPECT_EQ(MiniGamesView().GameResult(), 0);
}

TEST_F(DrinkWineTest, TheEventVariantReportsAWinAndEndsOnce) {
  panel.HuntKind = 3;
  panel.MiniGameParams = {7, 1, 1};  // (1 + 1) mod 4 = 2 would be 63; 62 is started here
  TMib_DrinkWine& g = Begin(62);
  HoldOpponent(g);
  g.PlayerGauge = 10;  // one more drink fills it
  Press();
  Frames(40);
  Release();
  for (int i = 0; i < 400 && MiniGamesView().DrinkingContest(); ++i) Frame();
  // The game ended itself from its own frame and was freed afterwards.
  EXPECT_EQ(MiniGamesView().DrinkingContest(), nullptr);
  EXPECT_EQ(MiniGamesView().GameResult(), 1);
  EXPECT_EQ(scene.SceneKind, 0);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[sent.size() - 2]), "31 7C 07 00 01 00 01 00 00");
  EXPECT_EQ(Hex(sent.back()), "24 05 01");
  // A second end finds nothing to end; frames after it reach no game.
  const size_t count = sent.size();
  scene.EndMiniGame();
  Frames(3);
  EXPECT_EQ(sent.size(), count);
}

TEST_F(DrinkWineTest, ThePlainContestSendsNoEventResult) {
  panel.HuntKind = 3;
  TMib_DrinkWine& g = Begin(1);
  HoldOpponent(g);
  g.PlayerGauge = 10;
  Press();
  Frames(40);
  Release();
  for (int i = 0; i < 400 && MiniGamesView().DrinkingContest(); ++i) Frame();
  EXPECT_EQ(MiniGamesView().DrinkingContest(), nullptr);
  for (const std::string& m : sent) EXPECT_NE(Hex(m).rfind("31 7C", 0), 0u) << Hex(m);
}

TEST_F(DrinkWineTest, TheOpponentWinsWhenItsGaugeFillsFirst) {
  TMib_DrinkWine& g = Begin(1);
  g.OpponentGauge = 8;
  g.OpponentTarget = 290;
  for (int i = 0; i < 400 && MiniGamesView().DrinkingContest(); ++i) Frame();
  EXPECT_EQ(MiniGamesView().DrinkingContest(), nullptr);
  EXPECT_EQ(MiniGamesView().GameResult(), 0);
}

// ---- paper cutting ---------------------------------------------------------------------------

TEST(PaperZone, TheZoneShrinksByTheLevelAndTheLevelIsHeldTo1To10) {
  struct Case {
    int32_t level, held, height, step, top;
  } cases[] = {
      {1, 1, 180, 16, 147}, {10, 10, 90, 7, 192}, {0, 1, 180, 16, 147}, {18, 10, 90, 7, 192}, {40, 10, 90, 7, 192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TDrel_Paper paper(c.level);
    EXPECT_EQ(paper.Level, c.held);
    EXPECT_EQ(paper.ZoneEnd - paper.ZoneTop, c.height);
    EXPECT_EQ(paper.ZoneStep, c.step);
    EXPECT_GT(paper.ZoneStep, 0);
    EXPECT_EQ(paper.ZoneTop, c.top);
    EXPECT_EQ(paper.ZoneBarBottom, c.height + 7);
  }
}

using PaperTest = DrinkWineTest;

TEST_F(PaperTest, TenCutsOnTheZoneTopWinAndTheEventHearsIt) {
  MiniGamesView games;
  panel.HuntKind = 3;
  panel.MiniGameParams = {1, 2, 3};
  scene.StartMiniGame(63);
  ASSERT_NE(games.PaperCutting(), nullptr);
  Frames(110);  // the countdown starts: presses count
  ASSERT_EQ(games.PaperCutting()->Armed, 1);
  for (int sheet = 0; sheet < 10; ++sheet) {
    TDrel_Paper& g = *games.PaperCutting();
    // The marker stands right at the zone's top: a release there cuts.
    Press();
    Frame();
    g.MarkerY = g.ZoneTop - 7;
    g.BaseY = g.MarkerY;
    g.TimerStart = qm_NowTime + 20;
    Release();
    Frame();
    EXPECT_EQ(g.SheetsLeft, 9 - sheet);
    EXPECT_EQ(g.Failed, 0);
    EXPECT_GE(g.MarkerY + 7, g.ZoneTop - g.ZoneStep);
  }
  EXPECT_EQ(games.PaperCutting()->ZoneEnd - games.PaperCutting()->ZoneTop, 20);
  EXPECT_EQ(games.GameResult(), 10);
  for (int i = 0; i < 200 && games.PaperCutting(); ++i) Frame();
  EXPECT_EQ(games.PaperCutting(), nullptr);
  EXPECT_EQ(games.NumberBoard(), nullptr);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(Hex(sent[sent.size() - 2]), "31 7C 01 00 02 00 03 00 00");
}

TEST_F(PaperTest, TheTenthSheetCutInTheLastSecondWinsTheContest) {
  MiniGamesView games;
  role.UsedSlots[2] = 1;
  role.Bags[2][0].ItemId = 58664;
  scene.StartMiniGame(51);
  ASSERT_NE(games.PaperCutting(), nullptr);
  Frames(110);
  TDrel_Paper& g = *games.PaperCutting();
  const auto cutAtTheZoneTop = [&] {
    Press();
    Frame();
    g.MarkerY = g.ZoneTop - 7;
    g.BaseY = g.MarkerY;
    g.TimerStart = qm_NowTime + 20;
    Release();
    Frame();
  };
  for (int sheet = 0; sheet < 9; ++sheet) cutAtTheZoneTop();
  ASSERT_EQ(g.SheetsLeft, 1);
  for (int i = 0; i < 4000 && g.Countdown > 0; ++i) Frame();
  ASSERT_EQ(g.Countdown, 0);
  cutAtTheZoneTop();
  // The game ends with the win: the server hears 0x37 0x01.
  for (int i = 0; i < 400 && games.PaperCutting(); ++i) Frame();
  EXPECT_EQ(games.PaperCutting(), nullptr);
  EXPECT_EQ(games.GameResult(), 10);
  std::vector<std::string> contest;
  for (const std::string& m : sent)
    if (Hex(m).rfind("9B 37", 0) == 0) contest.push_back(Hex(m));
  EXPECT_EQ(contest, std::vector<std::string>{"9B 37 01"});
}

TEST_F(PaperTest, HoldingNeverCutsAndTheTimeRunningOutEndsTheGame) {
  MiniGamesView games;
  scene.StartMiniGame(26);
  ASSERT_NE(games.PaperCutting(), nullptr);
  Frames(110);
  Press();
  int32_t lowest = 1000, highest = 0;
  // 62 seconds of holding: the marker bounces, nothing is cut.
  for (int i = 0; i < 3200 && games.PaperCutting() && !games.PaperCutting()->Ended; ++i) {
    Frame();
    lowest = std::min(lowest, games.PaperCutting()->MarkerY);
    highest = std::max(highest, games.PaperCutting()->MarkerY);
  }
  ASSERT_NE(games.PaperCutting(), nullptr);
  EXPECT_EQ(games.PaperCutting()->SheetsLeft, 10);
  EXPECT_EQ(lowest, TDrel_Paper::kMarkerTop);
  EXPECT_EQ(highest, TDrel_Paper::kMarkerBottom);
  // The time ran out: a miss with no sheet cut, then the end 3 s later.
  EXPECT_EQ(games.PaperCutting()->Ended, 1);
  EXPECT_EQ(games.PaperCutting()->Failed, 1);
  EXPECT_EQ(games.GameResult(), 0);
  for (int i = 0; i < 200 && games.PaperCutting(); ++i) Frame();
  EXPECT_EQ(games.PaperCutting(), nullptr);
  EXPECT_EQ(scene.SceneKind, 0);
}

TEST_F(PaperTest, AReleaseOutsideTheZoneIsAMiss) {
  scene.StartMiniGame(26);
  Frames(110);
  TDrel_Paper& g = *MiniGamesView().PaperCutting();
  Press();
  Frame();
  g.MarkerY = TDrel_Paper::kMarkerTop;  // above the zone
  g.BaseY = g.MarkerY;
  g.TimerStart = qm_NowTime + 20;
  Release();
  Frame();
  EXPECT_EQ(g.Failed, 1);
  EXPECT_EQ(g.SheetsLeft, 10);
}

}  // namespace
}  // namespace drel_games_test
