// The real program, headless, against the loopback game server: the server
// hands this client the computer fighters of the demo battle, and the two
// wolves, driven by the client's automatic fighting, walk up to the own
// fighter and attack it until the battle is over.
#include <algorithm>
#include <set>

#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "world/qm_manmanager.h"

namespace auto_fight_program_test {
namespace {

using loopback::LoopbackServer;

class AutoFightProgramTest : public shelltest::ProgramLoopbackTest {
 protected:
  // The battle codes the server received from this client, in order.
  std::vector<uint8_t> BattleCodes() const {
    std::vector<uint8_t> codes;
    for (const auto& m : server.Received)
      if (m.code == 0xD4 || m.code == 0xD7 || m.code == 0xD8) codes.push_back(m.code);
    return codes;
  }
  test_support::ScopedGlobal<TBattleHooks> hooksGuard{BattleHooks};
};

TEST_F(AutoFightProgramTest, TheWolvesApproachAndAttackUntilTheBattleEnds) {
  server.DemoBlows = false;  // only the wolves fight
  server.RoleLife = 60;      // the own fighter falls to the third bite
  ASSERT_NE(EnterTown(), nullptr);
  server.StartDemoBattle();
  ASSERT_TRUE(RunUntil([] { return QoFight && qm_Qo->FieldPending == 0 && QoFight->Players[0].Placed; }));
  ASSERT_EQ(QoFight->DrivesNpcs, 1);
  const int32_t ownId = OwnMan()->Id;
  const int32_t startDistance =
      TQo_Fight::CellDistance(QoFight->Players[0].Row, QoFight->Players[0].Col, QoFight->Npcs[0].Row,
                              QoFight->Npcs[0].Col);
  // A wolf's hit list names the own fighter: the wolves walked up and struck.
  const auto ownHit = [&] {
    return std::any_of(server.BattleHits.begin(), server.BattleHits.end(), [&](const auto& h) {
      return h.actorId != ownId && std::find(h.targets.begin(), h.targets.end(), ownId) != h.targets.end();
    });
  };
  const auto state = [&] {
    std::string s;
    for (uint8_t c : BattleCodes()) s += std::to_string(c) + " ";
    if (!QoFight) return s + "no battle";
    const TQo_Fight& f = *QoFight;
    s += "own " + std::to_string(f.Players[0].Row) + "," + std::to_string(f.Players[0].Col) + " life " +
         std::to_string(f.Players[0].Life) + ";";
    for (int i = 0; i < 2; ++i) {
      const Human& w = f.Npcs[i];
      s += " wolf " + std::to_string(w.Row) + "," + std::to_string(w.Col) + " lead " + std::to_string(w.LeadValue) +
           " ready " + std::to_string(w.ActionReady) + " kind " + std::to_string(w.ActionKind) + " sight " +
           std::to_string(w.Behaviour.SightRange) + " reach " + std::to_string(w.Behaviour.Reach) + " target " +
           std::to_string(w.TargetSlot) + " fx " + std::to_string(w.EffectKind) + " wait " + std::to_string(w.Wait) +
           " level " + std::to_string(w.ActionLevel) + " effect " +
           std::to_string(w.EffectId);
    }
    return s;
  };
  ASSERT_TRUE(RunUntil(ownHit, 6000)) << state();
  const std::vector<uint8_t> codes = BattleCodes();
  const auto first = [&](uint8_t code) { return std::find(codes.begin(), codes.end(), code) - codes.begin(); };
  ASSERT_LT(first(0xD4), static_cast<long>(codes.size()));
  EXPECT_LT(first(0xD4), first(0xD7));  // walked before acting
  EXPECT_LT(first(0xD7), first(0xD8));  // the action's hit list after the action
  std::set<int32_t> actors;
  for (const auto& a : server.BattleActions) actors.insert(a.fighterId);
  EXPECT_TRUE(actors.count(LoopbackServer::MonsterId(0)) || actors.count(LoopbackServer::MonsterId(1)));
  EXPECT_EQ(actors.count(ownId), 0u);
  EXPECT_GT(startDistance, 1);
  // The wolves go on until the own fighter has fallen and the battle ends.
  ASSERT_TRUE(RunUntil([] { return !QoFight && qm_SceneCtrl->SceneKind != 2; }, 12000))
      << state() << " result " << (QoFight ? QoFight->ResultCode : -1) << " fallen "
      << (QoFight ? QoFight->Players[0].Fallen : -1) << " reports " << server.BattleReports.size() << " hits "
      << server.BattleHits.size();
  EXPECT_FALSE(server.BattleRunning);
  EXPECT_FALSE(program->Ended());
}

}  // namespace
}  // namespace auto_fight_program_test
