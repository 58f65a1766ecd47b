// The real program, headless, against the loopback game server: a mahjong
// table with three scripted players, started as the game-table lobby hands
// a started table to the mini-game hub. The own player at seat 1 starts the
// round with the dice button, reports a flower, pongs, passes, chis,
// discards and wins on a discard, looks at the result and leaves. Every
// request is checked byte for byte; the table in mid-hand and the result
// window are compared with their stored pictures.
#include <SDL.h>

#include <string>
#include <vector>

#include "features/minigames/zor_mj.h"
#include "graphics/dxsurface.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/minigames_view.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;
using Texts = std::vector<std::string>;

class MahjongProgramTest : public ProgramLoopbackTest {
 protected:
  // The mahjong requests (0x98, sub-codes 41..53) received after `from`.
  Texts MahjongRequests(size_t from) const {
    Texts out;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      const uint8_t sub = m.payload.empty() ? 0 : static_cast<uint8_t>(m.payload[0]);
      if (m.code == 0x98 && sub >= 41 && sub <= 53) out.push_back(test_support::Hex(std::string(1, '\x98') + m.payload));
    }
    return out;
  }
  // The table compared with its stored picture, the mouse at `mouse`.
  void ExpectPicture(const std::string& name, TPoint mouse = TPoint{5, 5}) {
    program->Input().InjectMouseMove(mouse.X, mouse.Y);
    Step(3);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{262, 0, 800, 500}),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  // The own hand tile of a code (its first place), clicked.
  void ClickTile(int code) {
    ASSERT_TRUE(RunUntil([] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->OwnTurn(); }, 300));
    const auto& hand = MiniGamesView().Mahjong()->Hand();
    const auto at = std::find(hand.begin(), hand.end(), TZOR_Mj::TileText(code));
    ASSERT_NE(at, hand.end()) << code;
    const int i = static_cast<int>(at - hand.begin());
    Click(TPoint{384 + 21 * i + MiniGamesView().Mahjong()->HandShift() + 10, 420});
  }
  void ClickButton(int slot) { Click(TPoint{400 + 50 * slot + 25, 465}); }
};

TEST_F(MahjongProgramTest, AScriptedRoundIsPlayedToTheWinAndLeft) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const size_t mark = server.Received.size();
  const int32_t own = static_cast<int32_t>(OwnManOrRoleId());

  // The lobby's start of a full table of kind 3: the seats, the table and
  // its time, then mini game 38.
  qm_SceneCtrl->GameTablePlayers = {own, static_cast<int32_t>(LoopbackServer::kMahjongSouth),
                                    static_cast<int32_t>(LoopbackServer::kMahjongWest),
                                    static_cast<int32_t>(LoopbackServer::kMahjongNorth)};
  qm_SceneCtrl->GameTableNo = LoopbackServer::kMahjongTable;
  qm_SceneCtrl->GameTableMinutes = 20;
  qm_SceneCtrl->StartMiniGame(38);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->Phase == 1; }, 50));
  EXPECT_EQ(MiniGamesView().Mahjong()->OwnSeat, 1);

  // The dice button starts the round at once; the dealt flower is reported
  // once the table is in play and replaced.
  Click(TPoint{530, 274});
  ASSERT_TRUE(RunUntil(
      [] {
        return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->Phase == 0 &&
               MiniGamesView().Mahjong()->ExposedLists[0] == Texts{"41"};
      },
      300));
  EXPECT_EQ(MiniGamesView().Mahjong()->Players[1].Name, "South");
  EXPECT_EQ(MiniGamesView().Mahjong()->Hand().size(), 14u);

  ClickTile(19);
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->ButtonEnabled[TZOR_Mj::kPongSlot]; },
      300));
  ClickButton(TZOR_Mj::kPongSlot);
  ASSERT_TRUE(RunUntil(
      [] {
        return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->MeldCount == 1 &&
               MiniGamesView().Mahjong()->OwnTurn();
      },
      300));
  ClickTile(11);
  // Seats 2 and 3 discard what the hand cannot claim (the client passes);
  // seat 4's 24 runs with the own 22 and 23.
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->ButtonEnabled[TZOR_Mj::kChiSlot]; },
      300));
  ClickButton(TZOR_Mj::kChiSlot);
  ASSERT_TRUE(
      RunUntil([] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->MeldCount == 2; }, 300));
  ClickTile(28);
  ASSERT_TRUE(
      RunUntil([] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->RiverCount() >= 5; }, 300));
  Step(2);
  EXPECT_EQ(MiniGamesView().Mahjong()->ExposedLists[0], (Texts{"41", "07", "07", "07", "22", "24", "23"}));
  ExpectPicture("mahjong_mid_hand");

  // Seat 2's 35 completes the hand: the win is offered and declared.
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->WinReady; }, 300));
  EXPECT_EQ(MiniGamesView().Mahjong()->FanCodes, (Texts{"00", "04"}));
  ClickButton(TZOR_Mj::kWinSlot);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().Mahjong() && MiniGamesView().Mahjong()->Phase == 2; }, 300));
  Step(5);
  EXPECT_EQ(MiniGamesView().Mahjong()->FanCodes, (Texts{"00", "04", "03"}));
  EXPECT_EQ(MiniGamesView().Mahjong()->Players[0].RoundScore, 3000);
  ExpectPicture("mahjong_result", TPoint{530, 340});  // the own portrait's panel with the round's points

  // Leaving from the result window closes the table.
  Click(TPoint{600, 345});
  ASSERT_TRUE(RunUntil([] { return !MiniGamesView().Mahjong() && qm_SceneCtrl->SceneKind != 3; }, 300));

  EXPECT_EQ(MahjongRequests(mark), (Texts{
                                       "98 29 03 04",
                                       "98 2B 03 04 01 29",
                                       "98 31 03 04 13",
                                       "98 2F 03 04 07",
                                       "98 31 03 04 0B",
                                       "98 34 03 04 01",
                                       "98 34 03 04 01",
                                       "98 32 03 04 18 16 17",
                                       "98 31 03 04 1C",
                                       "98 2C 03 04 02 07 01 02 03 1F 1F 23 23 00 00 04",
                                       "98 33 03 04 01 02",
                                   }));
}

}  // namespace
}  // namespace shelltest
