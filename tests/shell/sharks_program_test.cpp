// The real program, headless, against the loopback game server: the pet
// shark's care window opened by its NPC service, a training in the pool,
// the race lobby opened by the race service, the host's table joined, the
// room, the own ready and the race to its results board, after which the
// race ends itself and the hub frees it. Every shark request is checked
// byte for byte; the room is compared with its stored picture (the race
// itself scatters its obstacles at random). While the lobby shows, only
// the system menu's side button opens its window.
#include <array>
#include <string>
#include <vector>

#include "features/items/qm_infoform.h"
#include "features/items/qm_itemform.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/minigames/pya_sharkrace.h"
#include "features/minigames/pya_sharkroom.h"
#include "features/minigames/pya_trainshark.h"
#include "features/npcservices/npc_service.h"
#include "features/skills/qm_wugonform.h"
#include "graphics/dxsurface.h"
#include "loopback/loopback_server.h"
#include "platform/random.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/items_view.h"
#include "support/views/minigames_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_sysform.h"

namespace shelltest {
namespace sharks_program_test {

using Texts = std::vector<std::string>;

class SharksProgramTest : public ProgramLoopbackTest {
 protected:
  Texts Requests() {
    Texts out;
    for (const std::string& r : server.SharkRequests) out.push_back(test_support::Hex(r));
    server.SharkRequests.clear();
    return out;
  }
  void ExpectPicture(const TRect& area, const std::string& name) {
    program->Input().InjectMouseMove(790, 590);
    Step(2);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, area),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  // Frames a second apart until `done`, at most `limit` of them.
  template <class Done>
  bool SecondsUntil(Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      clock->Advance(1000);
      Step();
    }
    return done();
  }
};

TEST_F(SharksProgramTest, CareTrainingLobbyRoomAndRaceToTheResultsBoard) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const uint8_t kind = qm_SceneCtrl->SceneKind;
  // Without a shark the keeper refuses.
  NpcService(147, nullptr);
  Step(2);
  EXPECT_EQ(MiniGamesView().SharkCare(), nullptr);
  server.GiveShark();
  ASSERT_TRUE(RunUntil([] { return MiniGamesModule::Get().SharkSatiety() == 50; }, 50));

  // The care window and a training.
  NpcService(147, nullptr);
  ASSERT_NE(MiniGamesView().SharkCare(), nullptr);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().SharkCare()->Visible; }, 10));
  EXPECT_EQ(MiniGamesView().SharkCare()->Values[0], "40");
  // The window's buttons are pressed as their clicks do (the sample
  // pictures have no button pictures for the pointer to find).
  MiniGamesView().SharkCare()->TrainClick();
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().TrainingPool() != nullptr; }, 20));
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, 57);
  ASSERT_TRUE(SecondsUntil([] { return MiniGamesView().TrainingPool()->Over; }, 60));
  // The pool stays three seconds after the time is up, then the hub frees it.
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().TrainingPool() == nullptr; }, 400));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
  EXPECT_EQ(Requests(), (Texts{"9F 09", "9F 0B 00"}));

  // The race lobby with the host's table; the own join.
  NpcService(148, nullptr);
  ASSERT_NE(MiniGamesView().SharkLobby(), nullptr);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().SharkLobby()->TableCount == 1; }, 50));
  TPya_SharkRaceMenu* lobby = MiniGamesView().SharkLobby();
  EXPECT_EQ(lobby->Cells[1][2].Text, "玄穹币1000");
  EXPECT_EQ(lobby->Cells[1][3].Text, "1/3");
  const TPya_StrList& cell = lobby->Cells[1][1];
  Click(TPoint{lobby->Left + cell.Left + 4, lobby->Top + cell.Top + 6});
  ASSERT_TRUE(lobby->JoinEnabled);
  lobby->JoinClick();
  ASSERT_TRUE(RunUntil([lobby] { return lobby->Room && lobby->Room->Visible; }, 50));
  TPya_SmallMenu* room = lobby->Room;
  EXPECT_EQ(room->Rows[1][2].Text, "0胜2负");
  ExpectPicture(TRect{0, 0, 800, 600}, "shark_room");

  // Ready: the host starts the race.
  room->MainClick();
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().SharkRace() != nullptr; }, 50));
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, 59);
  TPya_SharkRace* race = MiniGamesView().SharkRace();
  ASSERT_TRUE(RunUntil([race] { return race->State == 3; }, 50));
  ASSERT_EQ(race->Runners.size(), 2u);
  EXPECT_EQ(race->OwnRunner, 1);
  EXPECT_EQ(race->Rank, 2);
  Step(30);
  server.FinishSharkRace();
  ASSERT_TRUE(RunUntil([race] { return race->State == 4; }, 50));
  ASSERT_GE(race->ResultLines.size(), 2u);
  EXPECT_EQ(race->ResultLines[0], "第一名  Fin" + std::string(14, ' ') + "  5胜1负");
  EXPECT_EQ(race->ResultLines[1], "第二名  Blue" + std::string(13, ' ') + "  0胜3负");
  EXPECT_EQ(Requests(), (Texts{"9F 13", "9F 19 01 00", "9F 17 01 00 01"}));

  // The board stays a few seconds; then the race ends and is freed.
  ASSERT_TRUE(SecondsUntil([] { return MiniGamesView().SharkRace() == nullptr; }, 12));
  Step(5);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
}

// While the race lobby shows, the side buttons of the martial skills, the
// attributes, the inventory and the command panel do nothing; the system
// menu's still opens. Once the lobby is gone each opens its window again.
TEST_F(SharksProgramTest, WhileTheRaceLobbyShowsOnlyTheSystemMenusSideButtonOpens) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  server.GiveShark();
  ASSERT_TRUE(RunUntil([] { return MiniGamesModule::Get().SharkSatiety() == 50; }, 50));
  NpcService(148, nullptr);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().SharkLobby() &&
                                   MiniGamesView().SharkLobby()->Visible; }, 50));
  TPya_SharkRaceMenu* lobby = MiniGamesView().SharkLobby();
  // The windows of side buttons 0..4.
  const std::array<Tqm_GrBasic*, 5> windows{SkillsView().WugonForm(), ItemsView().AttributeSheet(),
                                            ItemsView().Inventory(), qm_CommandForm, qm_SysForm};
  for (const Tqm_GrBasic* w : windows) ASSERT_NE(w, nullptr);
  for (const bool lobbyShown : {true, false}) {
    if (!lobbyShown) {
      lobby->Close();
      Step(2);
      ASSERT_FALSE(lobby->Visible);
    }
    for (int button = 0; button < 5; ++button) {
      SCOPED_TRACE(::testing::Message() << (lobbyShown ? "lobby shown" : "lobby gone") << ", side button " << button);
      for (Tqm_GrBasic* w : windows) w->SetVisible(false);
      Step();
      Click(TPoint{778, button == 4 ? 276 : 30 + 61 * button});
      const bool opens = !lobbyShown || button == 4;
      for (int w = 0; w < 5; ++w)
        EXPECT_EQ(windows[static_cast<size_t>(w)]->Visible, opens && w == button) << "window " << w;
    }
  }
}

}  // namespace sharks_program_test
}  // namespace shelltest
