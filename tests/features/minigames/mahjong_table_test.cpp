// The mahjong table: its interval timer, the table made by the hub from the
// scene's game table, the countdown with the dice and the start request,
// the turn clock, the own hand's changes by the server's messages, the
// flower reports, the result window's pages and buttons, the next round and
// the end of the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/zor_mj.h"
#include "graphics/memsur.h"
#include "minigame_fixture.h"
#include "platform/clock.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "world/qm_playermanager.h"

namespace mahjong_table_test {

using test_support::Hex;
using Texts = std::vector<std::string>;

TEST(ZORTime, TicksOncePerPeriodOnTheSteadyClock) {
  platform::FakeClock clock(5000);
  // Passed right after creation compares against the creation time.
  {
    ZORTime t;
    EXPECT_FALSE(t.Passed(600));
    clock.Advance(600);
    EXPECT_TRUE(t.Passed(600));
    EXPECT_TRUE(t.Passed(600));  // again without Start: still true
  }
  // Start on an armed timer does not move the mark: one tick per period,
  // each re-armed in the frame after it (a frame of drift per tick).
  ZORTime t;
  t.Start();
  int ticks = 0;
  for (int ms = 0; ms < 5100; ms += 20) {
    clock.Advance(20);
    t.Start();
    if (t.Passed(1000)) ++ticks;
  }
  EXPECT_EQ(ticks, 5);
  // 999 ms after arming: false; at 1000: true.
  t.Passed(0);
  t.Start();
  clock.Advance(999);
  EXPECT_FALSE(t.Passed(1000));
  clock.Advance(1);
  EXPECT_TRUE(t.Passed(1000));
  // A table left open past 2^31 and 2^32 ms keeps ticking.
  for (uint64_t far : {uint64_t{1} << 31, uint64_t{1} << 32}) {
    clock.Advance(far);
    t.Start();
    clock.Advance(999);
    EXPECT_NO_THROW(EXPECT_FALSE(t.Passed(1000)));
    clock.Advance(1);
    EXPECT_TRUE(t.Passed(1000));
  }
}

constexpr int32_t kOwn = 21;

class MahjongTableTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp(100000);
    globals.Set(qm_PlayerManager, &players);
    SeedRandom(12345);
    role.SetCharacterId(kOwn);
    const struct {
      int32_t id;
      const char* name;
      uint8_t figure;
    } seated[] = {{22, "East", 128}, {kOwn, "me", 2}, {23, "West", 4}, {24, "North", 200}};
    for (const auto& s : seated) {
      Tqm_Player* p = players.Items(players.AddPlayer(s.id));
      p->Name = s.name;
      p->Figure = s.figure;
    }
    scene.GameTablePlayers = {22, kOwn, 23, 24};  // the own seat is 2
    scene.GameTableNo = 7;
    scene.GameTableMinutes = 15;
    surface.SetSize(800, 600);
  }
  void TearDown() override {
    EndIfRunning();
    RestoreRandom();
    globals.Restore();
  }
  TZOR_Mj& Open() {
    Start(38);
    EXPECT_NE(MiniGamesView().Mahjong(), nullptr);
    return *MiniGamesView().Mahjong();
  }
  // One frame of 20 ms on both clocks.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(20);
      qm_NowTime += 20;
      MiniGamesView().Mahjong()->Draw(surface);
    }
  }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  void Deal(uint32_t dealer, std::vector<uint8_t> tiles) {
    std::array<int32_t, 4> scores{100, -20, 0, 5};
    MiniGamesView().Mahjong()->OnDeal(dealer, 1, scores, std::string(tiles.begin(), tiles.end()));
  }

  platform::FakeClock clock{50000};
  Tqm_PlayerManager players;
  Tqm_MemSur surface;
};

TEST_F(MahjongTableTest, TheHubMakesTheTableOfTheScenesGameTable) {
  TZOR_Mj& mj = Open();
  EXPECT_EQ(scene.SceneKind, 3);
  EXPECT_EQ(mj.OwnSeat, 2);
  EXPECT_EQ(mj.TableNumber, 7);
  EXPECT_EQ(mj.TurnSeconds, 15);
  EXPECT_EQ(mj.Phase, 1);
  EXPECT_EQ(mj.WallCount, 70);
  // Players by display position: the own seat first, then the next seats.
  const struct {
    int position;
    uint32_t id;
    const char* name;
    int portrait;
  } places[] = {{1, kOwn, "me", 3}, {2, 23, "West", 4}, {3, 24, "North", 1}, {4, 22, "East", 5}};
  for (const auto& p : places) {
    EXPECT_EQ(mj.Players[p.position - 1].Id, p.id) << p.position;
    EXPECT_EQ(mj.Players[p.position - 1].Name, p.name);
    EXPECT_EQ(mj.Players[p.position - 1].Portrait, p.portrait);
  }
  EXPECT_EQ(mj.PositionOf(1), 4);
  EXPECT_EQ(mj.PositionOf(2), 1);
  EXPECT_EQ(mj.PositionOf(4), 3);
  // The hub draws it and hands it the mouse.
  scene.MiniGameMouseMove(0, 123, 45);
  EXPECT_EQ(mj.MouseX, 123);
  const uint32_t frames = mj.DrawnFrames;
  Frame();
  EXPECT_GT(mj.DrawnFrames, frames);
}

TEST_F(MahjongTableTest, PortraitsOfTheFigureBytes) {
  const std::pair<int, int> cases[] = {{2, 3}, {3, 3}, {12, 3}, {4, 4}, {128, 5}, {138, 5}, {129, 6}, {139, 6},
                                       {130, 7}, {131, 8}, {132, 9}, {0, 1}, {1, 1}, {133, 1}, {255, 1}};
  for (const auto& c : cases) EXPECT_EQ(TZOR_Mj::PortraitOf(c.first), c.second) << c.first;
}

TEST_F(MahjongTableTest, OnlyTheFirstSeatStartsTheRoundAfterTheCountdown) {
  for (bool firstSeat : {true, false}) {
    SCOPED_TRACE(firstSeat);
    scene.GameTablePlayers = firstSeat ? std::vector<int32_t>{kOwn, 22, 23, 24} : std::vector<int32_t>{22, kOwn, 23, 24};
    TZOR_Mj& mj = Open();
    sent.clear();
    Tick(4 * 50 + 40);  // 4.8 s
    EXPECT_EQ(mj.CountdownTicks, 4);
    EXPECT_TRUE(sent.empty());
    Tick(20);
    EXPECT_EQ(mj.CountdownTicks, 5);
    EXPECT_EQ(SentHex(), firstSeat ? Texts{"98 29 03 07"} : Texts{});
    Tick(100);
    EXPECT_TRUE(sent.empty());  // once
    EndIfRunning();
  }
}

TEST_F(MahjongTableTest, TheFirstSeatsDiceButtonStartsAtOnce) {
  for (bool firstSeat : {true, false}) {
    SCOPED_TRACE(firstSeat);
    scene.GameTablePlayers = firstSeat ? std::vector<int32_t>{kOwn, 22, 23, 24} : std::vector<int32_t>{22, kOwn, 23, 24};
    TZOR_Mj& mj = Open();
    sent.clear();
    mj.MouseMove(0, 530, 270);
    mj.MouseDown(0, 0, 530, 270);
    mj.MouseDown(0, 0, 530, 270);
    EXPECT_EQ(SentHex(), firstSeat ? Texts{"98 29 03 07"} : Texts{});
    EXPECT_EQ(mj.CountdownTicks, firstSeat ? 5 : 0);
    EndIfRunning();
  }
}

TEST_F(MahjongTableTest, TheDiceLeadIntoPlayAndTheTurnClockRunsDown) {
  TZOR_Mj& mj = Open();
  mj.OnDice(3, 5, 6);
  Tick(25);  // 500 ms
  EXPECT_EQ(mj.Phase, 1);
  Tick(6);
  EXPECT_EQ(mj.Phase, 0);
  EXPECT_EQ(mj.Dice, (std::array<uint8_t, 3>{0, 0, 0}));
  ASSERT_NE(mj.TurnTimer, nullptr);
  Deal(22, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
  mj.OnDiscard(1, 31);
  EXPECT_EQ(mj.TurnLeft, 15);
  Tick(51);
  EXPECT_EQ(mj.TurnLeft, 14);
  Tick(50 * 20);
  EXPECT_EQ(mj.TurnLeft, 0);  // stops at 0; the server times the turn out
  mj.OnDiscard(3, 32);
  EXPECT_EQ(mj.TurnLeft, 15);
}

TEST_F(MahjongTableTest, TheOwnHandFollowsTheServersMessages) {
  TZOR_Mj& mj = Open();
  mj.Phase = 0;
  Deal(22, {9, 1, 2, 3, 5, 5, 5, 8, 11, 12, 13, 21, 22});
  ASSERT_EQ(mj.Hand(), (Texts{"01", "02", "03", "05", "05", "05", "08", "09", "11", "12", "13", "21", "22"}));
  EXPECT_EQ(mj.TurnSeat, 1);
  EXPECT_EQ(mj.DealerSeat, 1);
  EXPECT_EQ(mj.Players[0].Score, -20);
  sent.clear();
  // The own draw of the fourth 5, then its concealed kong: the drawn tile
  // goes into the kong, the replacement joins the hand.
  mj.OnDraw(2, 5);
  EXPECT_EQ(mj.DrawnTile, 5);
  mj.OnConcealedKong(2, 5, 31);
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(mj.KongLists[0], Texts{"05"});
  EXPECT_EQ(mj.Hand(), (Texts{"01", "02", "03", "08", "09", "11", "12", "13", "21", "22", "31"}));
  EXPECT_EQ(mj.Melds[0].Kind, TZOR_Mj::kConcealedKong);
  // An own discard of another tile first merges the drawn one.
  mj.OnDraw(2, 7);
  mj.OnDiscard(2, 31);
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(mj.Hand(), (Texts{"01", "02", "03", "07", "08", "09", "11", "12", "13", "21", "22"}));
  EXPECT_EQ(mj.LastDiscarder, 1);
  // Flowers replaced: the new tiles join the hand, a flower among them
  // too, unreported; the flowers shown go to the exposed list.
  mj.OnFlowers(2, std::string{23, 45}, std::string{41, 42});
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(mj.ExposedLists[0], (Texts{"41", "42"}));
  EXPECT_EQ(mj.Hand().back(), "45");
  // The next frame's scan takes the flower out of the hand and reports it
  // with the seat, once.
  Tick();
  EXPECT_EQ(SentHex(), Texts{"98 2B 03 07 02 2D"});
  EXPECT_EQ(mj.Hand().back(), "23");
  Tick();
  EXPECT_TRUE(sent.empty());
  // Another seat's flowers are shown at its position.
  mj.OnFlowers(3, std::string{17}, std::string{43});
  EXPECT_EQ(mj.ExposedLists[1], Texts{"43"});
  EXPECT_TRUE(sent.empty());
  // A chi of another seat: the claimed tile in the middle, gone from the river.
  mj.OnDiscard(4, 27);
  sent.clear();
  mj.OnChi(1, 27, 26, 28);
  EXPECT_EQ(mj.ExposedLists[3], (Texts{"26", "27", "28"}));
  EXPECT_EQ(mj.RiverCount(), 1);
  // The own chi takes the two tiles from the hand.
  mj.OnDiscard(1, 4);
  sent.clear();
  mj.OnChi(2, 4, 2, 3);
  EXPECT_EQ(mj.ExposedLists[0], (Texts{"41", "42", "02", "04", "03"}));
  EXPECT_EQ(mj.Melds[1].Kind, TZOR_Mj::kChi);
  EXPECT_EQ(mj.Melds[1].Tile, 2);
  // A pong of another seat and its added kong become tile, marker, tile.
  mj.OnDiscard(1, 11);
  sent.clear();
  mj.OnPong(4, 11);
  mj.OnAddedKong(4, 11, 0);
  EXPECT_EQ(mj.ExposedLists[2], (Texts{"11", "53", "11"}));
  // Time-outs and draws are ignored in the result (the handler's rule);
  // the time-out in play sends the pass with the own seat.
  mj.OnTimeOut();
  EXPECT_EQ(SentHex(), Texts{"98 34 03 07 02"});
}

TEST_F(MahjongTableTest, TheResultWindowPagesAndItsButtons) {
  TZOR_Mj& mj = Open();
  mj.Phase = 0;
  std::string fans;
  for (int i = 0; i < 30; ++i) fans.push_back(static_cast<char>(i % 39));
  std::array<TZOR_Mj::SeatReveal, 4> hands;
  hands[1].Triplets = std::string{5};
  hands[1].Singles = std::string{9, 9};
  mj.OnResult(2, 13, fans, hands);
  EXPECT_EQ(mj.Phase, 2);
  EXPECT_EQ(mj.FanCodes.size(), 30u);
  EXPECT_EQ(mj.HandLists[0], (Texts{"05", "05", "05", "09", "09"}));
  const struct {
    int32_t x, y;
    int page;
    uint8_t up, down;
  } arrows[] = {{660, 180, 0, 1, 0}, {660, 300, 1, 0, 1}, {660, 300, 2, 0, 1}, {660, 300, 2, 0, 1}, {660, 180, 1, 1, 0}};
  for (const auto& a : arrows) {
    mj.MouseMove(0, a.x, a.y);
    mj.MouseDown(0, 0, a.x, a.y);
    EXPECT_EQ(mj.FanPage, a.page);
    EXPECT_EQ(mj.FanUpPressed, a.up);
    EXPECT_EQ(mj.FanDownPressed, a.down);
    mj.MouseUp(0, 0, a.x, a.y);
    EXPECT_EQ(mj.FanUpPressed + mj.FanDownPressed, 0);
  }
  Tick();  // the window draws its page
  sent.clear();
  mj.MouseMove(0, 600, 340);
  mj.MouseDown(0, 0, 600, 340);
  EXPECT_EQ(SentHex(), Texts{"98 33 03 07 02 02"});
  mj.MouseMove(0, 660, 340);
  mj.MouseDown(0, 0, 660, 340);
  EXPECT_EQ(SentHex(), Texts{"98 33 03 07 02 01"});
  EXPECT_EQ(mj.WaitingNextRound, 1);
  // The next deal starts the new round in play at once.
  mj.OnRoundScores({100, 0, -100, 0});
  EXPECT_EQ(mj.Players[0].RoundScore, 0);
  EXPECT_EQ(mj.Players[3].RoundScore, 100);
  Deal(23, {1, 2, 3});
  EXPECT_EQ(mj.Phase, 0);
  EXPECT_EQ(mj.WaitingNextRound, 0);
  EXPECT_TRUE(mj.FanCodes.empty());
  EXPECT_EQ(mj.Hand(), (Texts{"01", "02", "03"}));
  EXPECT_EQ(mj.TurnSeat, 3);
}

}  // namespace mahjong_table_test
