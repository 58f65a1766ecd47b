// The real program, headless, on the loopback server's demo sea: the own
// character boards its ship on map 9805, the two scripted ships sail their
// round and fight until one sinks, and a click at sea steers the own ship.
#include "features/sea/drel_boatmanager.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "support/views/sea_view.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace sea_program_test {

using Server = loopback::LoopbackServer;

class SeaProgramTest : public ProgramLoopbackTest {};

TEST_F(SeaProgramTest, ScriptedShipsSailAndFightAndAClickSteersTheOwnShip) {
  ASSERT_TRUE(EnterQuietGame());
  server.SeaStepMs = 100;
  server.StartDemoSea();
  ASSERT_TRUE(RunUntil([] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == Server::kSeaMap && !qm_SceneCtrl->SceneWait &&
           SeaView().BoatManager() && SeaView().BoatManager()->OwnShip &&
           SeaView().BoatManager()->BoatById(Server::kSeaShipB);
  }));
  TDrel_BoatManager& boats = *SeaView().BoatManager();
  EXPECT_EQ(boats.OwnShipId, static_cast<uint32_t>(Server::LoginReply{}.loginId));
  EXPECT_EQ(boats.NpcCount, 1);
  TDrel_Boat* a = boats.BoatById(Server::kSeaShipA);
  TDrel_Boat* b = boats.BoatById(Server::kSeaShipB);
  ASSERT_NE(a, nullptr);
  const int32_t ax = a->X, ay = a->Y;
  // The ships sail: the first one leaves its corner.
  ASSERT_TRUE(RunUntil([&] { return a->X != ax || a->Y != ay; }, 300));
  // They fight: shells fly and explode until the second ship sinks.
  bool shellSeen = false, fireSeen = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        shellSeen = shellSeen || boats.ShotCount > 0;
        fireSeen = fireSeen || boats.FireCount > 0;
        return b->State == 3;
      },
      1500));
  EXPECT_TRUE(shellSeen);
  EXPECT_TRUE(fireSeen);
  EXPECT_EQ(server.SeaHits, 4);
  EXPECT_EQ(b->Figure, 41094u);
  // A click on open water asks for a course; the answer sets the own ship
  // sailing toward the point.
  Click(TPoint{650, 200});
  ASSERT_TRUE(RunUntil([&] { return server.SeaCourses >= 1; }, 200));
  ASSERT_TRUE(RunUntil([&] { return boats.OwnShip && (boats.OwnShip->VelX != 0 || boats.OwnShip->VelY != 0); }, 200));
  const int32_t ox = boats.OwnShip->X;
  ASSERT_TRUE(RunUntil([&] { return boats.OwnShip->X != ox; }, 200));
  // The own character rides along.
  EXPECT_EQ(OwnMan()->X, boats.OwnShip->X);
}

}  // namespace sea_program_test
}  // namespace shelltest
