// The real program, headless, against the loopback server: the region
// event's mini game. 169/100 puts the event into its game mode, 169/180
// starts the game its values pick; a won drinking contest reports the
// event's values and the end of the game.
#include <gtest/gtest.h>

#include <string>

#include "base/qm_bytes.h"
#include "features/minigames/mib_drinkwine.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "ui/qm_controlform.h"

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
      if (server.Received[i].code == code)
        out += (out.empty() ? "" : "|") +
               test_support::Hex(std::string(1, static_cast<char>(code)) + server.Received[i].payload);
    return out;
  }
};

TEST_F(MiniGameProgramTest, TheEventsDrinkingContestWonReportsTheEventValues) {
  ASSERT_TRUE(EnterQuietGame());
  // The region event's game mode, then its game: (2 + 3) mod 4 = 1 is 62.
  server.SendShort(0xA9, B({100, 1, 1, 3, 0, 0}));
  server.SendShort(0xA9, B({180}) + PackWord(0x0107) + PackWord(2) + PackWord(3));
  ASSERT_TRUE(RunUntil([] { return MibDrinkWine != nullptr; }, 300));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 3);
  EXPECT_EQ(qm_SceneCtrl->MiniGameKind, 62);
  EXPECT_EQ(qm_ControlForm->HuntKind, 3);
  // The challenge, then one long pour and a drink that fills the gauge; the
  // opponent is kept from finishing first.
  ASSERT_TRUE(RunUntil([] { return MibDrinkWine->State == 1; }, 300));
  MibDrinkWine->PlayerGauge = 10;
  MibDrinkWine->OpponentTarget = -1000;
  const size_t from = server.Received.size();
  program->Input().InjectMouseMove(500, 300);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, 500, 300);
  Step(40);
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, 500, 300);
  ASSERT_TRUE(RunUntil([] { return MibDrinkWine == nullptr; }, 600));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedSince(from, 0x24).empty(); }, 100));
  EXPECT_EQ(ReceivedSince(from, 0x31), "31 7C 07 01 02 00 03 00 00");
  EXPECT_EQ(ReceivedSince(from, 0x24), "24 05 01");
  EXPECT_NE(qm_SceneCtrl->SceneKind, 3);
  EXPECT_FALSE(program->Ended());
}

}  // namespace
}  // namespace shelltest
