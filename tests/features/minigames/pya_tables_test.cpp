// The hall's four-player tables played through the mini-game hub: one chess
// mahjong round and one card round from the seating to the score box's over
// button, with the requests they send byte for byte, the notices of players
// who leave, and the tables freed by their own buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_poker.h"
#include "minigame_fixture.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "world/qm_playermanager.h"

namespace pya_tables_test {

using test_support::Hex;

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class TableRoundTest : public minigame_fixture::MiniGameTest {
 protected:
  static constexpr int32_t kOwn = 100;
  void SetUp() override {
    HookUp(100000);
    globals.Set(qm_PlayerManager, &players);
    role.SetCharacterId(kOwn);
    const struct {
      int32_t id;
      const char* name;
      uint8_t figure;
    } seated[] = {{kOwn, "me", 2}, {101, "East", 128}, {102, "West", 12}, {103, "North", 200}};
    for (const auto& s : seated) {
      Tqm_Player* p = players.Items(players.AddPlayer(s.id));
      p->Name = s.name;
      p->Figure = s.figure;
    }
  }
  void TearDown() override {
    EndIfRunning();
    globals.Restore();
  }
  // The game actions (0x98) sent since the last call, as hex.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : sent) {
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x98) out.push_back(Hex(m));
    }
    sent.clear();
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  // Points the mouse at (x, y), lets a frame find what lies there, presses
  // the left button and runs the frames of the pressed look.
  void Press(int32_t x, int32_t y) {
    menu.MouseX = x;
    menu.MouseY = y;
    Frame();
    scene.MiniGameMouseDown(0, 0, x, y);
    Frames(14);
  }
  void PressOnly(int32_t x, int32_t y) {
    menu.Hover = nullptr;
    scene.MiniGameMouseDown(0, 0, x, y);
  }
  Tqm_PlayerManager players;
};

TEST_F(TableRoundTest, ChessMahjongRoundFromSeatingToTheOverButton) {
  Start(55);
  ASSERT_NE(MiniGamesView().ChessMahjong(), nullptr);
  EXPECT_TRUE(Sent().empty());  // starting the table sends nothing
  TPya_ChessMJ& t = *MiniGamesView().ChessMahjong();
  // Seating: the own id becomes seat 1, the ids after it seats 2..4.
  t.HandleMessage(186, PackLong(102) + PackLong(kOwn) + PackLong(101) + PackLong(103) + PackLong(20) + Bytes({1}) +
                           PackLong(100) + PackLong(10) + Bytes({7}));
  EXPECT_EQ(t.Seats[1].Id, 101);
  EXPECT_EQ(t.Seats[2].Id, 103);
  EXPECT_EQ(t.Seats[3].Name, "West");
  EXPECT_EQ(t.Seats[3].Face, 11);
  EXPECT_EQ(t.Table, 7);
  // A new round: the dealing runs down the wall and reports its end once.
  t.HandleMessage(187, "");
  EXPECT_TRUE(FramesUntil([&] { return t.State == 3; }, 400));
  Frames(20);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 B7 07"}));
  t.HandleMessage(190, Bytes({9, 1, 3, 2}));
  EXPECT_EQ(t.Seats[0].Slots[0].Tile, 1);
  EXPECT_EQ(t.Seats[0].Slots[3].Tile, 9);
  t.HandleMessage(188, PackLong(kOwn));
  t.HandleMessage(189, PackLong(101) + PackLong(2500) + PackLong(0));
  EXPECT_EQ(t.Seats[1].Money, "2500");
  t.HandleMessage(191, PackLong(kOwn));
  ASSERT_TRUE(t.MyTurn);
  EXPECT_TRUE(t.TurnClock.Running);
  // The get button draws from the wall; the server hands over a 7.
  Press(265 + 247 + 30, 438 + 15);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 B8 07 02"}));
  t.HandleMessage(193, PackLong(kOwn) + Bytes({2}));
  EXPECT_TRUE(t.FromWall);
  EXPECT_EQ(t.WallCount, 15);
  t.HandleMessage(194, Bytes({7}));  // 1 2 3 9 + 7 does not win
  EXPECT_TRUE(Sent().empty());
  // Discarding the 9 from slot 4; the server's echo is acknowledged.
  PressOnly(t.Seats[0].Slots[3].Rect.Left + 5, t.Seats[0].Slots[3].Rect.Top + 5);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 B9 07 09"}));
  t.HandleMessage(195, PackLong(kOwn) + Bytes({9}));
  EXPECT_EQ(t.Seats[0].Slots[3].Tile, 7);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 B8 07 06"}));
  // Another seat's 7 completes the hand: the win claim goes once, without
  // the acknowledgement, and not again for a later tile.
  t.HandleMessage(191, PackLong(101));
  t.HandleMessage(195, PackLong(101) + Bytes({7}) + PackLong(101) + Bytes({7}));
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 B8 07 04"}));
  t.HandleMessage(195, PackLong(102) + Bytes({7}));
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 B8 07 06"}));
  EXPECT_EQ(t.DiscardCount, 3);
  // The result shows the score box; the reveal shows the faces.
  t.HandleMessage(192, PackLong(kOwn) + PackLong(101) + Bytes({0x41, 3}));
  EXPECT_TRUE(t.Score.Visible);
  EXPECT_EQ(t.Score.Kind, 2);
  EXPECT_EQ(t.Score.Names, std::vector<std::string>({"me", "East"}));
  EXPECT_EQ(t.Score.Patterns, std::vector<std::string>({"将帅同国 2台", "自    摸 1台"}));
  EXPECT_EQ(t.Score.Total, "总计:3台 130两");
  t.HandleMessage(196, PackLong(101) + Bytes({4, 4, 30, 11, 12}));
  EXPECT_EQ(t.State, 4);
  EXPECT_EQ(t.Seats[1].Slots[2].Tile, 0);  // a face outside 1..14 is not kept
  // The over button frees the table from inside its own click.
  Press(265 + 82 + 200 + 30, 108 + 225 + 15);
  EXPECT_EQ(MiniGamesView().ChessMahjong(), nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BA 07 01", "98 16 05 00"}));
  EXPECT_NE(scene.SceneKind, 3);
  // A leave notice without a table names the player from the players' list.
  ShowChessMjNotice(Bytes({5}) + PackLong(102) + Bytes({2}));
  EXPECT_EQ(LastNote(), "West离开游戏");
}

TEST_F(TableRoundTest, ServerMessagesOutOfRangeAreKeptWithinTheTable) {
  Start(55);
  TPya_ChessMJ& t = *MiniGamesView().ChessMahjong();
  t.HandleMessage(186, PackLong(kOwn) + PackLong(101) + PackLong(102) + PackLong(103) + PackLong(20) + Bytes({1}) +
                           PackLong(100) + PackLong(10) + Bytes({2}));
  t.HandleMessage(190, Bytes({1, 2, 3, 4}));
  // Seventeen discards: the pile keeps sixteen.
  std::string discards;
  for (int i = 0; i < 17; ++i) discards += PackLong(101) + Bytes({5});
  t.HandleMessage(195, discards);
  EXPECT_EQ(t.DiscardCount, 16);
  // Draws from an empty wall leave it at 0.
  std::string draws;
  for (int i = 0; i < 20; ++i) draws += PackLong(102) + Bytes({2});
  t.HandleMessage(193, draws);
  EXPECT_EQ(t.WallCount, 0);
  // A fifth tile outside 1..14 is not taken.
  t.HandleMessage(194, Bytes({15}));
  EXPECT_EQ(t.Seats[0].Extra.Tile, 0);
  // A short record is an error, not an overread.
  EXPECT_THROW(t.HandleMessage(191, Bytes({1, 2})), std::exception);
  // The table closing ends the game first, then the end request.
  sent.clear();
  t.HandleMessage(193, PackLong(101) + Bytes({4}) + PackLong(101) + Bytes({1}));
  EXPECT_EQ(MiniGamesView().ChessMahjong(), nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 16 05 00"}));
}

uint8_t Card(int suit, int rank) { return static_cast<uint8_t>(13 * (suit - 1) + rank); }

TEST_F(TableRoundTest, CardRoundFromSeatingToTheOverButton) {
  Start(56);
  ASSERT_NE(MiniGamesView().CardTable(), nullptr);
  TPya_Poker& t = *MiniGamesView().CardTable();
  t.HandleMessage(199, PackLong(101) + PackLong(102) + PackLong(103) + PackLong(kOwn) + PackLong(20) + Bytes({2}) +
                           PackLong(50) + Bytes({3}));
  EXPECT_EQ(t.Seats[1].Id, 101);  // the list wraps after the own id
  EXPECT_EQ(t.Table, 3);
  t.HandleMessage(200, Bytes({1}));
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BD 03 01"}));
  // The deal: a cut card of the second seat's rank, the own cards sorted.
  const std::string hand = Bytes({Card(1, 4), Card(1, 3), Card(2, 4), Card(1, 5), Card(2, 5), Card(3, 5), Card(4, 5),
                                  Card(1, 6), Card(1, 7), Card(1, 8), Card(1, 9), Card(1, 10), Card(1, 11)});
  t.HandleMessage(202, Bytes({Card(2, 2)}) + hand);
  EXPECT_EQ(t.FirstSeat, 2);
  EXPECT_EQ(t.OwnCards().front(), Card(1, 3));
  EXPECT_EQ(t.OwnCards()[2], Card(2, 4));
  EXPECT_TRUE(FramesUntil([&] { return t.DeckLeft == 0; }, 400));
  Frames(5);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BD 03 02"}));  // once per deal
  t.HandleMessage(200, Bytes({2}));
  t.HandleMessage(203, PackLong(kOwn));
  ASSERT_TRUE(t.MyTurn);
  // The club three must go first, also before anything is chosen; three
  // cards are no combination.
  Press(265 + 164 + 25, 438 + 15);
  EXPECT_EQ(LastNote(), "要先出梅花3");
  EXPECT_TRUE(Sent().empty());
  const auto cardAt = [&](int j) { return t.Seats[0].Cards[static_cast<size_t>(j)].Rect; };
  PressOnly(cardAt(1).Left + 8, cardAt(1).Top + 40);
  EXPECT_TRUE(t.Seats[0].Cards[1].Selected);
  t.PlayClick();
  EXPECT_EQ(LastNote(), "要先出梅花3");
  EXPECT_FALSE(t.Seats[0].Cards[1].Selected);
  for (int j : {0, 1, 2}) PressOnly(cardAt(j).Left + 8, cardAt(j).Top + 40);
  t.PlayClick();
  EXPECT_EQ(LastNote(), "错误牌组");
  // The club three alone, through the play button.
  PressOnly(cardAt(0).Left + 8, cardAt(0).Top + 40);
  Press(265 + 164 + 25, 438 + 15);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BE 03 01 01 03"}));
  t.HandleMessage(205, PackLong(kOwn) + Bytes({1, 0, 1, 1, Card(1, 3)}));
  EXPECT_EQ(t.Seats[0].CardsLeft, 12);
  EXPECT_EQ(t.OwnCards().front(), Card(1, 4));
  t.HandleMessage(205, PackLong(101) + Bytes({7, 0, 0, 0}));
  t.HandleMessage(205, PackLong(102) + Bytes({1, 0, 13, 4, Card(4, 2)}));
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BE 03 04", "98 BE 03 04", "98 BE 03 04"}));
  // A lower single is refused without a word; the pass goes out.
  t.HandleMessage(203, PackLong(kOwn));
  PressOnly(cardAt(0).Left + 8, cardAt(0).Top + 40);
  t.PlayClick();
  EXPECT_TRUE(Sent().empty());
  Press(265 + 224 + 25, 438 + 15);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BE 03 02"}));
  // The result: the winner, the others' cards left and doubles.
  t.HandleMessage(204, PackLong(102) + PackLong(300) + PackLong(kOwn) + Bytes({12, 2}) + PackLong(100) + PackLong(101) +
                           Bytes({13, 4}) + PackLong(200) + PackLong(103) + Bytes({13, 1}) + PackLong(100));
  EXPECT_EQ(t.State, 4);
  EXPECT_EQ(t.FirstSeat, 3);
  EXPECT_EQ(t.Score.Lines[0], "West");
  EXPECT_EQ(t.Score.Lines[1], "获胜");
  EXPECT_EQ(t.Score.Lines[3], "剩余12张");
  EXPECT_EQ(t.Score.Amounts[0], "        +300");
  EXPECT_EQ(t.Score.Amounts[2], "        -200");
  EXPECT_EQ(t.Score.Doubles[1], 1);
  EXPECT_EQ(t.Score.Doubles[2], 2);
  EXPECT_EQ(t.Score.Doubles[3], 0);
  Press(265 + 82 + 200 + 30, 108 + 225 + 15);
  EXPECT_EQ(MiniGamesView().CardTable(), nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BF 03 01", "98 16 05 00"}));
  ShowPokerNotice(Bytes({6}) + PackLong(101) + Bytes({1}));
  EXPECT_EQ(LastNote(), "East筹码不足，无法进行游戏...");
}

TEST_F(TableRoundTest, CardPlaysHoldFiveCardsAndTheLeaderPlaysAnything) {
  Start(56);
  TPya_Poker& t = *MiniGamesView().CardTable();
  t.HandleMessage(199, PackLong(kOwn) + PackLong(101) + PackLong(102) + PackLong(103) + PackLong(20) + Bytes({1}) +
                           PackLong(50) + Bytes({4}));
  // A cut card outside 1..52 leaves the first seat.
  t.HandleMessage(202, Bytes({60, Card(1, 3), Card(1, 9), 0, 77}));
  EXPECT_EQ(t.FirstSeat, 1);
  EXPECT_EQ(t.OwnCards(), std::vector<uint8_t>({Card(1, 3), Card(1, 9)}));
  t.HandleMessage(200, Bytes({2}));
  // Seven played codes: five kept.
  t.HandleMessage(205, PackLong(101) + Bytes({3, 0, 5, 2, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(t.Seats[1].PlayedCount, 5);
  EXPECT_EQ(t.LastKind, 3);
  // The own play comes back and everybody passes: the leader plays any kind.
  t.HandleMessage(205, PackLong(kOwn) + Bytes({1, 0, 7, 1, Card(1, 9)}));
  EXPECT_EQ(t.LastPlayerId, kOwn);
  t.HandleMessage(203, PackLong(kOwn));
  EXPECT_EQ(t.LastKind, 0);
  sent.clear();
  PressOnly(t.Seats[0].Cards[0].Rect.Left + 8, t.Seats[0].Cards[0].Rect.Top + 40);
  t.PlayClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BE 04 01 01 03"}));
  // The own last card is acknowledged with 5.
  t.Seats[0].CardsLeft = 1;
  t.HandleMessage(205, PackLong(kOwn) + Bytes({1, 0, 1, 1, Card(1, 3)}));
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BE 04 05"}));
  // The table closing ends the game, then the end request.
  t.HandleMessage(200, Bytes({3}));
  EXPECT_EQ(MiniGamesView().CardTable(), nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 16 05 00"}));
}

}  // namespace pya_tables_test
