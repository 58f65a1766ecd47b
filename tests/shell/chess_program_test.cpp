// The real program, headless, against the loopback game server: a chess
// game at a game table where the rival moves first. The own player (second,
// its pieces at the bottom) answers the rival's opening with a dragged horse
// move, sees the rival's capture, check and draw offer, refuses the draw,
// and after the rival's resignation answers no to another game, which
// leaves the table. Every chess and table request is checked byte for byte.
#include <SDL.h>

#include <string>
#include <vector>

#include "features/minigames/pelk_chessman.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;
using Texts = std::vector<std::string>;

class ChessProgramTest : public ProgramLoopbackTest {
 protected:
  // The chess and table-leave requests (0x98 0x3C..0x42, 0xBE, 0x16)
  // received after `from`.
  Texts ChessRequests(size_t from) const {
    Texts out;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      const uint8_t sub = m.payload.empty() ? 0 : static_cast<uint8_t>(m.payload[0]);
      if (m.code == 0x98 && ((sub >= 0x3C && sub <= 0x42) || sub == 0xBE || sub == 0x16))
        out.push_back(test_support::Hex(std::string(1, '\x98') + m.payload));
    }
    return out;
  }
  // Presses on the piece picture of one local point and lets go on another.
  void Drag(uint8_t from, uint8_t to) {
    const int32_t fx = TPelk_ChessMan::PointX(from) + 20, fy = TPelk_ChessMan::PointY(from) + 20;
    const int32_t tx = TPelk_ChessMan::PointX(to) + 20, ty = TPelk_ChessMan::PointY(to) + 20;
    program->Input().InjectMouseMove(fx, fy);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, fx, fy);
    Step();
    program->Input().InjectMouseMove(tx, ty);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, tx, ty);
    Step();
  }
};

TEST_F(ChessProgramTest, TheSecondMoverMovesRefusesTheDrawAndLeavesAfterTheGame) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const uint8_t sceneBefore = qm_SceneCtrl->SceneKind;
  const size_t mark = server.Received.size();
  const int32_t own = static_cast<int32_t>(OwnManOrRoleId());

  // The lobby's start of a full chess table: the rival in the first seat.
  qm_SceneCtrl->GameTablePlayers = {static_cast<int32_t>(LoopbackServer::kChessRival), own};
  qm_SceneCtrl->GameTableNo = LoopbackServer::kChessTable;
  qm_SceneCtrl->GameTableMinutes = 10;
  qm_SceneCtrl->StartMiniGame(37);
  ASSERT_NE(MiniGamesView().Chess(), nullptr);
  EXPECT_EQ(MiniGamesView().Chess()->OwnFirst, 0);
  EXPECT_EQ(MiniGamesView().Chess()->Turn, 0);

  // The new game, the rival's cannon from 71 to 68 (local 20 to 23) and the
  // clocks: the own turn, the own king at the bottom.
  server.StartChessGame();
  ASSERT_TRUE(RunUntil(
      [] {
        return MiniGamesView().Chess() && MiniGamesView().Chess()->Turn == 1 &&
               MiniGamesView().Chess()->OpponentMoves == 1;
      },
      300));
  TPelk_ChessMan* chess = MiniGamesView().Chess();
  // The board shows under an empty point, and a piece of each side stands
  // on its own: the own (second mover's) soldier and the rival's differ.
  Step();
  const auto area = [this](uint8_t point) {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < 47; ++y)
      for (int32_t x = 0; x < 43; ++x)
        pixels.push_back(
            program->Display().LastPixel(TPelk_ChessMan::PointX(point) + x, TPelk_ChessMan::PointY(point) + y));
    return pixels;
  };
  const std::vector<uint16_t> emptyPoint = area(41), ownSoldier = area(59), rivalSoldier = area(32);
  EXPECT_NE(emptyPoint[23 * 43 + 21], 0);
  EXPECT_NE(ownSoldier, emptyPoint);
  EXPECT_NE(rivalSoldier, emptyPoint);
  EXPECT_NE(ownSoldier, rivalSoldier);
  EXPECT_EQ(chess->Pieces[11].Point, 23);
  EXPECT_EQ(chess->Cells[20].Side, 0);
  EXPECT_EQ(chess->Cells[23].Side, 1);
  EXPECT_EQ(chess->Pieces[17].Point, 86);
  EXPECT_EQ(chess->OwnChips, 300u);
  EXPECT_EQ(chess->OpponentChips, 500u);
  EXPECT_EQ(chess->StoppedClockText, "9分55秒");

  // The own horse (piece 24) from 89 to 72 goes out as 2 to 19.
  Drag(89, 72);
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().Chess() && MiniGamesView().Chess()->DrawRequest == 1; },
      300));
  EXPECT_EQ(chess->Pieces[24].Point, 72);
  // The rival's cannon took the own central soldier: 68 to 32 is local 23 to 59.
  EXPECT_EQ(chess->Pieces[11].Point, 59);
  EXPECT_EQ(chess->Pieces[30].Captured, 1);
  EXPECT_EQ(chess->Pieces[30].X, -100);
  EXPECT_EQ(chess->Cells[59].Side, 1);
  EXPECT_EQ(chess->Check, 1);
  EXPECT_EQ(chess->OwnMoves, 1);
  EXPECT_EQ(chess->Turn, 1);

  // "No" to the draw; the rival resigns and the server asks about another game.
  Click(TPoint{587, 310});
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().Chess() && MiniGamesView().Chess()->ContinueQuestion == 1; },
      300));
  EXPECT_EQ(chess->DrawRequest, 0);
  EXPECT_EQ(chess->Over, 1);
  EXPECT_EQ(chess->EndBanners[6], 1);

  // "No" to another game leaves the table and the mini game.
  Click(TPoint{587, 310});
  ASSERT_TRUE(RunUntil([] { return !MiniGamesView().Chess() && qm_SceneCtrl->SceneKind != 3; }, 300));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, sceneBefore);
  EXPECT_TRUE(RunUntil([&] { return ChessRequests(mark).size() >= 5; }, 100));
  EXPECT_EQ(ChessRequests(mark), (Texts{
                                     "98 3C 09 18 02 13 00",
                                     "98 3E 09 02",
                                     "98 41 09 02",
                                     "98 BE 09 03",
                                     "98 16 05 00",
                                 }));
}

}  // namespace
}  // namespace shelltest
