// The chess board's movement rules for every piece kind, run in both
// orientations (the local player moving first with pieces 1..16, or second
// with pieces 17..32, its own pieces always at the bottom), the capture a
// legal move makes, the check test after a drag with its message, and the
// refused drops.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "features/minigames/pelk_chessman.h"
#include "graphics/kits/b_sgame.h"
#include "support/hex.h"

#include "minigame_fixture.h"
#include "support/views/minigames_view.h"

namespace chess_rules_test {
namespace {

using test_support::Hex;

constexpr int32_t kOwnId = 21, kRivalId = 22;

// A piece by its place in a half (1 king, 2..3 advisors, 4..5 elephants,
// 6..7 chariots, 8..9 horses, 10..11 cannons, 12..16 soldiers) and side.
struct Placed {
  bool own;
  int index;
  uint8_t point;
};

struct RuleCase {
  const char* what;
  std::vector<Placed> board;
  int index;  // the own piece that moves
  uint8_t from, to;
  bool legal;
  int takenIndex = 0;  // the rival piece a legal move takes (0 none)
};

class ChessRulesTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(100000);
    globals.Free(SGameMsgForm);
    role.FCharacterId = kOwnId;
    scene.GameTableNo = 7;
  }
  void TearDown() override {
    EndIfRunning();
    MiniGamesView().CloseChess();
    globals.Restore();
  }
  // A chess game for the given first mover, its board cleared.
  TPelk_ChessMan& Game(bool ownFirst) {
    MiniGamesView().CloseChess();
    return MiniGamesView().PlaceChess(std::make_unique<TPelk_ChessMan>(
        ownFirst ? std::vector<int32_t>{kOwnId, kRivalId} : std::vector<int32_t>{kRivalId, kOwnId}, 7, 10));
  }
  static uint8_t Number(const TPelk_ChessMan& c, bool own, int index) {
    return static_cast<uint8_t>(own == (c.OwnFirst == 1) ? index : index + 16);
  }
  // Only the given pieces on the board, at local points.
  static void Place(TPelk_ChessMan& c, const std::vector<Placed>& board) {
    for (int p = 1; p <= TPelk_ChessMan::kPoints; ++p) c.Cells[p].Side = c.Cells[p].KingMark = 0;
    for (int n = 1; n <= TPelk_ChessMan::kPieces; ++n) {
      c.Pieces[n].Captured = 1;
      c.Pieces[n].Point = 0;
    }
    for (const Placed& pl : board) {
      const uint8_t n = Number(c, pl.own, pl.index);
      TPelk_ChessMan::Piece& piece = c.Pieces[n];
      piece.Captured = 0;
      piece.Point = pl.point;
      piece.X = TPelk_ChessMan::PointX(pl.point), piece.Y = TPelk_ChessMan::PointY(pl.point);
      piece.Left = piece.X, piece.Top = piece.Y, piece.Right = piece.X + 43, piece.Bottom = piece.Y + 47;
      c.Cells[pl.point].Side = n <= 16 ? 1 : 2;
      c.Cells[pl.point].KingMark = pl.index == 1 ? 1 : 0;
    }
  }
  // Drags the piece on a local point to another.
  void Drag(uint8_t from, uint8_t to) {
    scene.MiniGameMouseDown(0, 0, TPelk_ChessMan::PointX(from) + 20, TPelk_ChessMan::PointY(from) + 20);
    scene.MiniGameMouseUp(0, 0, TPelk_ChessMan::PointX(to) + 20, TPelk_ChessMan::PointY(to) + 20);
  }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }
};

// Kings on their home points (the own at 86, the rival's at 5) unless a
// case places them elsewhere.
const Placed kOwnKing{true, 1, 86}, kRivalKing{false, 1, 5};

std::vector<RuleCase> Cases() {
  const Placed ownKing4{true, 1, 86}, rivalKingOff{false, 1, 4};
  return {
      // King: one orthogonal step inside the palace, never facing the
      // rival king down an open column.
      {"king steps up", {ownKing4, rivalKingOff}, 1, 86, 77, true},
      {"king steps aside", {ownKing4, rivalKingOff}, 1, 86, 87, true},
      {"king leaves the palace", {{true, 1, 69}, rivalKingOff}, 1, 69, 70, false},
      {"king jumps two", {ownKing4, rivalKingOff}, 1, 86, 68, false},
      {"king steps diagonally", {ownKing4, rivalKingOff}, 1, 86, 76, false},
      {"king onto the open file", {{true, 1, 85}, kRivalKing}, 1, 85, 86, false},
      {"king onto a screened file", {{true, 1, 85}, kRivalKing, {false, 12, 50}}, 1, 85, 86, true},
      {"king onto an own piece", {ownKing4, rivalKingOff, {true, 2, 85}}, 1, 86, 85, false},
      {"king takes", {ownKing4, rivalKingOff, {false, 6, 77}}, 1, 86, 77, true, 6},
      // Advisor: the palace diagonals only; no piece may open the file.
      {"advisor to the centre", {kOwnKing, rivalKingOff, {true, 2, 85}}, 2, 85, 77, true},
      {"advisor to a corner", {kOwnKing, rivalKingOff, {true, 2, 77}}, 2, 77, 67, true},
      {"advisor straight", {kOwnKing, rivalKingOff, {true, 2, 85}}, 2, 85, 76, false},
      {"advisor corner to corner", {kOwnKing, rivalKingOff, {true, 2, 67}}, 2, 67, 69, false},
      {"advisor opens the file", {kOwnKing, kRivalKing, {true, 2, 77}}, 2, 77, 67, false},
      // Elephant: two diagonal points with an empty eye, never over the river.
      {"elephant", {kOwnKing, rivalKingOff, {true, 4, 84}}, 4, 84, 64, true},
      {"elephant to the middle", {kOwnKing, rivalKingOff, {true, 4, 84}}, 4, 84, 68, true},
      {"elephant eye blocked", {kOwnKing, rivalKingOff, {true, 4, 84}, {false, 12, 74}}, 4, 84, 64, false},
      {"elephant not a diagonal", {kOwnKing, rivalKingOff, {true, 4, 84}}, 4, 84, 72, false},
      {"elephant over the river", {kOwnKing, rivalKingOff, {true, 4, 48}}, 4, 48, 28, false},
      {"elephant takes", {kOwnKing, rivalKingOff, {true, 4, 68}, {false, 8, 48}}, 4, 68, 48, true, 8},
      // Chariot: along a row or a column over empty points.
      {"chariot up the file", {kOwnKing, rivalKingOff, {true, 6, 82}}, 6, 82, 10, true},
      {"chariot along the row", {kOwnKing, rivalKingOff, {true, 6, 82}}, 6, 82, 85, true},
      {"chariot over a piece", {kOwnKing, rivalKingOff, {true, 6, 82}}, 6, 82, 90, false},
      {"chariot diagonally", {kOwnKing, rivalKingOff, {true, 6, 82}}, 6, 82, 74, false},
      {"chariot takes", {kOwnKing, rivalKingOff, {true, 6, 82}, {false, 10, 1}}, 6, 82, 1, true, 10},
      {"chariot opens the file", {kOwnKing, kRivalKing, {true, 6, 50}}, 6, 50, 46, false},
      {"chariot keeps the file", {kOwnKing, kRivalKing, {true, 6, 50}}, 6, 50, 41, true},
      {"chariot takes the king without the file test", {{true, 1, 85}, kRivalKing, {true, 6, 32}}, 6, 32, 5, true, 1},
      // Horse: a step and a diagonal, the leg empty, no wrap at the edges.
      {"horse", {kOwnKing, rivalKingOff, {true, 8, 83}}, 8, 83, 64, true},
      {"horse the other way", {kOwnKing, rivalKingOff, {true, 8, 83}}, 8, 83, 66, true},
      {"horse leg blocked", {kOwnKing, rivalKingOff, {true, 8, 83}, {true, 12, 74}}, 8, 83, 64, false},
      {"horse wide", {kOwnKing, rivalKingOff, {true, 8, 79}}, 8, 79, 72, true},
      {"horse wraps the right edge", {kOwnKing, rivalKingOff, {true, 8, 80}}, 8, 80, 73, false},
      {"horse wraps the left edge", {kOwnKing, rivalKingOff, {true, 8, 83}}, 8, 83, 72, false},
      {"horse wraps on the long leg", {kOwnKing, rivalKingOff, {true, 8, 81}}, 8, 81, 64, false},
      {"horse takes", {kOwnKing, rivalKingOff, {true, 8, 83}, {false, 12, 66}}, 8, 83, 66, true, 12},
      // Cannon: moves like a chariot, takes over exactly one screen.
      {"cannon moves", {kOwnKing, rivalKingOff, {true, 10, 65}}, 10, 65, 69, true},
      {"cannon moves over a piece", {kOwnKing, rivalKingOff, {true, 10, 65}, {true, 12, 67}}, 10, 65, 69, false},
      {"cannon takes along an open line", {kOwnKing, rivalKingOff, {true, 10, 65}, {false, 8, 2}}, 10, 65, 2, false},
      {"cannon takes over a screen",
       {kOwnKing, rivalKingOff, {true, 10, 65}, {true, 12, 56}, {false, 8, 2}}, 10, 65, 2, true, 8},
      {"cannon over two screens",
       {kOwnKing, rivalKingOff, {true, 10, 65}, {true, 12, 56}, {false, 12, 38}, {false, 8, 2}}, 10, 65, 2, false},
      // Soldier: forward only before the river, then also sideways, never back.
      {"soldier advances", {kOwnKing, rivalKingOff, {true, 12, 55}}, 12, 55, 46, true},
      {"soldier sideways before the river", {kOwnKing, rivalKingOff, {true, 12, 55}}, 12, 55, 56, false},
      {"soldier on the river bank sideways", {kOwnKing, rivalKingOff, {true, 12, 46}}, 12, 46, 47, false},
      {"soldier backwards", {kOwnKing, rivalKingOff, {true, 12, 55}}, 12, 55, 64, false},
      {"soldier crosses", {kOwnKing, rivalKingOff, {true, 12, 46}}, 12, 46, 37, true},
      {"soldier across sideways", {kOwnKing, rivalKingOff, {true, 12, 40}}, 12, 40, 41, true},
      {"soldier across the other way", {kOwnKing, rivalKingOff, {true, 12, 40}}, 12, 40, 39, true},
      {"soldier back over the river", {kOwnKing, rivalKingOff, {true, 12, 40}}, 12, 40, 49, false},
      {"soldier wraps to another row", {kOwnKing, rivalKingOff, {true, 12, 37}}, 12, 37, 36, false},
      {"soldier takes", {kOwnKing, rivalKingOff, {true, 12, 40}, {false, 6, 31}}, 12, 40, 31, true, 6},
  };
}

TEST_F(ChessRulesTest, EveryKindFollowsItsRuleInBothOrientations) {
  for (const bool ownFirst : {true, false}) {
    for (const RuleCase& c : Cases()) {
      SCOPED_TRACE(std::string(c.what) + (ownFirst ? " (first mover)" : " (second mover)"));
      TPelk_ChessMan& chess = Game(ownFirst);
      Place(chess, c.board);
      const uint8_t piece = Number(chess, true, c.index);
      ASSERT_EQ(chess.Pieces[piece].Point, c.from);
      const auto cellsBefore = chess.Cells;
      const auto piecesBefore = chess.Pieces;
      // The test-only form changes nothing.
      chess.TryMove(piece, c.from, c.to, true);
      EXPECT_EQ(chess.Pieces[piece].Point, c.from);
      EXPECT_EQ(chess.Cells[c.to].Side, cellsBefore[c.to].Side);

      EXPECT_EQ(chess.TryMove(piece, c.from, c.to, false), c.legal);
      if (!c.legal) {
        for (int p = 1; p <= TPelk_ChessMan::kPoints; ++p) EXPECT_EQ(chess.Cells[p].Side, cellsBefore[p].Side) << p;
        continue;
      }
      EXPECT_EQ(chess.Cells[c.to].Side, ownFirst ? 1 : 2);
      EXPECT_EQ(chess.Cells[c.to].KingMark, c.index == 1 ? 1 : 0);
      EXPECT_EQ(chess.Cells[c.from].Side, 0);
      EXPECT_EQ(chess.Cells[c.from].KingMark, 0);
      const uint8_t taken = c.takenIndex ? Number(chess, false, c.takenIndex) : 0;
      EXPECT_EQ(chess.LastCaptured, taken);
      for (int n = 1; n <= TPelk_ChessMan::kPieces; ++n) {
        if (n == taken) continue;
        EXPECT_EQ(chess.Pieces[n].Captured, piecesBefore[n].Captured) << n;
      }
      if (taken) {
        const TPelk_ChessMan::Piece& t = chess.Pieces[taken];
        EXPECT_EQ(t.Captured, 1);
        EXPECT_EQ(t.Point, 0);
        EXPECT_EQ(t.X, -100);
        EXPECT_EQ(t.Y, -100);
        EXPECT_EQ(t.Right, 0);
      }
    }
  }
}

TEST_F(ChessRulesTest, TheSecondMoversBoardIsTheFirstMoversTurnedRound) {
  const TPelk_ChessMan& first = Game(true);
  std::array<uint8_t, TPelk_ChessMan::kPieces + 1> firstPoints{};
  for (int n = 1; n <= TPelk_ChessMan::kPieces; ++n) firstPoints[static_cast<size_t>(n)] = first.Pieces[n].Point;
  EXPECT_EQ(first.Pieces[1].Point, 86);
  EXPECT_EQ(first.Pieces[17].Point, 5);
  const TPelk_ChessMan& second = Game(false);
  for (int n = 1; n <= TPelk_ChessMan::kPieces; ++n) {
    EXPECT_EQ(second.Pieces[n].Point, TPelk_ChessMan::MirrorPoint(firstPoints[static_cast<size_t>(n)])) << n;
    EXPECT_EQ(second.Cells[second.Pieces[n].Point].Side, n <= 16 ? 1 : 2) << n;
  }
  // The own pieces stand where the first mover's own stand on its screen.
  const std::pair<int, uint8_t> own[] = {{17, 86}, {22, 90}, {23, 82}, {26, 71}, {27, 65}, {28, 63}, {32, 55}};
  for (const auto& [n, point] : own) EXPECT_EQ(second.Pieces[n].Point, point) << n;
  EXPECT_EQ(second.Cells[86].KingMark, 1);
  EXPECT_EQ(second.Cells[5].KingMark, 1);
  EXPECT_EQ(second.KingPoint(1), 5);
  EXPECT_EQ(second.KingPoint(2), 86);
  EXPECT_EQ(second.Turn, 0);
  EXPECT_EQ(TPelk_ChessMan::KindEntry(TPelk_ChessMan::PictureKind(27)), "chess013");
  EXPECT_EQ(TPelk_ChessMan::KindEntry(TPelk_ChessMan::PictureKind(1)), "chess001");
}

// A drag through the hub: the move goes out in the first mover's
// orientation with the captured piece, then the check test reports the
// piece that reaches the rival king; a refused drop leaves the piece.
TEST_F(ChessRulesTest, ADraggedMoveIsSentMirroredAndCheckIsAnnounced) {
  struct DragCase {
    bool ownFirst;
    uint8_t from, to;
    std::vector<std::string> sent;
  };
  // The own chariot at 10 takes the rival horse at 14 and then stands
  // beside the rival king at 5.
  const DragCase cases[] = {
      {true, 10, 14, {"98 3C 07 06 0A 0E 18", "98 42 07 06 0E 05"}},
      {false, 10, 14, {"98 3C 07 16 51 4D 08", "98 42 07 16 4D 56"}},
      {true, 10, 11, {"98 3C 07 06 0A 0B 00"}},   // no capture, no check
      {false, 10, 19, {"98 3C 07 16 51 48 00"}},  // down the file, still no check
      {true, 10, 15, {}},                          // over the horse: refused
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.ownFirst) + " " + std::to_string(c.to));
    scene.GameTablePlayers = c.ownFirst ? std::vector<int32_t>{kOwnId, kRivalId} : std::vector<int32_t>{kRivalId, kOwnId};
    Start(37);
    ASSERT_NE(MiniGamesView().Chess(), nullptr);
    TPelk_ChessMan& chess = *MiniGamesView().Chess();
    Place(chess, {{true, 1, 85}, {false, 1, 5}, {true, 6, 10}, {false, 8, 14}});
    chess.Turn = 1;
    sent.clear();
    Drag(c.from, c.to);
    EXPECT_EQ(SentHex(), c.sent);
    const uint8_t chariot = Number(chess, true, 6);
    EXPECT_EQ(chess.Pieces[chariot].Point, c.sent.empty() ? c.from : c.to);
    EXPECT_EQ(chess.Pieces[chariot].X, TPelk_ChessMan::PointX(chess.Pieces[chariot].Point));
    EXPECT_EQ(chess.Pieces[chariot].Marked, 1);
    EXPECT_EQ(chess.Pieces[chariot].Dragged, 0);
    EXPECT_EQ(chess.Turn, c.sent.empty() ? 1 : 0);
    EXPECT_EQ(chess.LastCaptured, 0);
    if (!c.sent.empty()) {
      // After the move it is the rival's turn: nothing can be picked up.
      sent.clear();
      Drag(c.to, 1);
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(chess.Pieces[chariot].Point, c.to);
    }
    scene.EndMiniGame();
  }
}

}  // namespace
}  // namespace chess_rules_test
