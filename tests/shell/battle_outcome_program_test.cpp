// The demo battle to its outcome, played as a player plays it: the real
// program, headless, against the loopback server. The country's wolf
// catches the own character and the battle starts; the player fights with
// the command bar and the mouse (command 2 and a click at a wolf's feet, or
// command 1 and a walk). Both wolves fallen is a win: the fighters show it,
// the top band shows the role's gains, the client reports it and is back on
// the map. The own fighter fallen is a defeat: it shows, and the role comes
// back to the map with a fifth of its life.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle_steps.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "support/global_guard.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace battle_outcome_program_test {

using loopback::LoopbackServer;

class BattleOutcomeTest : public ProgramLoopbackTest {
 protected:
  battle_steps::Frame frame;
  // The texts of the battle screen's top band and summary now.
  static std::vector<std::string> InfoTexts() {
    std::vector<std::string> texts;
    if (qm_Qo && QoFight)
      for (const TQo::InfoText& t : qm_Qo->ComposeBattleInfo().Texts) texts.push_back(t.Text);
    return texts;
  }
  static bool Shows(const std::vector<std::string>& texts, const std::string& start) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  }
  // Logs in and enters the battle with the country's wolf.
  void EnterBattle() {
    server.DemoBlows = false;  // only the fighters' own blows count
    ASSERT_NE(EnterTown(), nullptr);
    frame = battle_steps::Frame{program.get(), &server};
    ASSERT_TRUE(battle_steps::EnterBattleFromCountry(frame));
    ASSERT_EQ(server.BattlesStarted, 1);
  }
  test_support::ScopedGlobal<TBattleHooks> hooksGuard{BattleHooks};
  test_support::ScopedGlobal<TBattleAttackPace> paceGuard{BattleAttackPace, TBattleAttackPace{}};
};

// The player wins: every attack sends one action (0xD7) and one hit list
// naming the wolf aimed at; both wolves fall to the blows and the client
// decides the win. The fighters show it, the top band shows the learning
// points and the combat experience the server gave, the win goes to the
// server (0xE5 with its check word) and the own character is back in the
// country with the life its fighter kept.
TEST_F(BattleOutcomeTest, TheWolvesFallToThePlayersBlowsAndTheWinShows) {
  EnterBattle();
  const int32_t ownId = OwnMan()->Id;
  const uint32_t experience = qm_Role1->FCombatExp;
  const auto ownActions = [&] {
    return std::count_if(server.BattleActions.begin(), server.BattleActions.end(),
                         [&](const auto& a) { return a.fighterId == ownId; });
  };
  const auto ownHits = [&] {
    return std::count_if(server.BattleHits.begin(), server.BattleHits.end(),
                         [&](const auto& h) { return h.actorId == ownId; });
  };
  int attacks = 0;
  for (int turn = 0; turn < 80 && !battle_steps::OutcomeDecided(); ++turn) {
    SCOPED_TRACE(turn);
    if (!battle_steps::WaitForOwnTurn(frame)) break;
    const auto actions = ownActions(), hits = ownHits();
    const size_t hitsBefore = server.BattleHits.size();
    const battle_steps::TurnDone done = battle_steps::PlayAttackTurn(frame);
    ASSERT_NE(done.kind, 0);
    if (done.kind != 'a') continue;
    ++attacks;
    // The attack until the next turn: one action, one hit list naming the wolf.
    ASSERT_TRUE(battle_steps::RunFramesUntil(
        frame, [] { return battle_steps::OwnTurn() || battle_steps::OutcomeDecided(); }, 3000));
    EXPECT_EQ(ownActions() - actions, 1);
    ASSERT_EQ(ownHits() - hits, 1);
    for (size_t i = hitsBefore; i < server.BattleHits.size(); ++i) {
      if (server.BattleHits[i].actorId == ownId) {
        EXPECT_EQ(server.BattleHits[i].targets, std::vector<int32_t>{done.wolfId});
      }
    }
  }
  ASSERT_TRUE(battle_steps::OutcomeDecided());
  // Each wolf fell to the blows its life takes.
  EXPECT_GE(attacks, 2 * (LoopbackServer::kWolfLife / LoopbackServer::kOwnBlowDamage));
  const TQo_Fight& f = *QoFight;
  EXPECT_TRUE(f.Npcs[0].Fallen && f.Npcs[1].Fallen);
  EXPECT_FALSE(f.Players[0].Fallen);
  EXPECT_EQ(f.ResultCode, 22);
  EXPECT_EQ(f.OutcomeDecided, 1);
  EXPECT_EQ(server.BattleOutcome, 22);
  // A second on, the summary: two learning points and 150 experience per wolf.
  battle_steps::RunFrames(frame, 80);
  const std::vector<std::string> texts = InfoTexts();
  EXPECT_TRUE(Shows(texts, "得到学点: 4")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(Shows(texts, "得到实战经验: 300")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(Shows(texts, "按键盘任何键离开战场 ")) << ::testing::PrintToString(texts);
  EXPECT_EQ(qm_Role1->FCombatExp, experience + 300);
  // The win is reported, and the country comes back.
  ASSERT_TRUE(battle_steps::WaitUntilBackOnMap(frame, LoopbackServer::kCountryMap, 3000));
  ASSERT_EQ(server.BattleReports.size(), 1u);
  EXPECT_EQ(server.BattleReports[0].code, 0xE5);
  EXPECT_EQ(server.BattleReports[0].result, 1);
  EXPECT_EQ(server.BattleReports[0].outcome, 22);
  battle_steps::RunFrames(frame, 5);
  EXPECT_GT(qm_Role1->FQi, 0);
  EXPECT_EQ(qm_Role1->FQi, server.RoleLife);
}

// The player does nothing: the wolves bite until the own fighter falls.
// The defeat shows (the fall, the outcome kept, the prompt to leave), the
// client reports it, and the role is back in the country with a fifth of
// its maximum life, so that the next battle is fought with life.
TEST_F(BattleOutcomeTest, TheOwnFighterFallsToTheWolvesAndComesBackWithAFifthOfItsLife) {
  server.RoleLife = 60;  // three bites
  EnterBattle();
  ASSERT_TRUE(battle_steps::RunFramesUntil(
      frame, [] { return !QoFight || QoFight->Players[0].Fallen; }, 12000));
  ASSERT_TRUE(QoFight);
  ASSERT_TRUE(battle_steps::RunFramesUntil(frame, battle_steps::OutcomeDecided, 400));
  const TQo_Fight& f = *QoFight;
  EXPECT_EQ(f.Players[0].Life, 0);
  EXPECT_EQ(f.ResultCode, 11);
  EXPECT_EQ(f.OutcomeDecided, 1);
  EXPECT_EQ(server.BattleOutcome, 11);
  EXPECT_EQ(qm_Role1->FQi, 0);
  battle_steps::RunFrames(frame, 80);
  const std::vector<std::string> texts = InfoTexts();
  EXPECT_TRUE(Shows(texts, "按键盘任何键离开战场 ")) << ::testing::PrintToString(texts);
  EXPECT_FALSE(Shows(texts, "得到实战经验")) << ::testing::PrintToString(texts);
  ASSERT_TRUE(battle_steps::WaitUntilBackOnMap(frame, LoopbackServer::kCountryMap, 3000));
  ASSERT_EQ(server.BattleReports.size(), 1u);
  EXPECT_EQ(server.BattleReports[0].outcome, 11);
  battle_steps::RunFrames(frame, 5);
  EXPECT_EQ(server.RoleLife, 160);
  EXPECT_EQ(qm_Role1->FQi, 160);
}

// The window loses the focus while the own attack is on its way: the
// battle goes on undrawn, the attack lands and its hit list reaches the
// server; with the focus back the battle is drawn again.
TEST_F(BattleOutcomeTest, TheBattleGoesOnWhileTheWindowIsInactive) {
  EnterBattle();
  const int32_t ownId = OwnMan()->Id;
  const auto ownHits = [&] {
    return std::count_if(server.BattleHits.begin(), server.BattleHits.end(),
                         [&](const auto& h) { return h.actorId == ownId; });
  };
  for (int turn = 0; turn < 10; ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_TRUE(battle_steps::WaitForOwnTurn(frame));
    const auto hits = ownHits();
    const battle_steps::TurnDone done = battle_steps::PlayAttackTurn(frame);
    ASSERT_NE(done.kind, 0);
    if (done.kind != 'a') continue;
    ASSERT_EQ(ownHits(), hits) << "the attack has not landed yet";
    // Full screen: a lost focus pauses the drawing.
    test_support::ScopedGlobal<uint8_t> fullScreen{FullScreenMode, 1};
    program->Input().InjectFocus(false);
    EXPECT_TRUE(battle_steps::RunFramesUntil(frame, [&] { return ownHits() > hits; }, 600))
        << "the attack lands while the window is inactive";
    EXPECT_FALSE(program->Form()->DeviceInitialized) << "nothing was drawn meanwhile";
    program->Input().InjectFocus(true);
    battle_steps::RunFrames(frame, 2);
    EXPECT_TRUE(program->Form()->DeviceInitialized);
    return;
  }
  FAIL() << "no attack reached a wolf";
}

// A battle on a flagged scene paces its drawn frames to at least 25 ms;
// another battle's frames take no more time than their work.
TEST_F(BattleOutcomeTest, TheFramesOfAFlaggedSceneBattleTakeAtLeast25Ms) {
  EnterBattle();
  for (const uint8_t flag : {0, 1}) {
    SCOPED_TRACE(int(flag));
    qm_Role1->SceneBattleFlag = flag;
    const uint64_t before = clock->Ms();
    program->RunTicks(1);
    const uint64_t spent = clock->Ms() - before;
    if (flag) {
      EXPECT_GE(spent, TForm1::kFlaggedBattleFrameMs);
    } else {
      EXPECT_LT(spent, TForm1::kFlaggedBattleFrameMs);
    }
  }
  qm_Role1->SceneBattleFlag = 0;
}

// The window taking the focus back in a battle places the fighters again
// over the next frames; without a pause they stay where they are.
TEST_F(BattleOutcomeTest, ABattleRegainingTheFocusPlacesItsFightersAgain) {
  EnterBattle();
  ASSERT_NE(QoFight, nullptr);
  program->RunTicks(10);
  ASSERT_EQ(QoFight->RepositionStep, 0);
  test_support::ScopedGlobal<uint8_t> fullScreen{FullScreenMode, 1};  // the pause of full screen
  program->Input().InjectFocus(false);
  program->RunTicks(1);
  EXPECT_EQ(QoFight->RepositionStep, 0);
  program->Input().InjectFocus(true);
  program->RunTicks(1);
  EXPECT_NE(QoFight->RepositionStep, 0);
  program->RunTicks(10);
  EXPECT_EQ(QoFight->RepositionStep, 0);
}

}  // namespace battle_outcome_program_test
}  // namespace shelltest
