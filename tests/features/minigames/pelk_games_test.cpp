// The five table-hall trial games on a fake clock with a seeded random
// sequence, run through the hub: odd-even, find-the-dolls, river crossing,
// inner force and the assassin run, each to its win, its loss and its end
// messages; the assassin run started by the server answers the region event
// only in its game mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/minigames/pelk_finddirtdollgame.h"
#include "features/minigames/pelk_interforce.h"
#include "features/minigames/pelk_killassassin.h"
#include "features/minigames/pelk_oddevengame.h"
#include "features/minigames/pelk_passriver.h"
#include "platform/clock.h"
#include "support/hex.h"

#include "minigame_fixture.h"
#include "support/views/minigames_view.h"

namespace pelk_games_test {
namespace {

using test_support::Hex;

// The two leave messages of table 6.
const std::vector<std::string> kLeave = {"98 BE 06 03", "98 16 05 00"};

class PelkGamesTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(100000);
    scene.GameTableNo = 6;
    SeedRandom(7);
  }
  void TearDown() override {
    RestoreRandom();
    EndIfRunning();
    globals.Restore();
  }
  // One frame on both clocks.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(20);
      Frame();
    }
  }
  bool TickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }
  void Press(int32_t x, int32_t y) { scene.MiniGameMouseDown(0, 0, x, y); }
  // The requests after the start notice.
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const std::string& m : sent)
      if (m != "\x8A\x0F" && m != "\x8A\x13" && m != std::string("\x24\x05\x01", 3)) out.push_back(Hex(m));
    return out;
  }
  bool Running() const { return scene.SceneKind == 3; }

  platform::FakeClock clock{1000};
};

TEST_F(PelkGamesTest, OddEvenThrowsForTheChosenSideAndLeaves) {
  MiniGamesView games;
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> presses;
    bool throws;
  };
  const Case cases[] = {
      {"odd, then throw", {{160, 90}, {210, 430}}, true},
      {"throw first, then even", {{210, 430}, {160, 160}}, true},
      {"throw without a side", {{210, 430}}, false},
      {"leave at once", {{500, 430}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    MiniGamesModule::Get().ClearGameResult();
    Start(21);
    TPelk_OddEvenGame& game = *games.OddEven();
    for (const auto& [x, y] : c.presses) Press(x, y);
    if (c.throws) {
      // 13 steps of 200 ms, then the dice and the result.
      ASSERT_TRUE(TickUntil([&] { return game.ResultShown; }, 200));
      EXPECT_FALSE(game.Rolling);
      const int32_t won = ((game.Die1 + game.Die2) % 2 == 0) == (game.Guess == 1) ? 1 : 0;
      EXPECT_EQ(games.GameResult(), won);
      Tick(140);
      EXPECT_TRUE(Running());
      ASSERT_TRUE(TickUntil([&] { return !Running(); }, 20));
    } else if (c.presses.back().first == 500) {
      Tick();
      EXPECT_FALSE(Running());
      EXPECT_EQ(games.GameResult(), 0);
    } else {
      Tick(200);
      EXPECT_FALSE(game.Rolling);
      EXPECT_FALSE(game.ResultShown);
      EXPECT_TRUE(Running());
      Press(500, 430);
      Tick();
    }
    EXPECT_FALSE(Running());
    EXPECT_EQ(games.OddEven(), nullptr);
    EXPECT_EQ(Requests(), kLeave);
  }
}

TEST_F(PelkGamesTest, FindTheDollsCountsOnlyPlayingPressesAndMovesOn) {
  Start(23);
  TPelk_FindDirtDollGame& game = *MiniGamesView().FindDolls();
  const auto pressDoll = [&](int i) {
    const auto& d = game.Dolls[static_cast<size_t>(i)];
    Press(d.Left + 2, d.Top + 2);
  };
  // The intro: a press on a doll counts nothing.
  pressDoll(0);
  EXPECT_EQ(game.FoundInLevel, 0);
  Tick(505);
  EXPECT_TRUE(game.Playing);
  EXPECT_FALSE(game.Intro);
  Press(10, 10);  // outside every doll
  EXPECT_EQ(game.FoundInLevel, 0);
  pressDoll(0);
  EXPECT_EQ(game.Dolls[0].Found, 1);
  EXPECT_EQ(game.Dolls[0].Right, 0);
  pressDoll(1);
  pressDoll(2);
  // The third doll starts level 2 at once: six new dolls and a new countdown.
  EXPECT_EQ(game.Level(), 2);
  EXPECT_TRUE(game.Intro);
  EXPECT_FALSE(game.Playing);
  EXPECT_EQ(game.FoundInLevel, 0);
  EXPECT_EQ(game.FoundInAll, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(game.Dolls[static_cast<size_t>(i)].Found, 0);
  // Level 2 runs out after 40 s: failure, then the end 5 s later.
  Tick(2001);
  EXPECT_EQ(MiniGamesView().GameResult(), 0);
  EXPECT_TRUE(Running());
  ASSERT_TRUE(TickUntil([&] { return !Running(); }, 300));
  EXPECT_EQ(Requests(), kLeave);
}

// Odd-even, find-the-dolls and the assassin run seed the random numbers
// from the clock when they start: two games started at the same time draw
// the same dice, levels, dolls and assassins, whatever was drawn before.
TEST_F(PelkGamesTest, TrialGamesDrawFromTheClockOfTheirStart) {
  struct Case {
    const char* what;
    int32_t id;
    std::function<std::vector<int32_t>()> draws;  // what the game drew
  };
  const Case cases[] = {
      {"odd-even dice", 21,
       [&] {
         TPelk_OddEvenGame& game = *MiniGamesView().OddEven();
         Press(160, 90);   // odd
         Press(210, 430);  // throw
         EXPECT_TRUE(TickUntil([&] { return game.ResultShown; }, 200));
         return std::vector<int32_t>{game.Die1, game.Die2};
       }},
      {"dolls and level backgrounds", 23,
       [&] {
         const TPelk_FindDirtDollGame& game = *MiniGamesView().FindDolls();
         std::vector<int32_t> out(game.Backgrounds.begin(), game.Backgrounds.end());
         for (int i = 0; i < 3; ++i) {
           const auto& d = game.Dolls[static_cast<size_t>(i)];
           out.insert(out.end(), {game.Kinds[static_cast<size_t>(i)], d.Left, d.Top});
         }
         return out;
       }},
      {"the first assassin", 30,
       [&] { return std::vector<int32_t>{MiniGamesView().AssassinRun()->Kind}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<int32_t>> runs;
    for (uint32_t seed : {11u, 90210u}) {
      platform::GlobalRandom().SetState(seed);
      clock.SetMs(424242);
      Start(c.id);
      runs.push_back(c.draws());
      EndIfRunning();
    }
    EXPECT_EQ(runs[0], runs[1]);
  }
}

TEST_F(PelkGamesTest, RiverCrossingKeepsTheRulesOfTheBanks) {
  MiniGamesView games;
  // A person is pressed at its place; the go button at (440, 440).
  struct Step {
    int person;  // -1 the go button
  };
  struct Case {
    const char* what;
    std::vector<int> presses;
    int brokenRule;  // 0 none
    bool noRower;
  };
  const Case cases[] = {
      {"hero and bandit cross together", {0, 1, -1}, 0, false},
      {"the hero leaves the bandit behind", {0, -1}, 1, false},
      {"the master leaves the mistress with the girls", {2, -1}, 3, false},
      {"the mistress leaves the master with the boys", {5, -1}, 2, false},
      {"nobody aboard can row", {1, 3, -1}, 0, true},
      {"a third cannot board", {0, 1, 2, -1}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    games.SetGameResult(5);
    Start(31);
    TPelk_PassRiver& game = *games.RiverCrossing();
    Press(1, 1);  // clears the instructions
    for (int p : c.presses) {
      if (p < 0) {
        Press(440, 440);
      } else {
        const auto& who = game.People[static_cast<size_t>(p)];
        Press(who.Left + 5, who.Top + 5);
      }
    }
    EXPECT_EQ(game.NoRower, c.noRower);
    EXPECT_FALSE(game.People[2].OnRaft && game.People[0].OnRaft && game.People[1].OnRaft);
    Tick(3);  // the first step moves the raft's people to the far bank
    if (c.brokenRule) {
      EXPECT_TRUE(game.Failed);
      EXPECT_TRUE(game.RuleShown[static_cast<size_t>(c.brokenRule - 1)]);
      EXPECT_EQ(games.GameResult(), 0);
      ASSERT_TRUE(TickUntil([&] { return !Running(); }, 200));
      EXPECT_EQ(Requests(), kLeave);
    } else {
      EXPECT_FALSE(game.Failed);
      EXPECT_EQ(game.Moving, !c.noRower);
      scene.EndMiniGame();
    }
  }
  // Everyone on the far bank wins; the end follows 6 s later.
  sent.clear();
  Start(31);
  Press(1, 1);
  for (auto& p : games.RiverCrossing()->People) p.OnLeft = false, p.OnRight = true;
  Tick();
  EXPECT_EQ(games.GameResult(), 1);
  Tick(290);
  EXPECT_TRUE(Running());
  ASSERT_TRUE(TickUntil([&] { return !Running(); }, 30));
  EXPECT_EQ(Requests(), kLeave);
}

TEST_F(PelkGamesTest, InnerForceDrainsRefillsAndEnds) {
  Start(29);
  TPelk_InterForce& game = *MiniGamesView().InnerForce();
  Tick(10);
  EXPECT_EQ(game.Men[0].Level, 0);  // no drain before the first press
  Press(1, 1);
  Tick(40);  // 800 ms: one rise every 80 ms
  int total = 0;
  for (const auto& m : game.Men) total += m.Level;
  EXPECT_EQ(total, 10);
  // A click refills one step, never below 0.
  const auto clickMan = [&](size_t i) { Press(game.Men[i].Left + 5, game.Men[i].Top + 5); };
  for (size_t i = 0; i < 6; ++i)
    for (int k = 0; k < 20; ++k) clickMan(i);
  for (const auto& m : game.Men) EXPECT_EQ(m.Level, 0);
  // A long frame raises elapsed div 60 + 1 levels at once.
  clock.Advance(300);
  qm_NowTime += 300;
  Tick();
  total = 0;
  for (const auto& m : game.Men) total += m.Level;
  EXPECT_EQ(total, 6);
  // A man drained past 15 falls: lost, the end 6 s later.
  game.Men[3].Level = 16;
  Tick();
  EXPECT_TRUE(game.Failed);
  EXPECT_EQ(MiniGamesView().GameResult(), 0);
  ASSERT_TRUE(TickUntil([&] { return !Running(); }, 400));
  EXPECT_EQ(Requests(), kLeave);
}

TEST_F(PelkGamesTest, AssassinRunKillsInTheReadyTimeAndEndsByItsStart) {
  // Runs until the current assassin stands ready (frame 5, not yet striking).
  const auto untilReady = [&] {
    return TickUntil(
        [] {
          return MiniGamesView().AssassinRun()->Frame == 5 &&
                 !MiniGamesView().AssassinRun()->Attacking && !MiniGamesView().AssassinRun()->Done;
        },
        200);
  };
  struct Case {
    const char* what;
    int32_t id;
    uint8_t eventMode;
    bool win;
    std::vector<std::string> requests;
  };
  const std::vector<std::string> eventWin = {"31 7C 0B 00 02 00 01 00 00"}, eventLoss = {"31 7C 0B 00 02 00 01 00 01"};
  const Case cases[] = {
      {"ten kills", 30, 0, true, kLeave},
      {"struck", 30, 3, false, kLeave},
      {"ten kills in the region event", 61, 3, true, eventWin},
      {"struck in the region event", 61, 3, false, eventLoss},
      {"ten kills outside the event", 61, 1, true, kLeave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    panel.HuntKind = c.eventMode;
    panel.MiniGameParams = {11, 2, 1};
    Start(c.id);
    TPelk_KillAssassin& game = *MiniGamesView().AssassinRun();
    Press(1, 1);  // clears the instructions
    Tick();
    if (c.win) {
      for (int kill = 0; kill < 10; ++kill) {
        game.Kind = static_cast<uint8_t>(kill % 2);  // kinds 0 and 1 can be cut
        ASSERT_TRUE(untilReady()) << kill;
        const TRect r = TPelk_KillAssassin::HitRect(game.Kind);
        Press(r.Left + 5, r.Top + 5);
        EXPECT_EQ(game.Kills, kill + 1);
        EXPECT_TRUE(game.Done);
        ASSERT_TRUE(TickUntil([&] { return !game.Done; }, 100));
      }
      Tick();
      EXPECT_TRUE(game.GameOver);
      EXPECT_FALSE(game.Lost);
      EXPECT_EQ(MiniGamesView().GameResult(), 1);
    } else {
      game.Kind = 0;
      ASSERT_TRUE(TickUntil([&] { return game.GameOver; }, 400));
      EXPECT_TRUE(game.Lost);
      EXPECT_EQ(MiniGamesView().GameResult(), 0);
    }
    ASSERT_TRUE(TickUntil([&] { return !Running(); }, 200));
    EXPECT_EQ(Requests(), c.requests);
  }
}

TEST_F(PelkGamesTest, AJumpKeepsOffTheStrikeAndKindTwoCannotBeCut) {
  Start(30);
  TPelk_KillAssassin& game = *MiniGamesView().AssassinRun();
  Press(1, 1);  // clears the instructions and is the first counted press
  Tick();
  game.Kind = 2;
  ASSERT_TRUE(TickUntil([&] { return game.Frame == 5; }, 200));
  // A press on the swordsman: a jump and a stroke.
  Press(TPelk_KillAssassin::kPlayerRect.Left + 5, TPelk_KillAssassin::kPlayerRect.Top + 5);
  EXPECT_TRUE(game.Jumping);
  EXPECT_TRUE(game.Swinging);
  // The next press is past the two this assassin allows: nothing happens.
  const uint32_t swing = game.SwingTime;
  const TRect r = TPelk_KillAssassin::HitRect(2);
  Tick();
  Press(r.Left + 5, r.Top + 5);
  EXPECT_EQ(game.SwingTime, swing);
  EXPECT_EQ(game.Kills, 0);
  // The thrown weapon flies while the swordsman is in the air; the strike
  // cannot land before he is down again.
  ASSERT_TRUE(TickUntil([&] { return game.WeaponFlying; }, 100));
  ASSERT_TRUE(TickUntil([&] { return !game.Jumping; }, 200));
  EXPECT_FALSE(game.GameOver);
  EXPECT_EQ(game.PlayerY, 217);
}

}  // namespace
}  // namespace pelk_games_test
