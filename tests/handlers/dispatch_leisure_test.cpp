// The leisure messages: the mahjong table's play and replies, the chess
// game's moves, the characters' poses, the lotto's draw, the mall's draws
// and the number lottery.
#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <tuple>

#include "base/game_events.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/lottery/b_dataform.h"
#include "features/lottery/b_grouplistbox.h"
#include "features/lottery/b_lotteryanim.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/dru_laba.h"
#include "features/lottery/yv_online_laba.h"
#include "features/lottery/zor_laba.h"
#include "features/lottery/zor_lotto2.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/pelk_chessman.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/wex_dicehandle.h"
#include "features/minigames/wex_lockform.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/minigames/zor_mj.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "gamedata/npc_table.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "support/hex.h"
#include "support/views/lottery_view.h"
#include "support/views/minigames_view.h"
#include "support/views/skills_view.h"
#include "world/drel_childmanager.h"
#include "world/drel_letcharfire.h"
#include "world/figure_canvas.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_airlight.h"

namespace dispatch_leisure_test {

using test_support::Hex;

class Leisure : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    globals.Keep(qm_NowTime);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_MsgSender, &sender);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    // The own character 21 sits at seat 1 of table 7 with 22, 23 and 24.
    men.Items(men.AddMan(21))->Name = "me";
    men.Items(men.AddMan(23))->Name = "West";
    role.SetCharacterId(21);
    qm_SceneCtrl->GameTablePlayers = {21, 22, 23, 24};
    qm_SceneCtrl->GameTableNo = 7;
    notes.Columns = 100;  // the lotto's lines unwrapped
  }
  void TearDown() override {
    globals.Restore();
    DispatchTest::TearDown();
  }
  void Leisure184(int sub, const std::string& rest) { stage.Dispatch(0xB8, Bytes({sub}) + rest); }

  Tqm_MenuHandler menu;
  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_GameSet settings;
  test_support::SavedGlobals globals;
};

using Texts = std::vector<std::string>;

TEST_F(Leisure, AMahjongHandIsPlayedAndAnsweredAtTheTable) {
  // Nothing happens without a table.
  Leisure184(65, "");
  EXPECT_TRUE(sent.empty());
  TZOR_Mj& mj = MiniGamesView().PlaceMahjong(std::make_unique<TZOR_Mj>());
  const size_t warnings = WarningLines().size();  // the table's pictures are not in this test's data
  EXPECT_EQ(mj.OwnSeat, 1);
  EXPECT_EQ(mj.TableNumber, 7);

  // A deal by seat 2: scores come biased by 60000, the tiles are sorted
  // into the hand.
  Leisure184(52, PackLong(22) + Bytes({1}) + PackLong(0) + PackLong(60000) + PackLong(59999) + PackLong(60010) +
                     PackLong(60000) + Bytes({31, 9, 7, 5, 3, 2, 1, 11, 13, 15, 21, 23, 31}));
  EXPECT_EQ(mj.Hand(), (Texts{"01", "02", "03", "05", "07", "09", "11", "13", "15", "21", "23", "31", "31"}));
  EXPECT_EQ(mj.SeatScores, (std::array<int32_t, 4>{0, -1, 10, 0}));
  EXPECT_EQ(mj.TurnSeat, 2);
  EXPECT_EQ(mj.DealerSeat, 2);
  EXPECT_EQ(mj.RoundWind, 1);

  // A drawn flower goes back at once with the seat; it is never the drawn
  // tile.
  Leisure184(58, Bytes({1, 1, 42}));
  EXPECT_EQ(SentHex(), Texts{"98 2B 03 07 01 2A"});
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(LastNote(), "已摸牌");
  // Another tile drawn and thrown away again: the hand stays.
  Leisure184(58, Bytes({1, 1, 33}));
  EXPECT_EQ(mj.DrawnTile, 33);
  Leisure184(59, Bytes({1, 1, 33}));
  EXPECT_EQ(mj.DrawnTile, 0);
  EXPECT_EQ(mj.Hand().size(), 13u);
  EXPECT_TRUE(sent.empty());

  // Another seat's draw carries no tile: it counts, and the own drawn tile
  // is cleared.
  const int draws = mj.DrawCount;
  Leisure184(58, Bytes({1, 2}));
  EXPECT_EQ(mj.DrawCount, draws + 1);
  EXPECT_EQ(mj.DrawnTile, 0);
  // Discards of other seats that the hand cannot claim are passed at once
  // with the own seat, not the tile; tile 10 is stored as rank 10, tile 33
  // as rank 3 suit 3.
  Leisure184(59, Bytes({1, 2, 17}));
  EXPECT_EQ(SentHex(), Texts{"98 34 03 07 01"});
  Leisure184(59, Bytes({1, 4, 10}));
  EXPECT_EQ(SentHex(), Texts{"98 34 03 07 01"});
  EXPECT_EQ(mj.River[0].Rank, 3);
  EXPECT_EQ(mj.River[0].Suit, 3);
  EXPECT_EQ(mj.River[2].Rank, 10);
  EXPECT_EQ(mj.River[2].Suit, 0);
  // A discard the hand can pong waits for the player.
  Leisure184(59, Bytes({1, 3, 31}));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(mj.ButtonEnabled[TZOR_Mj::kPongSlot], 1);

  // Seat 3 (display position 3) makes an exposed kong: t, 53, t; another
  // seat's kongs carry no replacement tile.
  Leisure184(55, Bytes({1, 3, 25}));
  EXPECT_EQ(mj.ExposedLists[2], (Texts{"25", "53", "25"}));
  Leisure184(56, Bytes({1, 4, 26}));
  EXPECT_EQ(mj.KongLists[3], Texts{"26"});
  // Tiles given to another seat show its flowers, report none and stay out
  // of the own hand.
  const size_t held = mj.Hand().size();
  Leisure184(53, Bytes({4, 1, 45, 42}));
  EXPECT_EQ(mj.ExposedLists[3], Texts{"42"});
  EXPECT_EQ(mj.Hand().size(), held);
  EXPECT_TRUE(sent.empty());
  // Seat 2 pongs the 17 it was passed; the newest 17 leaves the river.
  Leisure184(57, Bytes({1, 2, 17}));
  EXPECT_EQ(mj.ExposedLists[1], (Texts{"17", "17", "17"}));
  EXPECT_EQ(mj.RiverCode(1), 0);
  EXPECT_EQ(mj.LastDiscard, 33);
  EXPECT_EQ(mj.PongCount, 1);
  // ... and adds the fourth: t, t, t becomes t, 52, t.
  Leisure184(63, Bytes({2, 17, 0}));
  EXPECT_EQ(mj.ExposedLists[1], (Texts{"17", "52", "17"}));

  // The own pong of 31: two leave the hand, one meld of kind 2.
  Leisure184(57, Bytes({1, 1, 31}));
  EXPECT_EQ(std::count(mj.Hand().begin(), mj.Hand().end(), "31"), 0);
  EXPECT_EQ(mj.MeldCount, 1);
  EXPECT_EQ(mj.Melds[0].Kind, TZOR_Mj::kPong);
  EXPECT_EQ(mj.ExposedLists[0], (Texts{"31", "31", "31"}));

  // A drawn game ends it: no draws or passes until the next round.
  Leisure184(54, Bytes({0}));
  EXPECT_EQ(mj.FanCodes, Texts{"37"});
  EXPECT_EQ(LastNote(), "流  局");
  EXPECT_EQ(mj.Phase, 2);
  Leisure184(65, "");
  Leisure184(58, Bytes({1, 1, 42}));
  EXPECT_TRUE(sent.empty());
  // The own new tiles join the hand, a flower among them too, unreported:
  // the table's scan of the hand reports it.
  const size_t before = mj.Hand().size();
  Leisure184(53, Bytes({1, 2, 44, 12, 41, 43}));
  EXPECT_EQ(mj.ExposedLists[0], (Texts{"31", "31", "31", "41", "43"}));
  EXPECT_EQ(mj.Hand().size(), before + 2);
  EXPECT_EQ(mj.Hand().back(), "44");
  EXPECT_TRUE(sent.empty());
  // Ready for the next round.
  Leisure184(62, Bytes({1}));
  EXPECT_EQ(SentHex(), Texts{"98 33 03 07 01 01"});
  EXPECT_EQ(mj.WaitingNextRound, 1);
  Leisure184(64, PackLong(60100) + PackLong(60000) + PackLong(59900) + PackLong(60000));
  EXPECT_EQ(mj.SeatRoundScores, (std::array<int32_t, 4>{100, 0, -100, 0}));
  EXPECT_EQ(WarningLines().size(), warnings);
}

TEST_F(Leisure, TheOwnKongsAndTheWinnerOfAHand) {
  qm_SceneCtrl->GameTablePlayers = {23, 21, 22, 24};  // the own seat is 2 here
  TZOR_Mj& mj = MiniGamesView().PlaceMahjong(std::make_unique<TZOR_Mj>());
  EXPECT_EQ(mj.OwnSeat, 2);
  Leisure184(52, PackLong(21) + Bytes({1}) + PackLong(0) + PackLong(60000) + PackLong(60000) + PackLong(60000) +
                     PackLong(60000) + Bytes({5, 5, 5, 8, 8, 8, 8, 1, 2, 3, 11, 12, 13, 27}));
  // Four 8 in the dealer's first hand: a concealed kong can be declared.
  EXPECT_EQ(mj.ButtonEnabled[TZOR_Mj::kKongSlot], 1);
  Leisure184(56, Bytes({1, 2, 8, 29}));
  EXPECT_EQ(mj.KongLists[0], Texts{"08"});
  EXPECT_EQ(std::count(mj.Hand().begin(), mj.Hand().end(), "08"), 0);
  EXPECT_EQ(std::count(mj.Hand().begin(), mj.Hand().end(), "29"), 1);
  // An exposed kong of the own seat lists t, 51, t.
  Leisure184(55, Bytes({1, 2, 5, 28}));
  EXPECT_EQ(mj.ExposedLists[0], (Texts{"05", "51", "05"}));
  EXPECT_EQ(std::count(mj.Hand().begin(), mj.Hand().end(), "05"), 0);
  // Seat 1 (the one before the own) is display position 4.
  EXPECT_EQ(mj.PositionOf(1), 4);
  // Seat 1 wins with 5 points; every seat's hand is shown.
  Leisure184(54, Bytes({1, 5, 2, 27, 28}) + Bytes({1, 9, 2, 1, 1}) + Bytes({0, 1, 7}) + Bytes({0, 0}) + Bytes({0, 0}));
  EXPECT_EQ(mj.FanCodes, (Texts{"27", "28"}));
  EXPECT_EQ(mj.HandLists[3], (Texts{"01", "01", "09", "09", "09"}));
  EXPECT_EQ(mj.HandLists[0], Texts{"07"});
  EXPECT_EQ(LastNote(), "West胡牌,合计台数5台");
}

TEST_F(Leisure, OutOfRangeMahjongFieldsAreDroppedWithALogLine) {
  TZOR_Mj& mj = MiniGamesView().PlaceMahjong(std::make_unique<TZOR_Mj>());
  const std::string scores = PackLong(60000) + PackLong(60000) + PackLong(60000) + PackLong(60000);
  const struct {
    const char* name;
    int sub;
    std::string rest;
    bool logged;  // a warning line; otherwise a short message (an error)
  } cases[] = {
      {"a winner seat above 4", 54, Bytes({5, 3, 0}), true},
      {"a negative round value", 52, PackLong(22) + Bytes({1}) + PackLong(0xFFFFFFFFu) + scores, true},
      {"a flower seat of 0", 53, Bytes({0, 1, 12, 41}), true},
      {"a pong seat of 9", 57, Bytes({1, 9, 12}), true},
      {"a discard seat of 5", 59, Bytes({1, 5, 12}), true},
      {"a turn seat of 0", 61, Bytes({0, 60}), true},
      {"k of a result past the end", 54, Bytes({1, 3, 0, 9, 1, 2}), false},
      {"m of a result past the end", 54, Bytes({1, 3, 0, 0, 6, 1}) + Bytes({0, 0, 0, 0, 0, 0}), false},
      {"flower codes past the end", 53, Bytes({1, 2, 12, 13, 41}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t warnings = WarningLines().size();
    const auto before = std::make_tuple(mj.Phase, mj.FanCodes, mj.ExposedLists, mj.RiverCount(), mj.TurnSeat, mj.DealerId);
    if (c.logged) {
      Leisure184(c.sub, c.rest);
      EXPECT_EQ(WarningLines().size(), warnings + 1);
    } else {
      EXPECT_THROW(OnMahjongMessage(static_cast<uint8_t>(c.sub), c.rest), TFieldError);
    }
    EXPECT_EQ(std::make_tuple(mj.Phase, mj.FanCodes, mj.ExposedLists, mj.RiverCount(), mj.TurnSeat, mj.DealerId), before);
    EXPECT_TRUE(sent.empty());
  }
  // Lists stop at their arrays' ends: a full river drops the 71st discard,
  // a ninth own meld is not kept, extra dealt tiles past the work array are
  // dropped.
  for (int i = 0; i < 71; ++i) Leisure184(59, Bytes({1, 1, 12}));
  EXPECT_EQ(mj.RiverCount(), 70);
  for (int i = 0; i < 9; ++i) Leisure184(57, Bytes({1, 1, 12}));
  EXPECT_EQ(mj.MeldCount, 8);
  Leisure184(52, PackLong(22) + Bytes({1}) + PackLong(0) + scores + std::string(40, '\x05'));
  EXPECT_EQ(mj.Hand().size(), 30u);
}

// Ids, counts and amounts are ints with the top bit clear: one with it set
// ends the message at that field with the read error, and nothing the
// message would do is done (in a list, the records before it stay).
TEST_F(Leisure, AnIdCountOrAmountWithItsTopBitSetEndsTheMessage) {
  Trf_AirLightManager lanterns;
  globals.Set(AirLightManager, &lanterns);
  TQo qo;
  globals.Set(qm_Qo, &qo);
  qm_CommandForm = new Tqm_CommandForm();
  qm_CommandForm->UseItemId = 28201;
  MiniGamesView games;
  Leisure184(32, "");
  ASSERT_NE(games.Casino(), nullptr);
  TZOR_Mj& mj = games.PlaceMahjong(std::make_unique<TZOR_Mj>());
  TPelk_ChessMan& chess = games.PlaceChess(std::make_unique<TPelk_ChessMan>(std::vector<int32_t>{21, 22}, 7, 10));
  Leisure184(21, PackLong(40) + PackWord(100) + PackWord(100));
  TDrel_ItemNpcManager& objects = *SkillsView().ItemNpcManager();
  const std::string top = PackLong(0x80000015u);
  const std::string scores = PackLong(60000) + PackLong(60000) + PackLong(60000) + PackLong(60000);
  const struct {
    const char* name;
    int sub;
    std::string rest;
    // The message did something it must not (or undid a record before the
    // bad field).
    std::function<bool()> misapplied;
  } cases[] = {
      {"a sky lantern's player", 1, PackWord(2) + PackWord(3) + top + PackLong(10) + PackLong(20) + std::string(8, 'w'),
       [&lanterns] { return lanterns.Items(0) != nullptr; }},
      {"a training's proficiency", 9, PackWord(3001) + PackWord(3) + top, [] { return false; }},
      {"the opener of a table", 33, PackWord(0) + top + Bytes({2}), [] { return false; }},
      {"a player leaving a seat", 38, Bytes({1, 4}) + top, [] { return false; }},
      {"a mahjong dealer", 52, top + Bytes({1}) + PackLong(0) + scores + Bytes({1, 2}),
       [&mj] { return !mj.Hand().empty(); }},
      {"the loser of a chess game", 74, top + Bytes({1}), [&chess] { return chess.Over != 0; }},
      {"the first mover of a chess game", 76, top + PackLong(300) + PackLong(400),
       [&chess] { return chess.OwnChips != 0 || chess.OpponentChips != 0; }},
      {"a sand-castle total", 98, top, [] { return false; }},
      {"a character of a pose", 150, top + PackWord(3), [] { return false; }},
      {"the points of a pill", 172, top, [this] { return !Boxes().empty(); }},
      {"a fighter's gain", 173, top + PackWord(35), [&qo] { return qo.GainOn != 0; }},
      {"a child of a pose", 181, top + PackWord(3), [] { return false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t notesBefore = notes.Notices.size();
    EXPECT_THROW(Leisure184(c.sub, c.rest), TFieldError);
    EXPECT_FALSE(c.misapplied());
    EXPECT_EQ(notes.Notices.size(), notesBefore);
    EXPECT_TRUE(sent.empty());
  }
  // The same messages with the top bit clear are applied.
  Leisure184(22, PackLong(40));
  EXPECT_EQ(objects.Items(objects.FindItemNpc(40, TDrel_ItemNpc::kCampFire))->Value1, 1);
  Leisure184(172, PackLong(12));
  EXPECT_EQ(Boxes().back(), "你的神佑丹消了12学点");
}

// A camp fire's id is an int taken as it comes: one with its top bit set
// names its fire like any other, in a list, as a new fire, and for what
// 22..25 change on it.
TEST_F(Leisure, ACampFireIdWithItsTopBitSetNamesItsFire) {
  const uint32_t top = 0x80000015u, newTop = 0xFFFFFFFEu;
  Leisure184(20, PackLong(41) + PackWord(100) + PackWord(100) + Bytes({0, 0}) + PackLong(top) + PackWord(200) +
                     PackWord(210) + Bytes({3, 2}) + PackLong(42) + PackWord(300) + PackWord(300) + Bytes({0, 0}));
  ASSERT_NE(SkillsView().ItemNpcManager(), nullptr);
  TDrel_ItemNpcManager& objects = *SkillsView().ItemNpcManager();
  const auto fire = [&objects](uint32_t id) {
    return objects.Items(objects.FindItemNpc(id, TDrel_ItemNpc::kCampFire));
  };
  ASSERT_NE(fire(41), nullptr);
  ASSERT_NE(fire(top), nullptr);
  ASSERT_NE(fire(42), nullptr);
  EXPECT_EQ(std::make_tuple(fire(top)->Value1, fire(top)->Value2), std::make_tuple(uint8_t{3}, uint8_t{2}));
  Leisure184(21, PackLong(newTop) + PackWord(100) + PackWord(100));
  EXPECT_NE(fire(newTop), nullptr);
  Leisure184(22, PackLong(top));
  EXPECT_EQ(fire(top)->Value1, 1);
  Leisure184(23, PackLong(top) + Bytes({1}));
  EXPECT_EQ(fire(top)->Value2, 1);
  Leisure184(24, PackLong(top) + Bytes({9}));
  EXPECT_EQ(fire(top)->Value1, 9);
  Leisure184(25, PackLong(top));
  EXPECT_EQ(fire(top), nullptr);
  EXPECT_NE(fire(41), nullptr);
}

TEST_F(Leisure, TheServersLeaveCommandClosesTheMahjongTable) {
  MiniGamesView games;
  Tqm_MiniGames hub;
  globals.Keep(MiniGameHub);
  MiniGameHub = &hub;
  qm_SceneCtrl->StartMiniGame(38);
  ASSERT_NE(games.Mahjong(), nullptr);
  EXPECT_EQ(games.Mahjong()->TableNumber, 7);
  games.SetGameResult(1);
  Leisure184(62, Bytes({3}));
  EXPECT_EQ(games.Mahjong(), nullptr);
  EXPECT_NE(qm_SceneCtrl->SceneKind, 3);
  EXPECT_EQ(games.GameResult(), 0);
  sent.clear();
  Leisure184(65, "");  // no table: ignored
  EXPECT_TRUE(sent.empty());
}

TEST_F(Leisure, ChessMovesAreMirroredForTheSecondMoverAndCapture) {
  MiniGamesView games;
  const struct {
    bool ownFirst;
    std::string move;
    uint8_t piece, localFrom, localTo, captured;
  } cases[] = {
      // The first mover sees the points as sent.
      {true, Bytes({17, 5, 14}), 17, 5, 14, 0},
      {true, Bytes({26, 20, 83, 8}), 26, 20, 83, 8},
      // The second mover mirrors them: 91 - p.
      {false, Bytes({11, 71, 8, 25}), 11, 20, 83, 25},
      {false, Bytes({12, 55, 46, 0}), 12, 36, 45, 0},
  };
  // The game's missing sample pictures are logged once, at its first making.
  games.PlaceChess(std::make_unique<TPelk_ChessMan>(std::vector<int32_t>{21, 22}, 7, 10));
  const std::vector<std::string> warningsBefore = WarningLines();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.localTo);
    games.CloseChess();
    TPelk_ChessMan& chess = games.PlaceChess(std::make_unique<TPelk_ChessMan>(
        c.ownFirst ? std::vector<int32_t>{21, 22} : std::vector<int32_t>{22, 21}, 7, 10));
    chess.Turn = 0;
    const uint8_t side = chess.Cells[c.localFrom].Side;
    ASSERT_NE(side, 0);
    Leisure184(70, c.move);
    const auto& piece = chess.Pieces[c.piece];
    EXPECT_EQ(piece.Point, c.localTo);
    EXPECT_EQ(piece.X, TPelk_ChessMan::PointX(c.localTo));
    EXPECT_EQ(piece.Y, TPelk_ChessMan::PointY(c.localTo));
    EXPECT_EQ(piece.Right, piece.X + 43);
    EXPECT_EQ(piece.Bottom, piece.Y + 47);
    EXPECT_EQ(piece.Marked, 1);
    EXPECT_EQ(chess.Pieces[1].Marked, 0);
    EXPECT_EQ(chess.LastMoved, c.piece);
    EXPECT_EQ(chess.Cells[c.localTo].Side, side);
    EXPECT_EQ(chess.Cells[c.localFrom].Side, 0);
    EXPECT_EQ(chess.Turn, 1);
    int takenCount = 0;
    for (int n = 1; n <= TPelk_ChessMan::kPieces; ++n) takenCount += chess.Pieces[n].Captured;
    EXPECT_EQ(takenCount, c.captured ? 1 : 0);
    if (c.captured) {
      const auto& taken = chess.Pieces[c.captured];
      EXPECT_EQ(taken.Captured, 1);
      EXPECT_EQ(taken.Point, 0);
      EXPECT_EQ(taken.X, -100);
      EXPECT_EQ(taken.Y, -100);
      EXPECT_EQ(taken.Right, 0);
    }
  }
  EXPECT_EQ(WarningLines(), warningsBefore);
  // A piece or point outside the board drops the message.
  TPelk_ChessMan& chess = *games.Chess();
  const auto before = chess.Pieces;
  EXPECT_THROW(Leisure184(70, Bytes({33, 1, 2})), std::out_of_range);
  EXPECT_THROW(Leisure184(70, Bytes({1, 1, 91})), std::out_of_range);
  EXPECT_THROW(Leisure184(70, Bytes({1, 1, 2, 40})), std::out_of_range);
  EXPECT_EQ(chess.Pieces[1].Point, before[1].Point);
}

TEST_F(Leisure, ChessBannersClocksAndTheEndOfAGame) {
  TPelk_ChessMan& chess =
      MiniGamesView().PlaceChess(std::make_unique<TPelk_ChessMan>(std::vector<int32_t>{21, 22}, 7, 10));
  const struct {
    int32_t loser;
    uint8_t reason;
    int banner;  // -1 none
  } ends[] = {{21, 1, 0}, {21, 2, 1}, {21, 4, 3}, {22, 1, 4}, {22, 3, 6}, {22, 4, 7}, {22, 5, -1}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.reason);
    chess.ContinueQuestion = 1;
    chess.DrawAccepted = 1;
    Leisure184(74, PackLong(e.loser) + Bytes({e.reason}));
    for (int b = 0; b < 8; ++b) EXPECT_EQ(chess.EndBanners[b], b == e.banner ? 1 : 0) << b;
    EXPECT_EQ(chess.DrawAccepted, 0);
    EXPECT_EQ(chess.ContinueQuestion, e.reason == 2 ? 0 : 1);
    EXPECT_EQ(chess.Over, 1);
  }
  EXPECT_STREQ(TPelk_ChessMan::EndText(1), "你不愿意继续 即将离开游戏");
  // Answer 3 stamps the time but raises no banner.
  qm_NowTime = 5000;
  Leisure184(73, Bytes({3}));
  EXPECT_EQ(chess.BannerTime, 5000u);
  EXPECT_EQ(chess.DrawRefused + chess.DrawAccepted, 0);
  Leisure184(73, Bytes({2}));
  EXPECT_EQ(chess.DrawRefused, 1);
  // The clocks: while it is the own turn the stopped clock is the
  // opponent's, 125 s of 10 minutes used.
  qm_NowTime = 900000;
  chess.Turn = 1;
  Leisure184(75, PackWord(30) + Bytes({5}) + PackWord(125) + Bytes({4}));
  EXPECT_EQ(chess.StoppedClockText, "7分55秒");
  EXPECT_EQ(chess.OwnClockStart, 900000u - 30000u);
  EXPECT_EQ(chess.OpponentMoves, 4);
  EXPECT_EQ(TPelk_ChessMan::FrozenClockText(700000, 10), "0分0秒");
  // A new game where the opponent moves first: the own value is that of
  // participant 1 (the own id), the board turns round.
  Leisure184(76, PackLong(22) + PackLong(300) + PackLong(400));
  EXPECT_EQ(chess.OwnFirst, 0);
  EXPECT_EQ(chess.Turn, 0);
  EXPECT_EQ(chess.OwnChips, 300u);
  EXPECT_EQ(chess.OpponentChips, 400u);
  EXPECT_EQ(chess.Pieces[17].Point, 86);
  EXPECT_EQ(chess.Cells[86].KingMark, 1);
  EXPECT_EQ(chess.Over, 0);
  EXPECT_EQ(chess.OwnName, "me");
  // The leave notice of a running chess game: the opponent's name is
  // empty, so the line takes the name the player lists know; the game then
  // leaves its table.
  sent.clear();
  Leisure184(198, Bytes({2}) + PackLong(23) + Bytes({2}));
  EXPECT_EQ(LastNote(), "West离开游戏");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 BE 07 03", "98 16 05 00"}));
  Leisure184(198, Bytes({2}) + PackLong(21) + Bytes({1}));
  EXPECT_EQ(LastNote(), "me筹码不足，无法进行游戏...");
}

TEST_F(Leisure, TheTableWindowsAnswersAndAnOpponentLeaving) {
  MiniGamesView games;
  Leisure184(32, "");
  ASSERT_NE(games.Casino(), nullptr);
  games.Casino()->Idle = false;
  games.Casino()->AwaitedTable = 4;
  Leisure184(36, Bytes({0}));
  EXPECT_EQ(LastNote(), "加入失败");
  EXPECT_TRUE(games.Casino()->Idle);
  EXPECT_EQ(games.Casino()->AwaitedTable, 0);
  games.Casino()->JoinPossible = true;
  Leisure184(36, Bytes({3}));
  EXPECT_EQ(LastNote(), "加入成功");
  EXPECT_FALSE(games.Casino()->JoinPossible);
  games.Casino()->Idle = false;
  Leisure184(33, PackWord(0) + PackLong(22) + Bytes({2}));
  EXPECT_EQ(LastNote(), "此桌已经有人开局");
  EXPECT_TRUE(games.Casino()->Idle);
  // A player who is not in the running game only changes the window; an
  // opponent's leaving is told.
  qm_SceneCtrl->SceneKind = 3;
  qm_SceneCtrl->MiniGameKind = 38;
  const size_t notesBefore = notes.Notices.size();
  Leisure184(38, Bytes({1, 4}) + PackLong(99));
  Leisure184(38, Bytes({1, 4}) + PackLong(21));
  EXPECT_EQ(notes.Notices.size(), notesBefore);
  Leisure184(38, Bytes({1, 4}) + PackLong(23));
  EXPECT_EQ(LastNote(), "对方已离开此局");
}

// The pose a message gives a character is the body it is drawn with (a
// look code here, blinking by its timed start) until a pose 0 gives it its
// own figure back.
TEST_F(Leisure, ACharactersPoseIsTheBodyItIsDrawnWith) {
  struct Bodies : Tqm_FigureCanvas {
    void Role(bool, int32_t, int32_t, int32_t code, int32_t, int32_t, int32_t, int32_t, Tqm_MemSur&) override {
      drawn.push_back(code);
    }
    void Composite(bool, int32_t, int32_t, int32_t figure, int32_t, int32_t, int32_t, std::array<uint16_t, 3>,
                   int32_t, Tqm_MemSur&) override {
      drawn.push_back(figure);
    }
    void Additive(int32_t, int32_t, const Tqm_MemSur&, const TRect&, Tqm_MemSur&) override {}
    void Keyed(int32_t, int32_t, const Tqm_MemSur&, const TRect&, Tqm_MemSur&) override {}
    std::vector<int32_t> drawn;
  } bodies;
  test_support::ScopedGlobal canvasGuard(FigureCanvas, static_cast<Tqm_FigureCanvas*>(&bodies));
  qm_CommandForm = new Tqm_CommandForm();
  Tqm_Man* other = men.FindMan(23);
  other->Figure = 3;
  Tqm_PlainPic screen(8, 8);
  const auto drawAfter = [&](uint32_t ms) {
    qm_NowTime += ms;
    other->DrawByFigure(0, 0, {}, 7, 0, screen);
    return bodies.drawn.back();
  };
  EXPECT_EQ(drawAfter(0), 3);
  Leisure184(150, PackLong(23) + PackWord(41109));
  EXPECT_EQ(drawAfter(100), 41109);
  EXPECT_EQ(drawAfter(101), 41110);
  EXPECT_EQ(drawAfter(20), 41109);
  Leisure184(150, PackLong(23) + PackWord(0));
  EXPECT_EQ(drawAfter(0), 3);
}

// A child's pose is the figure it is drawn in, until a pose 0 gives it its
// own figure back; a record of a child not on the map changes nothing.
TEST_F(Leisure, AChildsPoseIsTheFigureItIsDrawnIn) {
  struct Bodies : Tqm_FigureCanvas {
    void Role(bool, int32_t, int32_t, int32_t code, int32_t, int32_t, int32_t, int32_t, Tqm_MemSur&) override {
      drawn.push_back(code);
    }
    void Composite(bool, int32_t, int32_t, int32_t figure, int32_t, int32_t, int32_t, std::array<uint16_t, 3>,
                   int32_t, Tqm_MemSur&) override {
      drawn.push_back(figure);
    }
    void Additive(int32_t, int32_t, const Tqm_MemSur&, const TRect&, Tqm_MemSur&) override {}
    void Keyed(int32_t, int32_t, const Tqm_MemSur&, const TRect&, Tqm_MemSur&) override {}
    std::vector<int32_t> drawn;
  } bodies;
  test_support::ScopedGlobal canvasGuard(FigureCanvas, static_cast<Tqm_FigureCanvas*>(&bodies));
  TDrel_ChildManager children;
  test_support::ScopedGlobal childrenGuard(ChildManager, &children);
  qm_CommandForm = new Tqm_CommandForm();
  const int32_t slot = children.CreateChild(23 + 30000000u);
  ASSERT_GE(slot, 0);
  TDrel_ChildMan* child = children.Items(slot);
  child->Figure = 3;
  Tqm_PlainPic screen(8, 8);
  const auto drawn = [&] {
    bodies.drawn.clear();
    child->Draw(0, 0, screen);
    return bodies.drawn.empty() ? -1 : bodies.drawn.back();
  };
  ASSERT_EQ(drawn(), 3);
  // Code 5 is shown as body 6; a look code above 10000 is drawn whole.
  Leisure184(181, PackLong(23) + PackWord(5));
  EXPECT_EQ(drawn(), 6);
  Leisure184(181, PackLong(24) + PackWord(20507) + PackLong(23) + PackWord(20507));
  EXPECT_EQ(drawn(), 20507);
  Leisure184(181, PackLong(23) + PackWord(0));
  EXPECT_EQ(drawn(), 3);
}

TEST_F(Leisure, CharacterPosesAreNormalisedAndShown) {
  const uint16_t savedIndex = gamedata::NpcIndex[41087];
  const gamedata::NpcRecord savedRecord = gamedata::NpcTable[1];
  gamedata::NpcIndex[41087] = 1;
  gamedata::NpcTable[1].SetU16(25, 777);
  qm_CommandForm = new Tqm_CommandForm();
  Tqm_Man* other = men.FindMan(23);
  const struct {
    uint16_t code, shown;
  } cases[] = {{1, 1}, {4, 4}, {5, 6}, {8, 128}, {10, 130}, {11, 132}, {13, 134}, {14, 14},
               {10000, 10000}, {40022, 777}, {41051, 777}, {41087, 777}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    other->PoseFlag = 0;
    Leisure184(150, PackLong(23) + PackWord(c.code));
    EXPECT_EQ(other->PoseFlag, 1);
    EXPECT_EQ(other->PoseCode, c.shown);
  }
  // Pose 0 clears the pose, except on scene 3345.
  Leisure184(150, PackLong(23) + PackWord(0));
  EXPECT_EQ(other->PoseFlag, 0);
  qm_SceneCtrl->MapId = 3345;
  Leisure184(150, PackLong(23) + PackWord(0));
  EXPECT_EQ(other->PoseFlag, 1);
  EXPECT_EQ(other->PoseCode, 10102);
  // Two records, the own one also on the command panel; a timed pose keeps
  // its start.
  qm_NowTime = 1234;
  Leisure184(150, PackLong(21) + PackWord(5) + PackLong(23) + PackWord(41109));
  EXPECT_EQ(qm_CommandForm->OwnPoseCode, 6);
  EXPECT_EQ(men.FindMan(21)->PoseCode, 6);
  EXPECT_EQ(other->PoseTime, 1234u);
  // A guess of the own character (a flag byte of 1 after the last record)
  // waits for its timed action and changes no pose now.
  Leisure184(150, PackLong(21) + PackWord(8) + Bytes({1}));
  EXPECT_EQ(stage.WaitingPose, 128);
  EXPECT_EQ(men.FindMan(21)->PoseCode, 6);
  // A record cut short drops the rest after the complete ones.
  EXPECT_THROW(Leisure184(150, PackLong(23) + PackWord(3) + PackLong(21)), std::out_of_range);
  EXPECT_EQ(other->PoseCode, 3);
  gamedata::NpcIndex[41087] = savedIndex;
  gamedata::NpcTable[1] = savedRecord;
}

TEST_F(Leisure, LottoDrawsAreAnnouncedOrAnimated) {
  LotteryView lottery;
  const auto draw = [this](uint16_t issue) {
    stage.Dispatch(0x97, Bytes({37, 4}) + PackWord(issue) + Bytes({3, 9, 14, 22, 30, 41, 7}));
  };
  stage.Dispatch(0x97, Bytes({37, 1}) + PackWord(121));
  ASSERT_NE(lottery.TicketWindow(), nullptr);
  EXPECT_EQ(lottery.TicketWindow()->CurrentIssue, 121);
  // The account's settings file keeps the draw animation off (flag 23, byte
  // 75 of its record): two lines; an earlier issue leaves the window as it is.
  settings.ResetDefaults();
  std::string file = settings.SettingsFileBytes();
  ASSERT_EQ(file[75], 1);  // on by default
  file[75] = 0;
  ASSERT_EQ(settings.LoadSettingsBytes(file), Tqm_GameSet::SettingsResult::Applied);
  sent.clear();
  draw(120);
  ASSERT_GE(notes.Lines.size(), 2u);
  EXPECT_EQ(notes.Lines[notes.Lines.size() - 2], "乐透讯息:第120期乐透彩开奖结果");
  EXPECT_EQ(notes.Lines.back(), "3,9,14,22,30,41,特别号:7");
  EXPECT_FALSE(lottery.TicketWindow()->SalesClosed);
  // The defaults (no settings file) play the animation, except during a
  // battle: the lines again, nothing sent.
  settings.ResetDefaults();
  ASSERT_EQ(settings.SettingsFileBytes()[75], 1);  // and it is saved on
  TQo_Fight fight;
  {
    test_support::ScopedGlobal fightGuard(QoFight, &fight);
    notes.Lines.clear();
    draw(121);
    EXPECT_EQ(notes.Lines.size(), 2u);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(lottery.DrawAnimation(), nullptr);
    EXPECT_TRUE(lottery.TicketWindow()->SalesClosed);
  }
  // Outside a battle the animation shows the draw and asks for the issue.
  notes.Lines.clear();
  draw(121);
  EXPECT_TRUE(notes.Lines.empty());
  ASSERT_NE(lottery.DrawAnimation(), nullptr);
  EXPECT_EQ(lottery.DrawAnimation()->Issue, 121);
  EXPECT_EQ(lottery.DrawAnimation()->DrawnNumbers, (std::array<uint8_t, 7>{3, 9, 14, 22, 30, 41, 7}));
  EXPECT_EQ(SentHex(), Texts{"A2 1B 79 00"});
  // News lines of kinds 2 and 3.
  stage.Dispatch(0x97, Bytes({37, 2}) + PackWord(122));
  EXPECT_EQ(notes.Lines.back(), "乐透讯息:第122期乐透彩即将开奖");
  // Kind 3 carries two bytes and changes nothing.
  const size_t newsLines = notes.Lines.size();
  stage.Dispatch(0x97, Bytes({37, 3, 2, 41}));
  EXPECT_EQ(notes.Lines.size(), newsLines);
}

// News of kind 5 reopens the sales on 0 and closes them on 1; any other
// state leaves them as they are.
TEST_F(Leisure, LottoSalesStateNews) {
  LotteryView lottery;
  const struct {
    bool closedBefore;
    uint8_t state;
    bool closedAfter;
  } cases[] = {{true, 0, false}, {false, 0, false}, {false, 1, true}, {true, 1, true},
               {false, 2, false}, {true, 2, true}, {true, 255, true}};
  stage.Dispatch(0x97, Bytes({37, 1}) + PackWord(121));
  ASSERT_NE(lottery.TicketWindow(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int(c.state) << (c.closedBefore ? " while closed" : " while open"));
    lottery.TicketWindow()->SalesClosed = c.closedBefore;
    stage.Dispatch(0x97, Bytes({37, 5, c.state}));
    EXPECT_EQ(lottery.TicketWindow()->SalesClosed, c.closedAfter);
  }
}

TEST_F(Leisure, LottoPicksBetsAndClaims) {
  // Three computer picks: three picks added, one count line.
  stage.Dispatch(0x97, Bytes({32}) + PackWord(5) + PackLong(900) + PackWord(0) + Bytes({1, 2, 3, 4, 5, 6}) +
                           Bytes({7, 8, 9, 10, 11, 12}) + Bytes({13, 14, 15, 16, 17, 18}) + Bytes({19, 20}));
  ASSERT_NE(LotteryView().TicketWindow(), nullptr);
  EXPECT_EQ(LotteryView().TicketWindow()->GroupList->GroupCount(), 3u);
  EXPECT_EQ(LastNote(), "您的电脑选号已有5组");
  int64_t money = 0;
  role.AttributeValue(60, money);
  EXPECT_EQ(money, 900);
  // A bet result outside 1..2 writes nothing but stores the money.
  const size_t lines = notes.Notices.size();
  stage.Dispatch(0x97, Bytes({33, 3}) + PackLong(800));
  EXPECT_EQ(notes.Notices.size(), lines);
  role.AttributeValue(60, money);
  EXPECT_EQ(money, 800);
  stage.Dispatch(0x97, Bytes({35, 2}) + PackLong(800));
  EXPECT_EQ(LastNote(), "购买组合包牌失败");
  // Claims: complete 33-byte records only.
  stage.Dispatch(0x97, Bytes({39}) + PackWord(1) + PackLong(0) + Bytes({4}) + std::string(32, '\0') + Bytes({1}));
  EXPECT_EQ(LastNote(), "聪明包牌兑奖成功");
  stage.Dispatch(0x97, Bytes({40}) + PackWord(118));
  EXPECT_EQ(LastNote(), "第118期的奖已经兑过了");
  // The exchange values: a negative one is refused where it stands.
  qm_ControlForm = new Tqm_ControlForm();
  EXPECT_THROW(stage.Dispatch(0x97, Bytes({42}) + PackLong(1) + PackLong(2) + PackLong(-3) + PackLong(4)),
               std::out_of_range);
  EXPECT_EQ(qm_ControlForm->ExchangeQuantities, (std::array<int32_t, 4>{1, 2, 0, 0}));
}

// The purchases (38) and the prizes (41) of an issue reach the prize window
// only while it is open: answers arriving after it closed neither make it
// again nor ask for anything, and the next opening starts empty. The issue
// draws (36) make it unasked; it goes when the game ends.
TEST_F(Leisure, PurchasesAndPrizesReachOnlyAnOpenPrizeWindow) {
  LotteryView lottery;
  const std::string purchases = Bytes({38}) + PackWord(121) + Bytes({1}) + PackWord(1) + Bytes({3, 9, 14, 22, 30, 41});
  const std::string prizes = Bytes({41}) + PackWord(121);
  stage.Dispatch(0x97, purchases);
  stage.Dispatch(0x97, prizes);
  EXPECT_EQ(lottery.PrizeWindow(), nullptr);
  EXPECT_TRUE(sent.empty());
  // Opened at its NPC, both reach it.
  LotteryModule::Get().OpenPrizeWindowForNpc();
  ASSERT_NE(lottery.PrizeWindow(), nullptr);
  stage.Dispatch(0xBC, Bytes({78}) + PackWord(122));
  stage.Dispatch(0x97, purchases);
  ASSERT_FALSE(lottery.PrizeWindow()->Lines().empty());
  EXPECT_EQ(lottery.PrizeWindow()->Lines().front(), "您所购买的玩家选号共有1组_");
  stage.Dispatch(0x97, prizes);
  EXPECT_EQ(lottery.PrizeWindow()->SpecialRewardIssue, 122);
  // Closed by its button, then late answers.
  lottery.PrizeWindow()->CloseButton->OnMouseDown();
  ASSERT_EQ(lottery.PrizeWindow(), nullptr);
  sent.clear();
  stage.Dispatch(0x97, purchases);
  stage.Dispatch(0x97, prizes);
  EXPECT_EQ(lottery.PrizeWindow(), nullptr);
  EXPECT_TRUE(sent.empty());
  LotteryModule::Get().OpenPrizeWindowForNpc();
  ASSERT_NE(lottery.PrizeWindow(), nullptr);
  EXPECT_TRUE(lottery.PrizeWindow()->Lines().empty());
  lottery.PrizeWindow()->CloseButton->OnMouseDown();
  // The issue draws make it unasked; made so, it goes with its game.
  stage.Dispatch(0x97, Bytes({36}) + PackWord(0) + PackWord(0));
  ASSERT_NE(lottery.PrizeWindow(), nullptr);
  GameEvent<GameLeaving>::Raise({});
  EXPECT_EQ(lottery.PrizeWindow(), nullptr);
}

TEST_F(Leisure, DrawsSpinToTheSlotOfThePrize) {
  LotteryView lottery;
  const auto event = [this](int sub, const std::string& rest) { stage.Dispatch(0x32, Bytes({sub}) + rest); };
  // The slot machine: the first slot holding the item won.
  event(96, Bytes({1}));
  ASSERT_NE(lottery.MallSlotMachine(), nullptr);
  role.LabaPrizes[4] = 500;
  role.LabaPrizes[9] = 600;
  role.LabaPrizes[15] = 600;
  event(97, PackWord(600));
  EXPECT_EQ(lottery.MallSlotMachine()->Target, 10);
  EXPECT_EQ(lottery.MallSlotMachine()->State, LabaState::Spinning);
  event(98, PackWord(0) + Bytes({4}));
  EXPECT_EQ(lottery.MallSlotMachine()->State, LabaState::Doubling);
  EXPECT_EQ(lottery.MallSlotMachine()->DoubleWon, 4);
  event(97, PackWord(0));
  EXPECT_EQ(LastNote(), "点数不足");

  // The online draw: 25 records, only the first 22 reach the slots (in a
  // random order); the result spins to the slot of its triple.
  std::string records;
  for (int i = 1; i <= 25; ++i) records += JoinText({Bytes({i}), PackWord(static_cast<uint16_t>(1000 + i)), Bytes({i})});
  event(112, records);
  ASSERT_NE(lottery.OnlineDraw(), nullptr);
  std::set<uint16_t> ids;
  for (const auto& prize : role.OnlineLabaPrizes) ids.insert(prize.ItemId);
  EXPECT_EQ(ids.size(), 22u);
  EXPECT_EQ(*ids.begin(), 1001);
  EXPECT_EQ(*ids.rbegin(), 1022);
  event(113, Bytes({7}) + PackWord(1007) + Bytes({7}));
  ASSERT_GE(lottery.OnlineDraw()->Target, 1);
  EXPECT_EQ(role.OnlineLabaPrizes[lottery.OnlineDraw()->Target - 1].ItemId, 1007);
  EXPECT_EQ(lottery.OnlineDraw()->Plays, 1);

  // The special box: the last byte is the prize count (an unmapped count
  // keeps the item), and the place matched is the one with count 1.
  std::string boxRecords;
  for (int i = 1; i <= 18; ++i) boxRecords += Bytes({2}) + PackWord(static_cast<uint16_t>(37000 + i)) + Bytes({i % 3});
  event(115, boxRecords);
  ASSERT_NE(lottery.TreasureBoxMachine(), nullptr);
  role.KeyInUse = 37509;
  event(116, Bytes({2}) + PackWord(37004) + Bytes({36}));
  EXPECT_NE(lottery.TreasureBoxMachine()->SpecialText.find("36个"), std::string::npos);
  ASSERT_GE(lottery.TreasureBoxMachine()->Target, 1);
  EXPECT_EQ(role.BoxPrizes[lottery.TreasureBoxMachine()->Target - 1], (LabaPrizeRec{2, 37004, 1}));
  // Without the window the prize is only written.
  lottery.CloseTreasureBoxMachine();
  event(116, Bytes({2}) + PackWord(37004) + Bytes({36}));
  EXPECT_EQ(LastNote().rfind("恭喜获得", 0), 0u);
}

TEST_F(Leisure, TheLotteryDrawTakesEveryTicketOfTheContainer) {
  // Tickets beyond the container's used slots go as well.
  role.SetAttribute(60, 1000);
  for (int slot : {0, 3, 40}) role.Bags[2][slot] = RoleItemRec{40322, 0, 0, 1, 0, 0};
  role.ItemCounts[2] = 3;
  role.ItemTotal = 3;
  role.UsedSlots[2] = 2;
  stage.Dispatch(0xA5, PackLong(1000));
  EXPECT_EQ(LastNote(), "您未中奖");
  EXPECT_EQ(role.CountItem(40322), 0);
  EXPECT_EQ(role.ItemCounts[2], 0);
  stage.Dispatch(0xA5, PackLong(1300));
  EXPECT_EQ(LastNote(), "本期字花开奖您共赢得300元");
  // The lottery chat channel follows its switch.
  settings.ChannelSwitchBytes.fill(0);
  stage.Dispatch(0xA6, "go");
  EXPECT_TRUE(notes.Lines.empty());
  settings.ChannelSwitchBytes[static_cast<size_t>(Tqm_GameSet::SwitchPlace(10))] = 1;
  stage.Dispatch(0xA6, "go");
  ASSERT_FALSE(notes.Lines.empty());
  EXPECT_EQ(notes.Lines.back(), "<字花>: go");
}

TEST_F(Leisure, TheMultiPlayerDiceGame) {
  const auto dice = [this](int sub, const std::string& rest) { stage.Dispatch(0xAB, Bytes({sub}) + rest); };
  qm_SceneCtrl->SceneKind = 0;
  stage.Dispatch(0x9A, Bytes({3}));
  ASSERT_NE(MiniGamesView().PartyTable(), nullptr);
  Wex_MultiDiceHandle& game = *MiniGamesView().PartyTable();
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 4);
  EXPECT_EQ(qm_SceneCtrl->DiceMode, 1);
  for (int k = 0; k < 7; ++k) game.Players[k] = static_cast<uint32_t>(30 + k);
  game.Sums[6] = 9;
  // The bet fixed: phase 1 becomes 2, phase 5 stays.
  game.State = 5;
  dice(4, PackLong(100));
  EXPECT_EQ(game.State, 5);
  EXPECT_EQ(game.Pot, 100);
  game.State = 1;
  dice(4, PackLong(100));
  EXPECT_EQ(game.State, 2);
  // A bet of a player who is not seated still adds to the pot.
  dice(1, PackLong(99));
  EXPECT_EQ(game.Pot, 200);
  dice(1, PackLong(32));
  EXPECT_EQ(game.Confirmed[2], 1);
  EXPECT_EQ(game.Pot, 300);
  // The dice of a seated player.
  dice(3, PackLong(33) + Bytes({4, 5}));
  EXPECT_EQ(game.Sums[3], 9);
  EXPECT_EQ(game.State, 6);
  // The player of the last slot leaves: slot 6 is cleared, nothing moves;
  // one in slot 2 leaves: the later ones move down.
  dice(2, PackLong(36));
  EXPECT_EQ(game.Players[6], 0u);
  EXPECT_EQ(game.Sums[6], 0);
  EXPECT_EQ(game.Players[5], 35u);
  dice(2, PackLong(32));
  EXPECT_EQ(game.Players[2], 33u);
  EXPECT_EQ(game.Sums[2], 9);
  EXPECT_EQ(game.Players[5], 0u);
  dice(10, Bytes({2}));
  EXPECT_EQ(LastNote(), "已有人确认赌注不可变更赌注");
  // The leader leaves: the game ends and the scene comes back.
  dice(2, PackLong(30));
  EXPECT_EQ(LastNote(), "队长结束赌局");
  EXPECT_EQ(MiniGamesView().PartyTable(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 0);
}

TEST_F(Leisure, TheDiceTableRollAndTheLockList) {
  MiniGamesView games;
  role.SetAttribute(60, 1000);
  stage.Dispatch(0x9A, Bytes({1}));
  ASSERT_NE(games.HouseTable(), nullptr);
  games.HouseTable()->TotalBet = 100;
  stage.Dispatch(0x9B, Bytes({1, 2, 6}) + PackLong(1300));
  EXPECT_EQ(games.HouseTable()->Win, 200);
  EXPECT_EQ(games.HouseTable()->State, 2);
  EXPECT_EQ(games.HouseTable()->Dice, (std::array<int32_t, 3>{1, 2, 6}));
  int64_t money = 0;
  role.AttributeValue(60, money);
  EXPECT_EQ(money, 1300);
  // The lock list: a number of a name not sent names an empty one; a
  // number outside 1..41 ends it, the lines before it stay.
  const std::string names = Bytes({2, 3}) + "Ann" + Bytes({2}) + "Bo";
  const auto record = [](int32_t id, int number, uint16_t value) {
    return PackLong(id) + Bytes({number}) + PackWord(value) + PackWord(0);
  };
  stage.Dispatch(0x9A, Bytes({4}) + names + record(7, 2, 15) + record(8, 41, 1));
  ASSERT_NE(games.LockList(), nullptr);
  EXPECT_EQ(games.LockList()->Lines, (Texts{"7 Bo 15", "8  1"}));
  EXPECT_EQ(games.LockList()->LineCount, 2);
  for (int bad : {0, 42}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(stage.Dispatch(0x9A, Bytes({4}) + names + record(7, 2, 15) + record(8, bad, 1)), std::out_of_range);
    EXPECT_EQ(games.LockList()->Lines, Texts{"7 Bo 15"});
    EXPECT_EQ(games.LockList()->LineCount, 1);
  }
}

// A wish hung on the map's tree (184/163) rises in firework letters under its
// crown and lights the tree; the own sand castle finished (184/95) sounds.
TEST_F(Leisure, AWishRisesInFireworkLettersAndTheOwnFinishedSandCastleSounds) {
  globals.Keep(MapViewHooks);
  SkillsView().FreeItemNpcManager();
  MapViewHooks.MapNumber = [] { return static_cast<uint16_t>(77); };
  // A sound manager whose effects are recorded, for this test only.
  struct SoundsOff {
    ~SoundsOff() { SoundManager.reset(); }
  } soundsOff;
  SoundManager =
      std::make_unique<TsoundForm>(std::vector<std::unique_ptr<Tqm_MrgFile>>{}, platform::AudioBackend::Recording);
  if (!SoundManager->EffectsOn()) SoundManager->ToggleEffects();
  players.Ensure(23)->SetName("West");
  Leisure184(162, PackWord(77) + PackWord(400) + PackWord(500) + PackWord(0));
  TDrel_ItemNpcManager& objects = *SkillsView().ItemNpcManager();
  TDrel_ItemNpc* tree = objects.Items(objects.FindItemNpc(77, TDrel_ItemNpc::kWishingTree));
  ASSERT_NE(tree, nullptr);
  tree->Delta = 0;
  FireTextRegistry.Clear();
  Leisure184(163, PackLong(23) + "Peace");
  ASSERT_NE(FireTextRegistry.Shows[0], nullptr);
  const TDrel_LetCharFire& show = *FireTextRegistry.Shows[0];
  EXPECT_EQ(FireTextRegistry.Counts[0], 5u);
  // A show of the first style stands 185 pixels left of and 260 above its point.
  EXPECT_GE(show.OriginX + 185, tree->Left + 100 - 15);
  EXPECT_LE(show.OriginX + 185, tree->Left + 100 + 14);
  EXPECT_GE(show.OriginY + 260, tree->Top + 300 - 30);
  EXPECT_LE(show.OriginY + 260, tree->Top + 300 + 29);
  EXPECT_EQ(tree->Delta, 1);
  FireTextRegistry.Clear();

  struct Case {
    uint32_t castle;
    bool sounds;
  } cases[] = {{23, false}, {21, true}};
  for (const Case& c : cases) {
    LastSoundName.clear();
    Leisure184(95, PackLong(static_cast<int32_t>(c.castle)) + PackLong(2599));
    EXPECT_EQ(LastSoundName, c.sounds ? "SG16" : "") << c.castle;
  }
}

}  // namespace dispatch_leisure_test
