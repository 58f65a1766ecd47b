// The real program, headless, against the loopback game server: in the game
// the server starts a small battle (the battle start and the roster of the
// own fighter against two wolves) and the client enters the battle state
// with the fighters recorded, and goes on running frames in it.
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class BattleProgramTest : public ProgramLoopbackTest {
 protected:
  // Logs in and waits until the own character stands on the town.
  Tqm_StageCtrl* EnterTown() {
    server.ServeLogin({});
    Tqm_StageCtrl* st = StartAtLogin();
    if (!st) return nullptr;
    program->Input().InjectMouseMove(400, 300);
    st->GatewayHost = GatewayAddress;
    st->GatewayPort = GatewayPortNumber;
    st->Login(LauncherAccount, LauncherPassword);
    const bool in = RunUntil([&] {
      return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
             qm_SceneCtrl->MapId == LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait;
    });
    return in ? st : nullptr;
  }
  // The battle runs with its roster recorded.
  static bool InBattle() {
    return QoFight && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2 && QoFight->Npcs[1].Present &&
           QoFight->Players[0].Present;
  }
  test_support::ScopedGlobal<TBattleHooks> hooksGuard{BattleHooks};
};

TEST_F(BattleProgramTest, TheServersBattleStartEntersTheBattleWithItsFighters) {
  ASSERT_NE(EnterTown(), nullptr);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil(InBattle));
  const TQo_Fight& f = *QoFight;
  EXPECT_EQ(qm_Qo->BattleNumber, LoopbackServer::kBattleNumber);
  EXPECT_EQ(qm_Qo->Started, 1);
  EXPECT_EQ(f.BattleMode, 1);
  EXPECT_EQ(f.BattleMap, LoopbackServer::kCountryMap);
  EXPECT_EQ(f.Players[0].CharId, OwnMan()->Id);
  EXPECT_EQ(f.Players[0].Camp, 1);
  EXPECT_EQ(f.Players[0].Life, 300);
  for (int slot : {0, 1}) {
    EXPECT_EQ(f.Npcs[slot].CharId, LoopbackServer::MonsterId(slot));
    EXPECT_EQ(f.Npcs[slot].KindId, LoopbackServer::kBattleMonsterKind);
    EXPECT_EQ(f.Npcs[slot].Camp, 2);
  }
  EXPECT_EQ(f.PlayerCount, 1);
  EXPECT_EQ(f.NpcCount, 2);
  EXPECT_EQ(f.SideCapacity, 3);
  EXPECT_EQ(f.IndexOfAllFighters(LoopbackServer::MonsterId(1)), 2);
  // The client goes on running frames in the battle.
  program->RunTicks(30);
  EXPECT_FALSE(program->Ended());
  EXPECT_TRUE(InBattle());
}

TEST_F(BattleProgramTest, TheCountrysWolfStartsTheBattleAfterItsChase) {
  ASSERT_NE(EnterTown(), nullptr);
  server.MoveOwnTo(LoopbackServer::kCountryMap, 400, 1464, 6);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == LoopbackServer::kCountryMap && !qm_SceneCtrl->SceneWait; }));
  // The wolf asks leave to chase and, having touched the own character,
  // lets it go.
  const uint16_t wolf[1] = {3};
  qm_MsgSender->SendHunterChase(wolf);
  qm_MsgSender->SendHunterGiveUp(wolf);
  ASSERT_TRUE(RunUntil(InBattle));
  EXPECT_EQ(server.BattlesStarted, 1);
  // Another monster giving up starts nothing more.
  const uint16_t other[1] = {4};
  qm_MsgSender->SendHunterGiveUp(other);
  program->RunTicks(20);
  server.Poll();
  EXPECT_EQ(server.BattlesStarted, 1);
}

}  // namespace
}  // namespace shelltest
