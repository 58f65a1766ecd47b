// The small games on a fake clock with seeded random numbers: the cake
// search's odds and clicks, fruit and bee catching, fly stabbing, the quick
// blade duel and the fire toad search, each to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "features/minigames/bee.h"
#include "features/minigames/fruit.h"
#include "features/minigames/nj_flapfly.h"
#include "features/minigames/okr_fastblade.h"
#include "features/minigames/rf_carvebee.h"
#include "features/minigames/wex_catchfishhandle.h"
#include "features/minigames/wex_firetoadhandle.h"
#include "features/minigames/zor_wantcake.h"
#include "font_ink.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/random.h"
#include "small_games_fixture.h"
#include "support/real_pictures.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/minigames_view.h"

namespace small_games_test {
namespace {

using Fixture = small_games_fixture::SmallGameTest;

// ---- find the cake ------------------------------------------------------------------------------

TEST_F(Fixture, CakeSpotsAreFoundOnlyWhereTheDrawsCanMeetThem) {
  // Spot s is found when s = k x r for some k 1..4 and r 1..5.
  const std::set<int32_t> never = {7, 11, 13, 14, 17, 18, 19, 21, 22, 23, 24};
  for (int32_t spot = 1; spot <= 24; ++spot) {
    bool found = false;
    for (uint32_t seed = 1; seed <= 300 && !found; ++seed) {
      platform::GlobalRandom().SetState(seed);
      found = TZOR_WantCake::FindTest(spot);
    }
    EXPECT_EQ(found, never.count(spot) == 0) << "spot " << spot;
  }
  // The spot grid: spot 4 x column + row + 1, 65 x 45 on a 100-pixel grid.
  struct Case {
    int32_t x, y, spot;
  } cases[] = {{135, 85, 1}, {199, 129, 1}, {200, 129, 0}, {135, 130, 0}, {235, 185, 6}, {635, 385, 24}, {100, 100, 0}};
  for (const Case& c : cases) EXPECT_EQ(TZOR_WantCake::SpotAt(c.x, c.y), c.spot) << c.x << "," << c.y;
}

TEST_F(Fixture, CakeClicksWaitForTheIntroAndFiveMissesLose) {
  MiniGamesView games;
  Start(22);
  ASSERT_NE(games.CakeGame(), nullptr);
  const TRect never = TZOR_WantCake::SpotRect(7);
  scene.MiniGameMouseDown(0, 0, never.Left, never.Top);
  EXPECT_EQ(games.CakeGame()->TriesLeft, 5);  // the intro takes no clicks
  ASSERT_TRUE(TicksUntil([&] { return games.CakeGame()->ClicksEnabled == 1; }, 300));
  Tick();
  EXPECT_EQ(games.CakeGame()->TimeLimit -
                static_cast<int32_t>((platform::TickCount() - games.CakeGame()->StartTime) / 1000),
            100);
  scene.MiniGameMouseDown(0, 0, 10, 10);  // outside every spot: free
  scene.MiniGameMouseDown(1, 0, never.Left, never.Top);  // the right button does nothing
  EXPECT_EQ(games.CakeGame()->TriesLeft, 5);
  for (int i = 0; i < 5; ++i) scene.MiniGameMouseDown(0, 0, never.Left, never.Top);
  EXPECT_EQ(games.CakeGame()->TriesLeft, 0);
  EXPECT_EQ(games.CakeGame()->State, 2);
  EXPECT_EQ(games.GameResult(), 0);
  Tick();
  EXPECT_TRUE(Running());
  EXPECT_TRUE(TicksUntil([&] { return !Running(); }, 200));  // 3000 ms later
  EXPECT_EQ(games.CakeGame(), nullptr);
}

TEST_F(Fixture, CakeFoundOnTheLastTryWinsAndTimeOutLeavesTheResult) {
  MiniGamesView games;
  // A seed whose draws find spot 4 at once.
  uint32_t seed = 1;
  for (;; ++seed) {
    platform::GlobalRandom().SetState(seed);
    if (TZOR_WantCake::FindTest(4)) break;
  }
  Start(22);
  ASSERT_TRUE(TicksUntil([&] { return games.CakeGame()->ClicksEnabled == 1; }, 300));
  games.CakeGame()->TriesLeft = 1;
  platform::GlobalRandom().SetState(seed);
  const TRect four = TZOR_WantCake::SpotRect(4);
  scene.MiniGameMouseDown(0, 0, four.Left + 3, four.Top + 3);
  EXPECT_EQ(games.CakeGame()->Found, 1);
  EXPECT_EQ(games.GameResult(), 1);
  EndIfRunning();
  // Running out of time: the result stays what it was.
  games.SetGameResult(7);
  Start(22);
  ASSERT_TRUE(TicksUntil([&] { return games.CakeGame()->ClicksEnabled == 1; }, 300));
  games.CakeGame()->StartTime -= 99000;
  ASSERT_TRUE(TicksUntil([&] { return games.CakeGame()->State == 2; }, 100));
  EXPECT_TRUE(TicksUntil([&] { return !Running(); }, 200));
  EXPECT_EQ(games.GameResult(), 7);
}

// ---- fruit catching ----------------------------------------------------------------------------

TEST_F(Fixture, FruitCatchScoresAndTheBadItemCostsFiveNotBelowZero) {
  Start(12);
  CFruit& g = *MiniGamesView().FruitGame();
  struct Case {
    int32_t kind, dx, dy, score, caughtScore, effect;
  } cases[] = {
      {0, 0, 0, 3, 4, 2}, {4, 19, -19, 0, 1, 2}, {5, 0, 0, 3, 0, 1}, {5, 5, 5, 9, 4, 1},
      {2, 20, 0, 3, 3, -1}, {2, 0, -20, 3, 3, -1},
  };
  for (const Case& c : cases) {
    g.Slots = {};
    g.Score = c.score;
    g.Walker.Effect = -1;
    g.Slots[0] = CFruit::Slot{1, c.kind, g.Walker.X + c.dx, g.Walker.Y + c.dy};
    g.Catch();
    EXPECT_EQ(g.Score, c.caughtScore) << c.kind << " " << c.dx << "," << c.dy;
    EXPECT_EQ(g.Walker.Effect, c.effect);
    EXPECT_EQ(g.Slots[0].State, c.effect == -1 ? 1 : -1);
  }
}

TEST_F(Fixture, FruitWalkerGoesToTheClampedTargetAndStandsWithinTenPixels) {
  Start(12);
  CFruit& g = *MiniGamesView().FruitGame();
  struct Case {
    int32_t click, target;
  } cases[] = {{20, 140}, {700, 660}, {405, 405}, {300, 300}};
  for (const Case& c : cases) {
    g.Click(c.click, 50);
    EXPECT_EQ(g.Walker.TargetX, c.target);
    for (int i = 0; i < 60; ++i) g.Walker.Step();
    EXPECT_LT(std::abs(g.Walker.X - c.target), 10) << c.click;
    EXPECT_EQ(g.Walker.Mode, 1);
  }
  // A release puts a fruit in the first free slot; only fruits count.
  g.Slots = {};
  g.Released = 0;
  int32_t fruits = 0;
  for (int i = 0; i < 20; ++i) g.Release();
  for (const auto& s : g.Slots) fruits += s.Kind != CFruit::kBadItem;
  EXPECT_EQ(g.Released, fruits);
  g.Release();  // no free slot: nothing
  EXPECT_EQ(g.Released, fruits);
}

TEST_F(Fixture, FruitGameEndsAtTheSixtiethFruitWithTheScore) {
  MiniGamesView games;
  Start(12);
  games.FruitGame()->Released = 59;
  games.FruitGame()->Score = 23;
  ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 2000));
  EXPECT_EQ(games.GameResult(), 23);
  EXPECT_EQ(games.FruitGame(), nullptr);
}

// ---- bee catching ---------------------------------------------------------------------------------

TEST_F(Fixture, BeeCatchStateLivesInTheCursorNumber) {
  Start(13);
  CBee& g = *MiniGamesView().BeeGame();
  EXPECT_EQ(CBee::CursorNumber(), CBee::kReady);
  const auto& hive = CBee::kHives[static_cast<size_t>(g.LitHive)];
  g.Bees[2] = CBee::Slot{1, 300, 300, 1, 310, 310};
  struct Step {
    bool press;
    int32_t x, y, cursor, score;
  } steps[] = {
      {true, 500, 500, CBee::kMissed, 0},     // a miss
      {true, 300, 300, CBee::kMissed, 0},     // pressing again does nothing
      {false, 0, 0, CBee::kReady, 0},         // the release readies it
      {true, 312, 288, CBee::kCarrying, 0},   // within 13 pixels: caught
      {true, 300, 300, CBee::kCarrying, 0},   // carrying: a press does nothing
      {false, hive[0] + 29, hive[1] - 29, CBee::kReady, 1},  // onto the lit hive
  };
  for (const Step& s : steps) {
    if (s.press) scene.MiniGameMouseDown(0, 0, s.x, s.y);
    else scene.MiniGameMouseUp(0, 0, s.x, s.y);
    EXPECT_EQ(CBee::CursorNumber(), s.cursor) << s.x << "," << s.y;
    EXPECT_EQ(g.Score, s.score);
  }
  EXPECT_EQ(g.Bees[2].State, -1);
  // A carried bee released away from the lit hive is lost.
  g.Bees[0] = CBee::Slot{1, 200, 300, 1, 200, 300};
  scene.MiniGameMouseDown(0, 0, 200, 300);
  const auto& lit = CBee::kHives[static_cast<size_t>(g.LitHive)];
  scene.MiniGameMouseUp(0, 0, lit[0] + 30, lit[1]);
  EXPECT_EQ(g.Score, 1);
  EXPECT_EQ(CBee::CursorNumber(), CBee::kReady);
}

TEST_F(Fixture, BeeTargetsTurnBackAndTheGameEndsWithTheScoreAndTheArrow) {
  Start(13);
  CBee& g = *MiniGamesView().BeeGame();
  struct Case {
    int32_t x, y, state;
    bool newTarget;
  } cases[] = {{300, 190, 1, true}, {60, 300, -1, false}, {690, 300, -1, false}, {300, 450, -1, false}, {300, 300, 1, false}};
  for (const Case& c : cases) {
    CBee::Slot b{1, c.x, c.y, 1, 9999, 9999};
    g.CheckTarget(b);
    EXPECT_EQ(b.State, c.state) << c.x << "," << c.y;
    EXPECT_EQ(b.TargetX != 9999, c.newTarget);
  }
  g.Score = 6;
  MiniGamesView().SetBeeSecondsLeft(2);
  ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 200));
  EXPECT_EQ(MiniGamesView().GameResult(), 6);
  EXPECT_EQ(CBee::CursorNumber(), 0);
}

// ---- fly stabbing ----------------------------------------------------------------------------------

TEST_F(Fixture, FlyTextsAreDrawnWithWideSpacing) {
  const font_ink::SampleFont font;
  Start(27);
  Tnj_FlapFly& g = *MiniGamesView().FlyStabbing();
  g.StartTime = qm_NowTime - 10000;
  Tqm_PlainPic screen(800, 600);
  g.Draw(screen);
  using font_ink::Font;
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Big, 1, 149, 404, "* " + std::to_string(g.FlyCount - g.FliesLeft),
                                  0xFFE0, 16, 640));
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Big, 1, 79, 444, "剩余时间 : 40", 0xFFE0, 16, 640));
  EXPECT_TRUE(font_ink::HoldsText(screen, Font::Small, 1, 494, 434,
                                  "游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。", 0xFFE0, 16, 220));
}

TEST_F(Fixture, FlyStabsKillInTheirZoneOncePerKeyPress) {
  Start(27);
  Tnj_FlapFly& g = *MiniGamesView().FlyStabbing();
  // The flies move every frame: they are placed right before each stab.
  auto place = [&g] {
    for (auto& f : g.Flies) f->X = 300, f->Y = 120;  // out of every zone
    g.Flies[0]->X = 75, g.Flies[0]->Y = 40;          // left zone, its corner
    g.Flies[1]->X = 112, g.Flies[1]->Y = 75;         // left zone, last pixel
    g.Flies[2]->X = 113, g.Flies[2]->Y = 60;         // just outside
    g.Flies[3]->X = 250, g.Flies[3]->Y = 10;         // up zone
  };
  place();
  Key(37);
  EXPECT_EQ(g.FliesLeft, 15);  // within 500 ms of the start
  Ticks(26);
  place();
  Key(37);
  EXPECT_EQ(g.FliesLeft, 13);
  EXPECT_TRUE(g.Flies[0]->Dead && g.Flies[1]->Dead && !g.Flies[2]->Dead);
  EXPECT_EQ(g.FlashDirection, 1);
  Ticks(30);
  g.Flies[3]->X = 250, g.Flies[3]->Y = 10;
  Key(38);  // the left key is still down: refused
  EXPECT_FALSE(g.Flies[3]->Dead);
  KeyUp(39);  // another key's release does not ready the man
  Key(38);
  EXPECT_FALSE(g.Flies[3]->Dead);
  KeyUp(37);
  Key(38);
  EXPECT_TRUE(g.Flies[3]->Dead);
  EXPECT_EQ(g.FliesLeft, 12);
  Key(27);  // Esc within 500 ms of a stab is refused too
  EXPECT_TRUE(Running());
}

TEST_F(Fixture, FlyGameSucceedsAfterTheLastKillAndFailsAtFiftySeconds) {
  MiniGamesView games;
  Start(27);
  Ticks(26);
  for (auto& f : games.FlyStabbing()->Flies) f->X = 80, f->Y = 50;
  Key(37);
  EXPECT_EQ(games.FlyStabbing()->FliesLeft, 0);
  Tick();
  EXPECT_EQ(games.GameResult(), 1);
  EXPECT_TRUE(TicksUntil([&] { return !Running(); }, 400));  // six whole seconds after the kill
  EXPECT_EQ(games.GameResult(), 1);
  games.SetGameResult(5);
  Start(27);
  for (auto& f : games.FlyStabbing()->Flies) f->X = 300, f->Y = 120;
  Tick();
  EXPECT_EQ(games.GameResult(), 5);
  games.FlyStabbing()->StartTime -= 49000;
  ASSERT_TRUE(TicksUntil([&] { return games.GameResult() == 0; }, 100));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(TicksUntil([&] { return !Running(); }, 300));  // at 55 seconds
  // Esc ends at once while a stab would be allowed.
  Start(27);
  Ticks(30);
  Key(27);
  EXPECT_FALSE(Running());
}

// ---- the quick blade ---------------------------------------------------------------------------

TEST_F(Fixture, BladeKeysCountOnlyWhileTypingAndOnePerFrame) {
  Start(28);
  TOkr_FastBlade& g = *MiniGamesView().QuickBlade();
  static constexpr uint16_t kKeyOf[4] = {38, 40, 37, 39};
  Key(kKeyOf[g.Sequence[0]]);  // spinning: nothing
  EXPECT_EQ(g.TypedCount, 0);
  ASSERT_TRUE(TicksUntil([&] { return g.KeysAccepted; }, 300));
  EXPECT_FALSE(g.Spinning);
  Key('A');  // never wrong
  EXPECT_EQ(g.Lives, 5);
  Key(kKeyOf[g.Sequence[0]]);
  Key(kKeyOf[g.Sequence[1]]);  // the same frame: only the first counts
  EXPECT_EQ(g.TypedCount, 1);
  for (int i = 1; i < 8; ++i) {
    Tick();
    Key(kKeyOf[g.Sequence[static_cast<size_t>(i)]]);
  }
  EXPECT_EQ(g.Strikes, 1);
  EXPECT_TRUE(g.PlayerAttacking);
  // A wrong key in the next exchange costs a life.
  ASSERT_TRUE(TicksUntil([&] { return g.KeysAccepted && g.TypedCount == 0; }, 800));
  Key(kKeyOf[(g.Sequence[0] + 1) % 4]);
  EXPECT_EQ(g.Lives, 4);
  EXPECT_TRUE(g.OpponentAttacking);
}

TEST_F(Fixture, BladeDuelEndsWonAfterFiveStrikesOrLostByTimeouts) {
  static constexpr uint16_t kKeyOf[4] = {38, 40, 37, 39};
  Start(28);
  TOkr_FastBlade& g = *MiniGamesView().QuickBlade();
  for (int exchange = 0; exchange < 5; ++exchange) {
    ASSERT_TRUE(TicksUntil([&] { return g.KeysAccepted && g.TypedCount == 0; }, 800)) << exchange;
    for (int i = 0; i < 8; ++i) {
      Key(kKeyOf[g.Sequence[static_cast<size_t>(i)]]);
      Tick();
    }
  }
  ASSERT_TRUE(TicksUntil([&] { return g.Outcome != 0; }, 400));
  EXPECT_EQ(g.Outcome, 1);
  EXPECT_EQ(MiniGamesView().GameResult(), 1);
  EXPECT_TRUE(TicksUntil([&] { return !Running(); }, 200));
  // Letting the time run out five times loses.
  Start(28);
  ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 5000));
  EXPECT_EQ(MiniGamesView().GameResult(), 0);
}

// ---- the fire toad --------------------------------------------------------------------------------

TEST_F(Fixture, FireToadFieldHasItsPaths) {
  struct Case {
    int32_t c, r;
    bool path;
  } cases[] = {{9, 47, true}, {56, 6, true}, {55, 6, false}, {1, 1, false}, {64, 9, true}, {7, 10, false}, {8, 10, true},
               {58, 38, true}, {58, 37, true}, {13, 48, true}, {15, 48, false}, {65, 10, false}, {0, 10, false}};
  for (const Case& c : cases) EXPECT_EQ(Wex_FireToadHandle::IsPath(c.c, c.r), c.path) << c.c << "," << c.r;
  int32_t paths = 0;
  for (uint8_t b : Wex_FireToadHandle::FireTable()) paths += b == 0;
  EXPECT_EQ(paths, 1171);
}

TEST_F(Fixture, FireToadEndsByToadFireBatAndTime) {
  MiniGamesView games;
  struct Case {
    const char* what;
    int32_t x, y;
    bool crouch, batOnFigure;
    int32_t result;
  } cases[] = {
      {"toad", 650 - 19, 370 - 35, false, false, 1},
      {"fire", 75, 20, false, false, 0},
      {"bat", 145, 440, false, true, 0},
      {"bat, crouching", 145, 440, true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notes.Notices.clear();
    games.SetGameResult(-1);
    Start(15);
    Wex_FireToadHandle& g = *games.FireToad();
    g.X = c.x, g.Y = c.y;
    for (auto& b : g.Bats) b.X = c.batOnFigure ? c.x : 700, b.Y = c.batOnFigure ? c.y : 40;
    if (c.crouch) scene.MiniGameMouseDown(0, 0, 400, 300);
    Ticks(3);
    if (c.result < 0) {
      EXPECT_NE(g.GameState, 2);
      EndIfRunning();
      continue;
    }
    EXPECT_EQ(g.GameState, 2);
    // Crouching keeps the bats off for the rest of the game.
    if (c.result == 1) scene.MiniGameMouseDown(0, 0, 400, 300);
    ASSERT_TRUE(TicksUntil([&] { return !Running(); }, 200));
    EXPECT_EQ(games.GameResult(), c.result);
    EXPECT_EQ(notes.Notices.size(), c.result == 0 ? 1u : 0u);
  }
  // 120 seconds: the remaining time freezes at 0 and the game fails.
  Start(15);
  games.FireToad()->Bats[0].X = games.FireToad()->Bats[1].X = 700;
  games.FireToad()->StartTick -= 119000;
  ASSERT_TRUE(TicksUntil([&] { return games.FireToad()->GameState == 2; }, 100));
  EXPECT_EQ(games.FireToadSecondsLeft(), 0);
}

TEST_F(Fixture, FireToadWalksOnlyAfterAnArrowAndCrouchingHalts) {
  Start(15);
  Wex_FireToadHandle& g = *MiniGamesView().FireToad();
  for (auto& b : g.Bats) b.X = 700, b.Y = 40;
  Tick();
  EXPECT_EQ(g.X, 145);
  EXPECT_EQ(g.Y, 440);
  Key(38);  // up
  Tick();
  EXPECT_EQ(g.Y, 438);
  KeyUp(38);  // the figure keeps walking
  Tick();
  EXPECT_EQ(g.Y, 436);
  Key(32);
  Tick();
  EXPECT_EQ(g.Y, 436);
  KeyUp(32);
  Tick();
  EXPECT_EQ(g.Y, 434);
}

TEST_F(Fixture, FireToadBatsStartFromASequenceSeededByTheClock) {
  const uint32_t at = qm_NowTime;
  platform::DelphiRandom fromClock(at);
  std::array<int32_t, 4> expected{};
  for (size_t i = 0; i < 4; i += 2) {
    expected[i] = 300 + fromClock.Next(720);
    expected[i + 1] = 100 + fromClock.Next(480);
  }
  for (const uint32_t before : {7u, 123456789u}) {
    qm_NowTime = at;
    platform::GlobalRandom().SetState(before);
    Start(15);
    const Wex_FireToadHandle& g = *MiniGamesView().FireToad();
    EXPECT_EQ((std::array<int32_t, 4>{g.Bats[0].X, g.Bats[0].Y, g.Bats[1].X, g.Bats[1].Y}), expected) << before;
    scene.EndMiniGame();
  }
}

// The prompts, the clock and the end banner are shadowed (mode 2).
TEST_F(Fixture, FireToadTextsAreDrawnShadowed) {
  const font_ink::SampleFont font;
  Start(15);
  Wex_FireToadHandle& g = *MiniGamesView().FireToad();
  for (auto& b : g.Bats) b.X = 700, b.Y = 40;
  g.X = 650 - 19, g.Y = 370 - 35;  // on the toad: the game is won
  Tick();
  ASSERT_EQ(g.GameState, 2);
  using font_ink::Font;
  const struct {
    int32_t x, y, wrap;
    std::string text;
  } texts[] = {
      {130, 8, 350, "以方向键控制主角寻找火蟾蜍"},
      {130, 37, 300, "按空白键躲避蝙蝠的攻击"},
      {550, 8, 300, "剩余时间:"},
      {680, 8, 300, std::to_string(MiniGamesView().FireToadSecondsLeft())},
      {300, 250, 300, "闯 关 成 功"},
  };
  for (const auto& t : texts)
    EXPECT_TRUE(font_ink::HoldsText(ScreenPic, Font::Big, 2, t.x, t.y, t.text, 0xFFE0, 30, t.wrap));
}

// ---- the screens ----------------------------------------------------------------------------------

std::string ScreenPpm() {
  std::string out = "P6\n800 600\n255\n";
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t p = ScreenPic.Row(y)[x];
      out.push_back(static_cast<char>((p >> 11) << 3));
      out.push_back(static_cast<char>(((p >> 5) & 63) << 2));
      out.push_back(static_cast<char>((p & 31) << 3));
    }
  return out;
}

// The cake search's, the fruit game's and the bee game's texts are drawn in
// wide spacing (the outlined mode: a 13-pixel half-width advance): a frame
// equals the same frame drawn without the font with those texts put on it.
TEST_F(Fixture, CakeFruitAndBeeTextsAreDrawnInWideSpacing) {
  test_support::RealPictures font("wide_game_texts", {"fonts"});
  struct Text {
    int32_t x, y, colour, wrap, lineStep;
    const char* text;
  };
  const struct {
    int32_t id;
    const char* name;
    std::vector<Text> texts;
  } cases[] = {
      {22, "the cake search's intro",
       {{361, 20, 0xF800, 200, 30, "找烧饼:"},
        {271, 50, 0x001F, 260, 30, "玩家需于 20 秒内找到"},
        {591, 25, 0xFFE0, 200, 30, "倒数开始:5"}}},
      {12, "the fruit game's score", {{80, 0, 0xFFE0, 640, 24, "分数=0/0"}}},
      {13, "the bee game's score and seconds", {{120, 0, 0xFFE0, 640, 24, "0"}, {400, 0, 0xF800, 640, 24, "60"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.id);
    // The frame without its texts; the cake's flicker and random draws are
    // put back so that the second drawing is the same frame.
    TZOR_WantCake* cake = MiniGamesView().CakeGame();
    const uint32_t draws = platform::GlobalRandom().State();
    const int32_t flicker = cake ? cake->Flicker : 0;
    Tqm_PlainPic expected;
    font_ink::DrawWithoutTexts(ScreenPic, [&] { scene.DrawMiniGame(); }, expected);
    for (const Text& t : c.texts)
      ChineseFont->DrawBigTextToMem(t.x, t.y, 1, t.colour, 0, t.wrap, t.lineStep, t.text, expected, true);
    platform::GlobalRandom().SetState(draws);
    if (cake) cake->Flicker = flicker;
    font_ink::Clear(ScreenPic);
    scene.DrawMiniGame();
    int32_t differing = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) differing += ScreenPic.Row(y)[x] != expected.Row(y)[x];
    EXPECT_EQ(differing, 0);
    EndIfRunning();
  }
}

TEST_F(Fixture, ThreeGamesDrawTheirScreens) {
  struct Case {
    int32_t id, frames;
    const char* name;
  } cases[] = {{22, 300, "cake_search"}, {11, 140, "waterfall_fishing"}, {9, 30, "needle_carving"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.id);
    if (c.id == 11) {
      MiniGamesView().Fishing()->Bar = 22;
      MiniGamesView().Fishing()->Held = true;
      menu.MouseX = 420, menu.MouseY = 400;
    }
    Ticks(c.frames);
    for (int32_t y = 0; y < 600; ++y) std::fill(ScreenPic.Row(y), ScreenPic.Row(y) + 800, uint16_t{0});
    scene.DrawMiniGame();
    test_support::ExpectStoredPicture(ScreenPpm(),
                                      test_support::SourceDir() + "/tests/features/minigames/pictures/" + c.name + ".sum",
                                      c.name);
    EndIfRunning();
  }
}

}  // namespace
}  // namespace small_games_test
