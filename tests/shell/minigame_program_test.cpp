// The real program, headless, against the loopback server: the region
// event's mini game. 169/100 puts the event into its game mode, 169/180
// starts the game its values pick; a won drinking contest reports the
// event's values and the end of the game.
#include <gtest/gtest.h>

#include <string>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "features/minigames/bird.h"
#include "features/minigames/drel_paper.h"
#include "features/minigames/mib_drinkwine.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"

namespace shelltest {
namespace {

class MiniGameProgramTest : public ProgramLoopbackTest {
 protected:
  static std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }
  std::string ReceivedSince(size_t from, int code) const {
    std::string out;
    for (size_t i = from; i < server.Received.size(); ++i)
      if (server.Received[i].code == code) {
        if (!out.empty()) out += '|';
        out += test_support::Hex(JoinText({std::string(1, static_cast<char>(code)), server.Received[i].payload}));
      }
    return out;
  }
};

TEST_F(MiniGameProgramTest, TheEventsDrinkingContestWonReportsTheEventValues) {
  ASSERT_TRUE(EnterQuietGame());
  // The region event's game mode, then its game: (2 + 3) mod 4 = 1 is 62.
  server.SendShort(0xA9, B({100, 1, 1, 3, 0, 0}));
  server.SendShort(0xA9, B({180}) + PackWord(0x0107) + PackWord(2) + PackWord(3));
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().DrinkingContest() != nullptr; }, 300));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 3);
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, 62);
  EXPECT_EQ(qm_ControlForm->HuntKind, 3);
  // The challenge, then one long pour and a drink that fills the gauge; the
  // opponent is kept from finishing first.
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().DrinkingContest()->State == 1; }, 300));
  MiniGamesView().DrinkingContest()->PlayerGauge = 10;
  MiniGamesView().DrinkingContest()->OpponentTarget = -1000;
  const size_t from = server.Received.size();
  program->Input().InjectMouseMove(500, 300);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, 500, 300);
  Step(40);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, 500, 300);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().DrinkingContest() == nullptr; }, 600));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedSince(from, 0x24).empty(); }, 100));
  EXPECT_EQ(ReceivedSince(from, 0x31), "31 7C 07 01 02 00 03 00 00");
  EXPECT_EQ(ReceivedSince(from, 0x24), "24 05 01");
  EXPECT_NE(qm_SceneCtrl->SceneKind, 3);
  EXPECT_FALSE(program->Ended());
}

TEST_F(MiniGameProgramTest, TheEventsBirdGrabbingWonReportsTheEventValues) {
  ASSERT_TRUE(EnterQuietGame());
  // (1 + 2) mod 4 = 3 is 64: bird grabbing with 15 birds.
  server.SendShort(0xA9, B({100, 1, 1, 3, 0, 0}));
  server.SendShort(0xA9, B({180}) + PackWord(0x0203) + PackWord(1) + PackWord(2));
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().BirdGame() != nullptr; }, 300));
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, 64);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().BirdGame()->Countdown <= 60; }, 400));
  const size_t from = server.Received.size();
  // Every bird in turn: held still, pressed on, carried to the open basket
  // and let go there.
  for (size_t i = 0; i < 15 && MiniGamesView().BirdGame(); ++i) {
    BirdRec& b = MiniGamesView().BirdsToSteer()[i];
    b.X = b.StartX = 300;
    b.Y = b.StartY = 200;
    b.Dx = b.Dy = 0;
    b.TargetX = b.TargetY = 2000;
    const int32_t x = 300 + 20 + 74, y = 200 + 25 + 4;
    program->Input().InjectMouseMove(x, y);
    Step(1);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
    Step(2);
    ASSERT_EQ(b.Held, 1) << i;
    const TRect r = TBird::BasketRect(MiniGamesView().BirdGame()->OpenBasket);
    const int32_t bx = (r.Left + r.Right) / 2 + 74, by = (r.Top + r.Bottom) / 2 + 4;
    program->Input().InjectMouseMove(bx, by);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, bx, by);
    Step(2);
    ASSERT_EQ(b.InBasket, 1) << i;
  }
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().BirdGame() == nullptr; }, 600));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedSince(from, 0x24).empty(); }, 100));
  EXPECT_EQ(ReceivedSince(from, 0x31), "31 7C 03 02 01 00 02 00 00");
  EXPECT_EQ(ReceivedSince(from, 0x24), "24 05 01");
  EXPECT_NE(qm_SceneCtrl->SceneKind, 3);
}

TEST_F(MiniGameProgramTest, TheEventsAssassinRunShowsItsSceneAndRoadOnceStarted) {
  ASSERT_TRUE(EnterQuietGame());
  // (1 + 3) mod 4 = 0 is 61: the assassin run.
  server.SendShort(0xA9, B({100, 1, 1, 3, 0, 0}));
  server.SendShort(0xA9, B({180}) + PackWord(9) + PackWord(1) + PackWord(3));
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().AssassinRun() != nullptr; }, 300));
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, 61);
  // A press away from the runner leaves the instructions: the scene above
  // and the road under the runner show.
  program->Input().InjectMouseMove(700, 120);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, 700, 120);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, 700, 120);
  Step(3);
  EXPECT_NE(program->Display().LastPixel(600, 120), 0);
  EXPECT_NE(program->Display().LastPixel(600, 320), 0);
}

TEST_F(MiniGameProgramTest, TheServerEndsARunningGame) {
  ASSERT_TRUE(EnterQuietGame());
  // Without a game the server's end changes nothing.
  const uint8_t kind = qm_SceneCtrl->SceneKind;
  server.SendShort(0xB5, B({16, 1}));
  Step(5);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
  // (2 + 0) mod 4 = 2 is 63: paper cutting, ended by the server as won.
  server.SendShort(0xA9, B({100, 1, 1, 3, 0, 0}));
  server.SendShort(0xA9, B({180}) + PackWord(5) + PackWord(2) + PackWord(0));
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().PaperCutting() != nullptr; }, 300));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 3);
  const size_t from = server.Received.size();
  server.SendShort(0xB5, B({16, 1}));
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().PaperCutting() == nullptr; }, 300));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
  ASSERT_TRUE(RunUntil([&] { return !ReceivedSince(from, 0x24).empty(); }, 100));
  EXPECT_EQ(ReceivedSince(from, 0x24), "24 05 01");
  bool noted = false;
  for (const auto& n : qm_NoteForm->Notices) noted |= n.text == "成功";
  EXPECT_TRUE(noted);
  EXPECT_FALSE(program->Ended());
}

// 184/62 belongs to the mahjong table: while another game runs (no table)
// none of its commands ends that game or sends anything.
TEST_F(MiniGameProgramTest, TheTablesEndCommandLeavesAnotherGameRunning) {
  ASSERT_TRUE(EnterQuietGame());
  server.SendShort(0xA9, B({100, 1, 1, 3, 0, 0}));
  server.SendShort(0xA9, B({180}) + PackWord(5) + PackWord(2) + PackWord(0));
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().PaperCutting() != nullptr; }, 300));
  MiniGamesView().SetGameResult(7);
  const size_t from = server.Received.size();
  for (int command : {1, 2, 3}) {
    SCOPED_TRACE(command);
    server.SendShort(0xB8, B({62, command}));
    Step(5);
    EXPECT_NE(MiniGamesView().PaperCutting(), nullptr);
    EXPECT_EQ(qm_SceneCtrl->SceneKind, 3);
  }
  EXPECT_EQ(MiniGamesView().GameResult(), 7);
  EXPECT_EQ(ReceivedSince(from, 0x24), "");
  EXPECT_EQ(ReceivedSince(from, 0x98), "");
  EXPECT_FALSE(program->Ended());
}

}  // namespace
}  // namespace shelltest
