// The two-player boards of the game tables: the Go board's clocks, moves,
// ko point, captures and passes, the five-in-a-row board's five search,
// move timers and winning row, and the match around both (requests,
// answers, limits, the end question, leaving).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_bytes.h"
#include "features/minigames/b_gobang.h"
#include "features/minigames/b_gogame.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/widgets/qm_canvas.h"
#include "minigame_fixture.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "world/qm_playermanager.h"

namespace table_boards_test {

using test_support::Hex;

// A player id is told apart from his seat: the id goes into the seat list and the player list,
// while the messages below carry the seat number plus one, so 01 is seat 0 and 02 is seat 1.
constexpr int32_t kOwn = 21, kOther = 31;

// Builds a payload from byte values. Zero bytes are kept because each one is pushed singly; a
// string made from a C literal would end at the first zero.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class TableBoardsTest : public minigame_fixture::MiniGameTest {
 protected:
  // The player list is a member of the fixture and is registered by address, so TearDown has to
  // restore the globals before the fixture is destroyed.
  void SetUp() override {
    HookUp(100000);
    globals.Set(qm_PlayerManager, &players);
    globals.Free(SGameMsgForm);
    role.SetCharacterId(kOwn);
    players.Items(players.AddPlayer(kOwn))->Name = "me";
    Tqm_Player* other = players.Items(players.AddPlayer(kOther));
    other->Name = "Rival";
    other->Face = 5;  // no portrait
    // The position in this list is the seat: the own player sits at 0 and Rival at 1. A test that
    // needs the seats swapped sets the list again before it starts a board.
    scene.GameTablePlayers = {kOwn, kOther};
    // The table number comes back as the 07 byte in the table messages the tests expect.
    scene.GameTableNo = 7;
    scene.GameTableMinutes = 10;
  }
  // The board is ended first, while the globals it works with are still the ones SetUp put in
  // place.
  void TearDown() override {
    EndIfRunning();
    globals.Restore();
  }
  // Starts a Go board that is ready for moves. The opening box has to be answered, since an open
  // box blocks clicks on the board. 100 and 200 are the scores of seats 0 and 1. Messages sent
  // while starting are dropped, so a test sees its own traffic. The reference dies with the board,
  // for example after a No that leaves the table.
  TB_GoGame& Go(uint8_t mode = 1) {
    Start(36);
    SGameMsgForm->YesClick();  // the winning conditions
    MiniGamesView().GoGame()->StartGame(mode, 100, 200);
    sent.clear();
    return *MiniGamesView().GoGame();
  }
  // The five-in-a-row board takes the same table setting as seconds per move, not minutes: 60
  // gives the "剩余60秒" that the timer test expects. No opening box is answered here.
  TB_GoBang& GoBang(uint8_t mode = 1) {
    scene.GameTableMinutes = 60;
    Start(39);
    MiniGamesView().GoBang()->StartGame(mode, 100, 200);
    sent.clear();
    return *MiniGamesView().GoBang();
  }
  // Puts the mouse on a point and presses the left button there.
  void ClickPoint(TB_BoardMatch& board, int x, int y) {
    // Points are indexed by column, then row, both 0 to 18. The press lands 3 pixels inside the
    // point's top left corner.
    const GoPoint& p = board.Points[static_cast<size_t>(x)][static_cast<size_t>(y)];
    menu.MouseX = p.Left + 3;
    menu.MouseY = p.Top + 3;
    // A widget still hovered from an earlier step must not influence the press.
    menu.Hover = nullptr;
    if (board.IsGo()) static_cast<TB_GoGame&>(board).MouseDown(0, 0, menu.MouseX, menu.MouseY);
    else static_cast<TB_GoBang&>(board).MouseDown(0, 0, menu.MouseX, menu.MouseY);
  }
  // The text of the visible message box, its lines joined without a separator so that a wrapped
  // question compares as one string. Both a freed form and a hidden one give an empty string;
  // leaving a board frees the form, so the null test is needed.
  static std::string BoxText() {
    std::string text;
    if (!SGameMsgForm || !SGameMsgForm->Visible) return text;
    for (const TB_Str& line : SGameMsgForm->Lines) text += line.Text;
    return text;
  }
  // The table requests sent (code 0x98; the hub's own state reports left out).
  std::vector<std::string> SentHex() {
    // Reading drains the list: a second call returns just what was sent in between, and messages
    // the filter skips are discarded too. The cast to uint8_t matters because 0x98 in a signed
    // char is negative and would not compare equal.
    std::vector<std::string> out;
    for (const std::string& m : sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x98) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  // The empty test comes first because back() on an empty list is undefined.
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }

  Tqm_PlayerManager players;
};

// ---- Go: clocks -----------------------------------------------------------------------------

TEST_F(TableBoardsTest, GoClockTexts) {
  // Minutes are not padded and seconds have two digits: 65000 ms is 65 s, so "1:05". Negative time
  // is shown as zero.
  const struct {
    int32_t ms;
    const char* text;
  } cases[] = {{600000, "10:00"}, {65000, "1:05"}, {9000, "0:09"}, {0, "0:00"}, {-5, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(TB_GoGame::ClockText(c.ms), c.text) << c.ms;
}

// A clock counts down locally between moves, and the server's figure for used seconds then
// overrides the local count.
TEST_F(TableBoardsTest, OnlyTheMoversClockRunsAndTheServerSetsItAgain) {
  TB_GoGame& go = Go();
  EXPECT_EQ(go.Panels[0].Texts[4].Text, "10:00");
  EXPECT_EQ(go.Panels[1].Texts[4].Text, "10:00");
  EXPECT_EQ(go.Panels[0].Texts[2].Text, "100");
  EXPECT_EQ(go.Panels[1].Texts[2].Text, "200");
  EXPECT_EQ(go.Panels[1].Texts[0].Text, "Rival");
  qm_NowTime += 5000;
  go.TickClocks();
  EXPECT_EQ(go.Panels[0].Texts[4].Text, "9:55");
  EXPECT_EQ(go.Panels[1].Texts[4].Text, "10:00");
  // The echo of the own move: the turn passes; the mover's clock is set
  // from the server's used seconds.
  ASSERT_TRUE(go.PlaceStone(0, 3, 3, 1));
  // 600 s less the 7 s used is 593 s, so "9:53" replaces the "9:55" counted locally.
  go.SetUsedTime(0, 7);
  EXPECT_EQ(go.Panels[0].Texts[4].Text, "9:53");
  EXPECT_EQ(go.TurnFlags, (std::array<bool, 2>{false, true}));
  // The opponent's clock counts from the moment the turn passed: 600 - 61 = 539 s, or "8:59".
  // Counting from the start of the game would add the first 5 s and give "8:54".
  qm_NowTime += 61000;
  go.TickClocks();
  EXPECT_EQ(go.Panels[0].Texts[4].Text, "9:53");
  EXPECT_EQ(go.Panels[1].Texts[4].Text, "8:59");
  EXPECT_TRUE(sent.empty());
}

TEST_F(TableBoardsTest, TheOwnClockRunningOutAsksTheTimeOutOnceTheOpponentsDoesNot) {
  TB_GoGame& go = Go(2);  // seat 1 moves first: the opponent's clock runs
  // 700 s is well past the 600 s limit, yet the opponent's clock just stops at zero; this side
  // reports nothing for him.
  qm_NowTime += 700000;
  go.TickClocks();
  EXPECT_EQ(go.Panels[1].Texts[4].Text, "0:00");
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(go.Running);
  go.SetTurn(0);
  // One millisecond over the ten minutes. The two ticks that follow must produce a single request,
  // as the first one already stops the game.
  qm_NowTime += 600001;
  go.TickClocks();
  go.TickClocks();
  // After the code pair come the table, the seat plus one, the request (4, time out) and 00 for
  // asking. The request number is not the result number: request 4 is stored as result 6, which
  // picks the text in GameOver.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 52 07 01 04 00"});
  EXPECT_FALSE(go.Running);
  EXPECT_EQ(go.Results[0], 6);
  go.GameOver();
  EXPECT_EQ(BoxText(), "时间到！你输了！是否再玩一局？");
}

// ---- Go: moves, ko, captures, passes ---------------------------------------------------------

TEST_F(TableBoardsTest, GoClicksRespectTurnOccupiedPointsAndTheKoPoint) {
  // A point's State is 0 when empty and otherwise the stone's colour, 1 or 2.
  TB_GoGame& go = Go();
  go.Points[4][4].State = 2;
  ClickPoint(go, 4, 4);  // occupied
  EXPECT_TRUE(sent.empty());
  go.SetKoPoint(Bytes({5, 6}));
  ClickPoint(go, 5, 6);
  EXPECT_EQ(LastNote(), "此点为打劫点，下一手才能下");
  EXPECT_TRUE(sent.empty());
  ClickPoint(go, 18, 0);
  // The move carries the colour and then column and row: 18 is 12 in hex. The stone is on the
  // board and the turn is given up at once, without waiting for the echo. Playing elsewhere also
  // lifts the ko point.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 50 07 01 01 12 00"});
  EXPECT_EQ(go.Points[18][0].State, 1);
  EXPECT_FALSE(go.KoSet);
  EXPECT_FALSE(go.TurnFlags[0]);
  ClickPoint(go, 1, 1);  // the opponent's turn until the echo
  EXPECT_TRUE(sent.empty());
  // A box open blocks the board.
  go.PlaceStone(0, 18, 0, 1);
  // The opponent's stone hands the turn back, so the click below is refused because of the open
  // resign box and not because of the turn.
  go.PlaceStone(1, 9, 9, 2);
  go.ResignClick();
  ClickPoint(go, 1, 1);
  EXPECT_TRUE(sent.empty());
  // Bad ko points are ignored; the echo onto a taken point replaces its colour.
  go.SetKoPoint(Bytes({19, 0}));
  // Column 19 is off the 19 x 19 board, and a single byte is too short for a point; neither may
  // set the ko.
  go.SetKoPoint(Bytes({3}));
  EXPECT_FALSE(go.KoSet);
  go.PlaceStone(1, 18, 0, 2);
  EXPECT_EQ(go.Points[18][0].State, 2);
  EXPECT_FALSE(go.PlaceStone(1, 19, 0, 2));
}

TEST_F(TableBoardsTest, MovesCountDownInBlocksOf25) {
  TB_GoGame& go = Go();
  // The division and remainder lay 24 stones along the first two rows without using a point twice.
  // That leaves 25 - 24 = 1 move in the block; the next stone would bring it to 0, so the count
  // starts again at 25. The other seat keeps its own count.
  for (int i = 0; i < 24; ++i) go.PlaceStone(1, static_cast<uint8_t>(i % 19), static_cast<uint8_t>(i / 19), 2);
  EXPECT_EQ(go.Panels[1].Texts[3].Text, "1手");
  go.PlaceStone(1, 5, 5, 2);
  EXPECT_EQ(go.Panels[1].Texts[3].Text, "25手");
  EXPECT_EQ(go.Panels[0].Texts[3].Text, "25手");
}

TEST_F(TableBoardsTest, CapturedStonesCountForTheCapturer) {
  TB_GoGame& go = Go();  // own colour 1
  go.Points[1][1].State = 1;
  go.Points[2][2].State = 2;
  // The list is pairs of column and row. The stone at 1,1 has the own colour and counts for seat
  // 1; the one at 2,2 counts for seat 0, and so does the empty point 3,3, which gives 2 and 1.
  go.RemoveStones(Bytes({1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(go.Captures, (std::array<uint32_t, 2>{2, 1}));  // an empty point counts as the opponent's
  EXPECT_EQ(go.Panels[1].Texts[5].Text, "食子:1");
  EXPECT_EQ(go.Panels[0].Texts[5].Text, "食子:2");
  EXPECT_EQ(go.Points[1][1].State, 0);
  // An odd list: the pairs before the last byte apply, the texts stay.
  go.Points[4][4].State = 2;
  // The pair 4,4 raises the count to 3 and the lone 9 is dropped. The label still says 2, so count
  // and label differ after such a list.
  go.RemoveStones(Bytes({4, 4, 9}));
  EXPECT_EQ(go.Captures[0], 3u);
  EXPECT_EQ(go.Panels[0].Texts[5].Text, "食子:2");
}

// A pass is confirmed in a box and sent, but the turn moves when the server's notice arrives.
// Passed takes the seat plus one: 1 for the own pass, 2 for the opponent's. A pass uses up no move
// of the block of 25.
TEST_F(TableBoardsTest, PassingAndTheOpponentsPass) {
  TB_GoGame& go = Go();
  go.PassClick();
  EXPECT_EQ(BoxText(), "确定要放弃这一手？");
  SGameMsgForm->YesClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 51 07 01"});
  EXPECT_EQ(go.Results[0], 3);
  EXPECT_TRUE(go.TurnFlags[0]);  // until the server's notice
  go.Passed(1);
  EXPECT_FALSE(SGameMsgForm->Visible);
  EXPECT_EQ(go.TurnFlags, (std::array<bool, 2>{false, true}));
  go.Passed(2);
  EXPECT_EQ(BoxText(), "对方放弃这一手");
  EXPECT_EQ(go.TurnFlags, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(go.MovesLeft, (std::array<uint32_t, 2>{25, 25}));
}

// Whoever moves first plays colour 1. In mode 1 that is seat 0 and in mode 2 seat 1, so the own
// colour follows from the seat and the mode together.
TEST_F(TableBoardsTest, ModeTwoGivesTheFirstMoveToSeatOne) {
  const struct {
    std::vector<int32_t> seats;
    uint8_t mode, seat, colour;
    bool ownTurn;
  } cases[] = {{{kOwn, kOther}, 1, 0, 1, true},
               {{kOwn, kOther}, 2, 0, 2, false},
               {{kOther, kOwn}, 2, 1, 1, true},
               {{kOther, kOwn}, 1, 1, 2, false}};
  for (const auto& c : cases) {
    scene.GameTablePlayers = c.seats;
    TB_GoGame& go = Go(c.mode);
    EXPECT_EQ(go.MySeat, c.seat);
    EXPECT_EQ(go.MyColour, c.colour);
    EXPECT_EQ(go.TurnFlags[c.seat], c.ownTurn);
    scene.EndMiniGame();
  }
}

// ---- the match --------------------------------------------------------------------------------

TEST_F(TableBoardsTest, ReceivedRequestsAndTheirAnswers) {
  // A request is the sender's seat plus one, the request number and, for some, an answer byte
  // where 0 asks, 1 agrees and 2 refuses. The boards number differently: request 3 asks to abort
  // on the Go board but reports a time out in five in a row, where it stops the game at once.
  const struct {
    bool go;
    std::string request;
    std::vector<uint8_t> results;  // own, then the opponent's
    bool running;
    const char* box;
    bool yes;  // the answer given to the box
    std::vector<std::string> sent;
  } cases[] = {
      {true, Bytes({2, 1}), {0, 1}, false, "", false, {}},
      {true, Bytes({2, 2, 0}), {0, 2}, true, "要求和局...，同意吗？", true,
       {"98 52 07 01 02 01"}},  // then "play again?"
      {true, Bytes({2, 2, 0}), {0, 2}, true, "要求和局...，同意吗？", false, {"98 52 07 01 02 02"}},
      {true, Bytes({2, 3, 0}), {0, 4}, true, "对方要求中止，同意吗？", false, {"98 52 07 01 03 02"}},
      {true, Bytes({2, 4}), {0, 6}, false, "", false, {}},
      {true, Bytes({2, 7}), {0, 7}, false, "", false, {}},
      {true, Bytes({1, 2, 0}), {0, 0}, true, "", false, {}},  // the own seat's request
      {true, Bytes({0, 1}), {0, 0}, true, "", false, {}},     // no sender
      {true, Bytes({2, 9}), {0, 0}, true, "", false, {}},
      {false, Bytes({2, 1, 0}), {0, 1}, false, "", false, {}},
      {false, Bytes({2, 2, 0}), {0, 2}, true, "要求和局...，同意吗？", true, {"98 6F 07 01 02 01"}},
      {false, Bytes({2, 3, 0}), {0, 4}, false, "", false, {}},
      {false, Bytes({2, 1}), {0, 0}, true, "", false, {}},  // no answer byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Hex(c.request) + (c.go ? " go" : " five"));
    // One arm is cast to the base class so that both have a common type and the reference binds to
    // the board itself.
    TB_BoardMatch& board = c.go ? static_cast<TB_BoardMatch&>(Go()) : GoBang();
    board.RequestReceived(c.request);
    EXPECT_EQ(board.Results[0], c.results[0]);
    EXPECT_EQ(board.Results[1], c.results[1]);
    EXPECT_EQ(board.Running, c.running);
    EXPECT_EQ(BoxText(), c.box);
    // Where no box is expected there is nothing to answer, and a click could send a message of its
    // own.
    if (!std::string(c.box).empty()) {
      if (c.yes) SGameMsgForm->YesClick();
      else SGameMsgForm->NoClick();
    }
    EXPECT_EQ(SentHex(), c.sent);
    // The board is ended here so that the next row starts a fresh one; the reference is dead from
    // this point.
    scene.EndMiniGame();
  }
}

TEST_F(TableBoardsTest, TheOwnDrawRequestTakesTheOpponentsAsItsAnswer) {
  TB_GoGame& go = Go();
  go.OfferDrawClick();
  SGameMsgForm->YesClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 52 07 01 02 00"});
  // With an own draw request pending, the last byte is read as the reply to it: 2 refuses and play
  // goes on, 1 agrees and the game stops.
  go.RequestReceived(Bytes({2, 2, 2}));
  EXPECT_EQ(BoxText(), "对方不答应，游戏继续。");
  EXPECT_TRUE(go.Running);
  go.RequestReceived(Bytes({2, 2, 1}));
  EXPECT_FALSE(go.Running);
  // Two more confirmed requests; the fourth only says the limit.
  go.Running = true;
  // With the request confirmed above, these two make three, the limit for one game.
  for (int i = 0; i < 2; ++i) {
    go.OfferDrawClick();
    SGameMsgForm->YesClick();
  }
  sent.clear();
  go.OfferDrawClick();
  EXPECT_EQ(BoxText(), "求和的次数已超过三次，无法再使用");
  // This box has no Yes or No; a press on it closes it.
  EXPECT_EQ(SGameMsgForm->ButtonMode, 0);
  SGameMsgForm->MouseDown(0, 0, 0);
  EXPECT_TRUE(sent.empty());
  // Answering No has sent nothing but cleared the results.
  go.AbortClick();
  // Set to non-zero values so that the clearing can be seen.
  go.Results = {3, 3};
  SGameMsgForm->NoClick();
  EXPECT_TRUE(sent.empty());
  go.AbortClick();
  EXPECT_EQ(go.Results, (std::array<uint8_t, 2>{0, 0}));
  SGameMsgForm->YesClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 52 07 01 03 00"});
  // A new start allows three more.
  go.StartGame(1, 0, 0);
  // The normal question instead of the limit text shows that StartGame has reset the count.
  go.OfferDrawClick();
  EXPECT_EQ(BoxText(), "确定要求和？");
}

TEST_F(TableBoardsTest, GameOverQuestionsAndPlayingAgainOrLeaving) {
  // The own result comes first, the opponent's second. The same number can mean different things
  // on the two boards: 4 is an agreed abort on the Go board and a time out in five in a row.
  const struct {
    bool go;
    std::array<uint8_t, 2> results;
    const char* question;
  } cases[] = {
      {true, {1, 0}, "你输了！是否再玩一局？"},
      {true, {0, 1}, "对方认输了 是否愿意继续下一局"},
      {true, {4, 0}, "对方答应中止。是否再玩一局？"},
      {true, {0, 6}, "对方时间到！你赢了！是否再玩一局？"},
      {true, {7, 0}, "你的子已到181颗，你赢了！是否再玩一局？"},
      {true, {0, 7}, "对方的子已到181颗，你输了！是否再玩一局？"},
      {false, {4, 0}, "时间到！你输了！是否再玩一局？"},
      {false, {0, 4}, "对方时间到！你赢了！是否再玩一局？"},
      {false, {2, 1}, "对方认输了 是否愿意继续下一局"},  // the second replaces the first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    TB_BoardMatch& board = c.go ? static_cast<TB_BoardMatch&>(Go()) : GoBang();
    board.Results = c.results;
    board.GameOver();
    EXPECT_FALSE(board.Running);
    EXPECT_EQ(BoxText(), c.question);
    SGameMsgForm->YesClick();  // play again: the board stays
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.go ? "98 53 07 01" : "98 70 07 01"});
    EXPECT_EQ(scene.SceneKind, 3);
    board.GameOver();
    // If the second GameOver opens no box, one is asked directly. The number 5 for Go or 3 for
    // five in a row ties it to the question whose No leaves the table.
    if (!SGameMsgForm->Visible) board.Ask("?", 1, c.go ? 5 : 3, true);
    SGameMsgForm->NoClick();  // leave: the board and its box are freed
    EXPECT_EQ(SentHex(), (std::vector<std::string>{c.go ? "98 53 07 02" : "98 70 07 02", "98 BE 07 03", "98 16 05 00"}));
    // The board is looked up again through the view, because the reference points to a freed
    // object by now.
    EXPECT_EQ(c.go ? static_cast<TB_BoardMatch*>(MiniGamesView().GoGame()) : MiniGamesView().GoBang(),
              nullptr);
    EXPECT_EQ(SGameMsgForm, nullptr);
  }
}

TEST_F(TableBoardsTest, APlayerLeftNoticeNamesHimAndLeavesTheBoard) {
  TB_GoGame& go = Go();
  // The payload is the player's id followed by a reason: 1 for too few chips, 2 for having left.
  TB_BoardMatch::PlayerLeft(&go, PackLong(kOther) + Bytes({1}));
  EXPECT_EQ(LastNote(), "Rival筹码不足，无法进行游戏...");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 BE 07 03", "98 16 05 00"}));
  EXPECT_EQ(MiniGamesView().GoGame(), nullptr);
  // Without a board the player list names him; a negative id is dropped.
  TB_BoardMatch::PlayerLeft(nullptr, PackLong(kOther) + Bytes({2}));
  EXPECT_EQ(LastNote(), "Rival离开游戏");
  const size_t notesBefore = notes.Notices.size();
  TB_BoardMatch::PlayerLeft(nullptr, PackLong(static_cast<uint32_t>(-4)) + Bytes({2}));
  // The count is compared, not the text: the last note would read the same whether or not the
  // negative id was dropped.
  EXPECT_EQ(notes.Notices.size(), notesBefore);
  // The opponent left: the Go board sends the leave messages at once and
  // again on OK.
  TB_GoGame& again = Go();
  again.RequestReceived(Bytes({2, 6, 0}));
  EXPECT_EQ(BoxText(), "对方已离开此局");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 BE 07 03", "98 16 05 00"}));
  SGameMsgForm->YesClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 BE 07 03", "98 16 05 00"}));
  EXPECT_EQ(MiniGamesView().GoGame(), nullptr);
}

TEST_F(TableBoardsTest, PanelsFacesAndHints) {
  const struct {
    uint8_t face;
    const char* entry;
  } faces[] = {{1, "man01"}, {4, "man04"}, {5, ""}, {11, "bman01"}, {14, "bman04"}, {128, "woman01"},
               {132, "woman05"}, {138, "bwoman01"}, {142, "bwoman05"}, {143, ""}};
  // The entry number is the offset within a range of faces: 14 - 10 = 4 gives "bman04" and 132 -
  // 127 = 5 gives "woman05". Numbers in the gaps between ranges, such as 5, have no entry.
  for (const auto& f : faces) EXPECT_EQ(TB_BoardMatch::FaceEntry(f.face), f.entry) << static_cast<int>(f.face);
  EXPECT_EQ(TB_BoardMatch::HintX(718, 4), 718);
  // A hint too long for its place is moved left, here from 718 to 700, to stay on the 800-pixel
  // screen.
  EXPECT_EQ(TB_BoardMatch::HintX(718, 12), 800 - 100);
  TB_GoGame& go = Go();
  menu.MouseX = 720;
  menu.MouseY = 40;
  go.PanelHoverTests(menu);
  EXPECT_EQ(go.NameHover, (std::array<bool, 2>{false, true}));
}

// Writes down each text drawn with its half-width mode.
class PanelTextCanvas : public Tqm_WidgetCanvas {
 public:
  // Returns the y of the next line, as if the text had taken a single line.
  int32_t DrawText(int, int32_t, int32_t y, uint8_t mode, int32_t, int32_t, int32_t, int32_t lineStep,
                   std::string_view text, bool) override {
    texts.push_back(std::string(text) + "/" + std::to_string(mode));
    return y + lineStep;
  }
  std::vector<std::string> texts;
};

TEST_F(TableBoardsTest, PanelTextsAreDrawnWithWideSpacing) {
  TB_GoGame& go = Go();
  PanelTextCanvas canvas;
  Tqm_WidgetCanvas* before = SetWidgetCanvas(&canvas);
  go.Draw(menu);
  // The earlier canvas is put back before the checks, since the recording one is a local and must
  // not stay installed after the test.
  SetWidgetCanvas(before);
  size_t drawn = 0;
  for (const auto& panel : go.Panels)
    for (const auto& t : panel.Texts) {
      if (t.Text.empty()) continue;
      ++drawn;
      EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), t.Text + "/1"), canvas.texts.end()) << t.Text;
    }
  // Keeps the loop from passing on empty panels: three texts for each of two seats make 6.
  EXPECT_GE(drawn, 6u);  // names, scores, clocks of both seats
}

// ---- five in a row -----------------------------------------------------------------------------

TEST_F(TableBoardsTest, FindFiveEdges) {
  // Directions are 0 for a column, 1 for a rising diagonal, 2 for a row, 3 for a falling one and
  // -1 for no five. When a stone completes both a column and a row, the column is reported. With
  // six in a row the window nearest the start is taken: columns 0 to 4, not 1 to 5.
  struct Case {
    const char* name;
    std::vector<std::array<int32_t, 2>> stones;
    std::array<int32_t, 2> at;
    int32_t direction;
    std::array<int32_t, 2> first;  // the first point of the five
  };
  const Case cases[] = {
      {"column ending at the point", {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}, {3, 4}, 0, {3, 0}},
      {"row and column: the column", {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}, {5, 5}, 0,
       {5, 1}},
      {"row", {{10, 9}, {11, 9}, {12, 9}, {13, 9}, {14, 9}}, {12, 9}, 2, {10, 9}},
      {"six: the first window", {{0, 18}, {1, 18}, {2, 18}, {3, 18}, {4, 18}, {5, 18}}, {2, 18}, 2, {0, 18}},
      {"rising diagonal", {{8, 2}, {7, 3}, {6, 4}, {5, 5}, {4, 6}}, {6, 4}, 1, {8, 2}},
      {"falling diagonal at the corner", {{14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}}, {18, 18}, 3, {14, 14}},
      {"four only", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {3, 3}, -1, {0, 0}},
      {"broken by the other colour", {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {0, 5}}, {0, 4}, -1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TB_BoardMatch::Board board{};
    for (const auto& s : c.stones) board[static_cast<size_t>(s[0])][static_cast<size_t>(s[1])].State = 1;
    // This stone is what splits the last case: column 0 holds colour 1 at rows 0, 1, 3, 4 and 5,
    // so no five adjoin. It stands in every case and is clear of the other lines.
    board[0][2].State = 2;
    const TB_GoBang::Five five = TB_GoBang::FindFiveOn(board, c.at[0], c.at[1], 1);
    EXPECT_EQ(five.Direction, c.direction);
    // Without a five there is no first point to compare, and the table's value is a filler.
    if (c.direction >= 0) {
      EXPECT_EQ(five.Cells[0], c.first);
    }
  }
}

TEST_F(TableBoardsTest, TheOwnFiveIsReportedAndBlinksUntilTheResult) {
  TB_GoBang& board = GoBang();
  for (int y = 0; y < 4; ++y) board.Points[6][static_cast<size_t>(y)].State = 1;
  ClickPoint(board, 6, 4);
  EXPECT_EQ(board.Panels[0].Texts[3].Text, "第1手");
  // The move goes out first and the claim of the five second, both from the one click.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 6E 07 01 01 06 04", "98 71 07 01 01 06 04 00"}));
  EXPECT_FALSE(board.SeatTimers[1]->Running);  // the turn does not change
  // The echo of the own stone changes nothing but the own remaining time.
  ASSERT_TRUE(board.PlaceStone(0, 6, 4, 1));
  board.SetUsedTime(0, 25);
  // 60 s less 25 s used leaves 35 s, held as 3500: the timer counts in hundredths of a second.
  EXPECT_EQ(board.SeatTimers[0]->Value, 3500u);
  // Still 1: the click counted the move already, and the echo must not count it twice.
  EXPECT_EQ(board.MoveCounts[0], 1u);
  board.FiveConfirmed(0);
  EXPECT_FALSE(board.Running);
  // The result question is held back while the five blinks: it is not there after 2000 ms, but it
  // is once the steps below have taken the time past 3000 ms.
  qm_NowTime += 2000;
  board.Draw(menu);
  EXPECT_FALSE(SGameMsgForm->Visible);
  bool hidden = false;
  // Steps of 10 ms look for a moment when the stone is hidden, up to 600 ms. Blinking changes
  // Shown and leaves the stone itself on the board.
  for (int i = 0; i < 60 && !hidden; ++i) {
    qm_NowTime += 10;
    board.UpdateFlash();
    hidden = board.Points[6][0].Shown == 0;
  }
  EXPECT_TRUE(hidden);
  qm_NowTime += 1001;
  board.Draw(menu);
  EXPECT_EQ(BoxText(), "你赢了！是否再玩一局？");
  qm_NowTime += 2500;
  board.UpdateFlash();
  // The blinking has to end with the stones visible, whichever phase it stopped in.
  for (int y = 0; y < 5; ++y) EXPECT_EQ(board.Points[6][static_cast<size_t>(y)].Shown, 1) << y;
  for (const auto& t : board.FlashTimers) EXPECT_EQ(t, nullptr);
}

TEST_F(TableBoardsTest, MoveTimersOfTheTwoSeats) {
  TB_GoBang& board = GoBang(2);  // the opponent moves first
  board.Draw(menu);
  EXPECT_EQ(board.Panels[1].Texts[4].Text, "剩余60秒");
  // One second over the 60. The opponent's time running out is neither reported nor ends the game
  // here; his own side has to send it.
  qm_NowTime += 61000;
  board.Draw(menu);  // the opponent's timer ran out here: it starts over
  EXPECT_TRUE(SentHex().empty());
  EXPECT_TRUE(board.Running);
  // His stone starts the own timer, which the next jump of 60020 ms takes just past its limit.
  ASSERT_TRUE(board.PlaceStone(1, 9, 9, 1));
  EXPECT_TRUE(board.SeatTimers[0]->Running);
  EXPECT_EQ(board.LastMoveMark->Visible, true);
  EXPECT_FALSE(board.PlaceStone(1, 9, 19, 1));
  qm_NowTime += 60020;
  board.Draw(menu);
  // Request 3 is the time out on this board, sent under 6F where the Go board uses 52.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 6F 07 01 03 00"});
  EXPECT_EQ(BoxText(), "时间到！是否再玩一局？");
  EXPECT_FALSE(board.Running);
  // The opponent's five stops the game at once.
  board.StartGame(2, 0, 0);
  // In mode 2 the opponent plays colour 1, so these four and his next stone fill columns 0 to 4 of
  // the top row. The game stops without waiting for FiveConfirmed.
  for (int x = 0; x < 4; ++x) board.Points[static_cast<size_t>(x)][0].State = 1;
  board.PlaceStone(1, 4, 0, 1);
  EXPECT_FALSE(board.Running);
}

}  // namespace table_boards_test
