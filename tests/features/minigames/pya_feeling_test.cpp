// The four-player tables' emote panel, turn arrows, result animations, seat
// hints and the privileged line, with the tables' sample pictures: what
// plays where, what the panel's buttons send and what the hints say.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_feeling.h"
#include "features/minigames/pya_poker.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "minigame_fixture.h"
#include "support/generated_tree.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "world/qm_playermanager.h"

namespace pya_feeling_test {

using test_support::Hex;

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class TableExtrasTest : public minigame_fixture::MiniGameTest {
 protected:
  static constexpr int32_t kOwn = 100;
  void SetUp() override {
    HookUp(100000);
    globals.Keep(ShareFolder);
    globals.Set(qm_PlayerManager, &players);
    root = (std::filesystem::temp_directory_path() / ("falrenne_pyafeeling_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(root);
    ShareFolder = root + "/";
    if (ScreenPic.Width != 800) ScreenPic.SetSize(800, 600);
    role.SetCharacterId(kOwn);
    const struct {
      int32_t id;
      const char* name;
    } seated[] = {{kOwn, "me"}, {101, "East"}, {102, "West"}, {103, "North"}};
    for (const auto& s : seated) players.Items(players.AddPlayer(s.id))->Name = s.name;
  }
  void TearDown() override {
    EndIfRunning();
    globals.Restore();
    std::filesystem::remove_all(root);
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : sent) {
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x98) out.push_back(Hex(m));
    }
    sent.clear();
    return out;
  }
  // Points the mouse at (x, y), lets a frame find what lies there, presses
  // the left button and runs the frames of the pressed look.
  void Press(int32_t x, int32_t y) {
    menu.MouseX = x;
    menu.MouseY = y;
    Frame();
    scene.MiniGameMouseDown(0, 0, x, y);
    Frames(14);
  }
  TPya_ChessMJ& SeatedChessTable() {
    Start(55);
    TPya_ChessMJ& t = *MiniGamesView().ChessMahjong();
    t.HandleMessage(186, PackLong(kOwn) + PackLong(101) + PackLong(102) + PackLong(103) + PackLong(20) + Bytes({1}) +
                             PackLong(100) + PackLong(10) + Bytes({7}));
    sent.clear();
    return t;
  }
  TPya_Poker& SeatedCardTable() {
    Start(56);
    TPya_Poker& t = *MiniGamesView().CardTable();
    t.HandleMessage(199, PackLong(kOwn) + PackLong(101) + PackLong(102) + PackLong(103) + PackLong(20) + Bytes({2}) +
                             PackLong(50) + Bytes({3}));
    sent.clear();
    return t;
  }
  Tqm_PlayerManager players;
  std::string root;
};

TEST(TableFeelingPlaces, EachEmoteStartsBesideItsSeat) {
  const TPya_Feeling feeling(1);
  const struct {
    int32_t seat, emote, x, y;
    uint32_t interval, duration;
  } cases[] = {
      {1, 1, 418 + 8 + 4, 287 + 10, 100, 3000},   {2, 2, 566 + 2 + 4, 231 + 10, 100, 3000},
      {3, 3, 495 + 2 + 52, 110 + 10 + 5, 100, 3000}, {4, 4, 347 + 8 + 52, 130 + 10 + 5, 100, 3000},
      {1, 5, 418 + 8 + 11, 287 + 13, 3000, 3000}, {4, 8, 347 + 8 + 11, 130 + 10 + 13, 3000, 3000},
      {2, 9, 566 + 2 + 27, 231 - 13, 100, 1000},
  };
  for (const auto& c : cases) {
    const TPya_Feeling::TStart at = feeling.StartOf(c.seat, c.emote);
    EXPECT_EQ(at.X, c.x) << c.seat << "/" << c.emote;
    EXPECT_EQ(at.Y, c.y) << c.seat << "/" << c.emote;
    EXPECT_EQ(at.Interval, c.interval) << c.seat << "/" << c.emote;
    EXPECT_EQ(at.Duration, c.duration) << c.seat << "/" << c.emote;
  }
  EXPECT_EQ(TPya_Feeling::HintText(4), "哈哈  舍我其谁");
  EXPECT_EQ(TPya_Feeling::HintText(9), "");
}

TEST(TableHints, HintBoxesStayOnTheScreen) {
  EXPECT_EQ(TableHintBox(100, 50, 4).Right, 100 + 36);
  EXPECT_EQ(TableHintBox(790, 50, 4).Right, 800);   // moved left
  EXPECT_EQ(TableHintBox(-6, -3, 2).Left, 0);
  EXPECT_EQ(TableHintBox(10, 595, 2).Top, 581);     // moved up
}

TEST(TableGameButton, AClickFiresOnly251MsAfterTheLastPress) {
  test_support::ScopedGlobal clock(qm_NowTime, uint32_t{5000});
  TPya_GameBtn button(nullptr, true, TRect{0, 0, 20, 20}, "");
  ASSERT_EQ(button.Frames.size(), 2u);
  EXPECT_EQ(button.Frames[1].Left, 20);
  EXPECT_EQ(button.Frames[1].Right, 40);
  std::vector<int32_t> clicks;
  button.Tag = 6;
  button.OnClick = [&](int32_t tag) { clicks.push_back(tag); };
  button.MouseDown(0, 0, 0);
  qm_NowTime += 200;
  button.Paint(nullptr);
  button.MouseDown(0, 0, 0);  // again within the wait: it starts anew
  qm_NowTime += 250;
  button.Paint(nullptr);
  EXPECT_TRUE(clicks.empty());
  qm_NowTime += 1;
  button.Paint(nullptr);
  EXPECT_EQ(clicks, std::vector<int32_t>({6}));
  button.Paint(nullptr);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TableExtrasTest, TheEmotePanelSendsItsEmoteAndTheSeatsShowTheirs) {
  TPya_ChessMJ& t = SeatedChessTable();
  ASSERT_TRUE(t.Feeling && t.Feeling->Buttons[5]);
  const TPya_GameBtn& six = *t.Feeling->Buttons[5];
  EXPECT_EQ(six.X, 265 + 416 + 3 + 25);
  EXPECT_EQ(six.Y, 419 + 4 + 25);
  Press(six.X + 10, six.Y + 10);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 BB 07 06"}));
  EXPECT_TRUE(t.Feeling->Playing(1, 6));
  // Another player's emotes play at that seat; a record of the own id or of
  // an id not at the table ends the message.
  t.HandleMessage(197, PackLong(102) + Bytes({1}) + PackLong(kOwn) + Bytes({3}) + PackLong(103) + Bytes({2}));
  EXPECT_TRUE(t.Feeling->Playing(3, 1));
  EXPECT_FALSE(t.Feeling->Playing(1, 3));
  EXPECT_FALSE(t.Feeling->Playing(4, 2));
  // Emote 1 runs once through its row; the words of emote 6 for 3 seconds.
  Frames(160);
  EXPECT_FALSE(t.Feeling->Playing(3, 1));
  EXPECT_FALSE(t.Feeling->Playing(1, 6));
  t.Feeling->Show(0, 1);
  t.Feeling->Show(2, 10);
  for (int32_t seat = 1; seat <= 4; ++seat) {
    for (int32_t emote = 1; emote <= 9; ++emote) EXPECT_FALSE(t.Feeling->Playing(seat, emote));
  }
}

TEST_F(TableExtrasTest, TheTurnArrowFollowsTheTurnAndTheResultMarksWinnerAndFeeder) {
  TPya_ChessMJ& t = SeatedChessTable();
  t.HandleMessage(191, PackLong(102));
  EXPECT_EQ(t.Arrows.RunningSeat(), 3);
  const auto at = TableArrowAt(3, 265, 0);
  EXPECT_EQ(t.Arrows.Arrows[2]->X, at[0]);
  EXPECT_EQ(at[0], 265 + 381 + 15);
  EXPECT_EQ(at[1], 11 + 90);
  Frames(100);  // it repeats
  EXPECT_EQ(t.Arrows.RunningSeat(), 3);
  t.HandleMessage(191, PackLong(kOwn));
  EXPECT_EQ(t.Arrows.RunningSeat(), 1);
  // The winner (seat 2) and the feeder (seat 4).
  t.HandleMessage(192, PackLong(101) + PackLong(103) + Bytes({0, 2}));
  ASSERT_TRUE(t.Win->Playing && t.Loser->Playing);
  EXPECT_EQ(t.Win->X, 265 + 453 - 10);
  EXPECT_EQ(t.Win->Y, 320 - 155);
  EXPECT_EQ(t.Loser->X, 265 + 9 + 10);
  EXPECT_EQ(t.Loser->Y, 39 + 155);
  // The next round stops them all.
  t.HandleMessage(187, "");
  EXPECT_FALSE(t.Win->Playing || t.Loser->Playing);
  EXPECT_EQ(t.Arrows.RunningSeat(), 0);
  // A result without a feeder at the table marks only the winner.
  t.HandleMessage(192, PackLong(kOwn) + PackLong(555) + Bytes({0, 1}));
  EXPECT_TRUE(t.Win->Playing);
  EXPECT_FALSE(t.Loser->Playing);
}

TEST_F(TableExtrasTest, SeatHintsNameThePlayerAndTheMoneyOfTheTablesCurrency) {
  TPya_ChessMJ& t = SeatedChessTable();
  t.HandleMessage(189, PackLong(101) + PackLong(2500) + PackLong(0));
  const TRect head = t.Seats[1].HeadRect, plate = t.Seats[1].PlateRect;
  EXPECT_EQ(head.Left, 265 + 453 + 5);
  TPya_SeatHint hint = TableSeatHint(SeatRefs(t.Seats), t.Currency, head.Left + 3, head.Top + 3);
  EXPECT_EQ(hint.Text, "East");
  EXPECT_EQ(hint.Box.Top, head.Top);
  hint = TableSeatHint(SeatRefs(t.Seats), t.Currency, plate.Left + 3, plate.Top + 3);
  EXPECT_EQ(hint.Text, "玄穹币:2500");
  EXPECT_LE(hint.Box.Right, 800);
  EXPECT_EQ(TableSeatHint(SeatRefs(t.Seats), 3, plate.Left + 3, plate.Top + 3).Text, "");
  EXPECT_EQ(TableSeatHint(SeatRefs(t.Seats), 1, 5, 5).Text, "");
}

TEST_F(TableExtrasTest, CardBannersSlideLeftAndThePassMarkHoldsTheOwnEmotes) {
  TPya_Poker& t = SeatedCardTable();
  t.HandleMessage(200, Bytes({2}));
  // A four of a kind of variant 1: the short banner slides from x + 329.
  t.HandleMessage(205, PackLong(101) + Bytes({5, 1, 4, 1, 2, 15, 28, 41, 3}));
  ASSERT_TRUE(t.Four->Playing);
  EXPECT_FALSE(t.Four2->Playing);
  EXPECT_TRUE(FramesUntil([&] { return !t.Four->Playing; }, 200));
  EXPECT_LT(t.Four->X, 265 + 59);
  // A straight flush of variant 0: the long banner.
  t.HandleMessage(205, PackLong(102) + Bytes({6, 0, 6, 2, 14, 15, 16, 17, 18}));
  EXPECT_TRUE(t.Same2->Playing);
  EXPECT_EQ(t.Same2->LeftLimit, 265 - 31);
  // The own pass shows the pass mark on the own seat; the panel's emotes
  // wait until it is gone.
  t.HandleMessage(205, PackLong(kOwn) + Bytes({7, 0, 0, 0}));
  EXPECT_TRUE(t.Feeling->Playing(1, 9));
  sent.clear();
  t.Feeling->OnSelect(2);
  EXPECT_TRUE(Sent().empty());
  Frames(60);
  t.Feeling->OnSelect(2);
  EXPECT_EQ(Sent(), std::vector<std::string>({"98 C0 03 02"}));
  // The winner's animation.
  t.HandleMessage(204, PackLong(102) + PackLong(300));
  EXPECT_TRUE(t.Win->Playing);
  EXPECT_EQ(t.Win->X, 265 + 381 - 155);
}

}  // namespace pya_feeling_test
