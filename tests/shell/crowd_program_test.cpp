// The real program, headless, enters the game against the loopback server,
// which shows its demo crowd: characters appear, enter, walk their routes
// and leave; in the end the characters' manager holds exactly the own
// character and those still in view.
#include <set>

#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class CrowdProgramTest : public ProgramLoopbackTest {
 protected:
  bool StartAndEnterGame() {
    Tqm_StageCtrl* st = StartAtLogin();
    if (!st || st->CurrentStage != Tqm_StageCtrl::kStageLogin) return false;
    st->GatewayHost = GatewayAddress;
    st->GatewayPort = GatewayPortNumber;
    st->Login(LauncherAccount, LauncherPassword);
    return RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_Role1 && qm_Role1->FMoney != 0; });
  }
  std::set<uint32_t> Held() const {
    std::set<uint32_t> ids;
    if (!ManManager) return ids;
    for (int32_t i = 0; i < ManManager->GetHighWater(); ++i)
      if (const Tqm_Man* m = ManManager->Items(i)) ids.insert(static_cast<uint32_t>(m->Id));
    return ids;
  }
  std::set<uint32_t> Expected() const {
    std::set<uint32_t> ids = server.Crowd->InView();
    ids.insert(10001);
    return ids;
  }
  uint64_t now = 0;
};

TEST_F(CrowdProgramTest, TheCrowdComesWalksAndLeavesAndTheManagerHoldsThoseInView) {
  server.ServeLogin({});
  server.CrowdClock = [this] { return now; };
  ASSERT_TRUE(StartAndEnterGame());
  ASSERT_NE(ManManager, nullptr);
  ASSERT_TRUE(server.Crowd.has_value());
  // The own character stands where the enter-game message put it.
  ASSERT_NE(ManManager->OwnMan, nullptr);
  EXPECT_EQ(ManManager->OwnMan->Id, 10001);
  EXPECT_EQ(ManManager->OwnMan->MapNo, loopback::kDemoMap);
  EXPECT_EQ(ManManager->OwnMan->X, loopback::kDemoX);
  // The first ones are there at once.
  ASSERT_TRUE(RunUntil([&] { return Held() == Expected(); }));
  EXPECT_EQ(ManManager->GetCount(), 25);
  const Tqm_Man* first = ManManager->FindMan(20001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name, "Lin1");
  EXPECT_EQ(first->MapNo, loopback::kDemoMap);

  // Time passes on the server: walks, arrivals, clothes and departures.
  bool sawWalk = false;
  std::set<uint32_t> seen;
  for (now = 250; now <= 14000; now += 250) {
    ASSERT_TRUE(RunUntil([&] { return server.PendingOutput() == 0 && Held() == Expected(); })) << now;
    for (uint32_t id : Held()) seen.insert(id);
    if (const Tqm_Man* walker = ManManager->FindMan(20002); walker && walker->Action == 1) sawWalk = true;
  }
  EXPECT_TRUE(sawWalk);
  // Everyone came at some time; seven left again.
  EXPECT_EQ(seen.size(), 37u);
  EXPECT_EQ(Held(), Expected());
  EXPECT_EQ(ManManager->GetCount(), 30);
  EXPECT_EQ(ManManager->FindMan(20008), nullptr);  // a walker that left
  ASSERT_NE(ManManager->FindMan(20026), nullptr);
  EXPECT_EQ(ManManager->FindMan(20026)->Worn[5].ItemId, 24064);
  EXPECT_EQ(ManManager->FindMan(20026)->Worn[0].ItemId, 0);  // the robe stays
  EXPECT_EQ(ManManager->FindMan(20013)->Bodyguard, 3);

  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  program.reset();
  server.DropClient();
}

}  // namespace
}  // namespace shelltest
