// The game-table lobby: the table records of every game kind, the player's
// standing through joining, owning, leaving and the game start, the
// requests it sends, the set-up menu's steps and ranges, and dialogs that
// answer after the lobby is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/minigames/b_gogame.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/sea/drel_seasupply.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_cursor.h"
#include "minigame_fixture.h"
#include "platform/cursor.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/minigames_view.h"
#include "support/views/sea_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace table_lobby_test {

using test_support::Hex;

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string L(uint32_t v) { return PackLong(v); }

constexpr uint32_t kOwn = 21, kEast = 31, kWest = 32, kNorth = 33;

class TableLobbyTest : public minigame_fixture::MiniGameTest {
 protected:
  void SetUp() override {
    HookUp();
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_CommandForm, &command);
    globals.Set(TextInputForm, &input);
    globals.Set(qm_OKCancelForm, &question);
    globals.Free(SGameMsgForm);
    role.SetCharacterId(kOwn);
    AddPlayer(kOwn, "me", 1);
    AddPlayer(kEast, "East", 12);
    AddPlayer(kWest, "West", 128);
    AddPlayer(kNorth, "North", 140);
  }
  void TearDown() override {
    EndIfRunning();
    globals.Restore();
  }
  void AddPlayer(uint32_t id, const char* name, uint8_t figure) {
    Tqm_Player* p = players.Items(players.AddPlayer(static_cast<int32_t>(id)));
    p->Name = name;
    p->Figure = figure;
  }
  // Opens the lobby of a game kind as the server's list does.
  TDrel_Casino& Open(uint8_t kind, const std::string& records = "") {
    command.ServiceParam = kind;
    MiniGamesView().MakeCasino().InitGameKind();
    MiniGamesView().Casino()->LoadTables(records);
    sent.clear();
    return *MiniGamesView().Casino();
  }
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }

  Tqm_PlayerManager players;
  Tqm_CommandForm command;
  Tqm_TextInputForm input;
  Tqm_OKCancelForm question;
};

// ---- the table records ---------------------------------------------------------------

TEST_F(TableLobbyTest, TableRecordsOfEveryGameKind) {
  const std::string note = B({'h', 'i'});
  const struct {
    uint8_t kind;
    std::string record;  // after the table number (table 3)
    uint8_t currency;
    std::string info;
    std::vector<uint32_t> seats;
  } cases[] = {
      {1, B({2, 10, 1}) + L(1234) + B({2}) + note + L(kOwn) + L(0), 1, "1234" + std::string(18, ' ') + "hi",
       {kOwn, 0}},
      {2, B({3, 5, 2}) + L(0) + B({0}) + L(kEast) + L(kWest), 2, "0" + std::string(21, ' '), {kEast, kWest}},
      // Mahjong carries neither currency nor stake: the lobby's kind is kept.
      {3, B({2, 30}) + B({2}) + note + L(kEast) + L(0) + L(kWest) + L(0), 0, "hi", {kEast, 0, kWest, 0}},
      {4, B({2, 60, 1}) + L(6000000) + B({0}) + L(kOwn) + L(kNorth), 1, "6000000" + std::string(15, ' '),
       {kOwn, kNorth}},
      {5, B({2, 8, 1, 3}) + B({2}) + note + L(kEast) + L(0) + L(0) + L(0), 1,
       "底  50000 - 台 10000  hi", {kEast, 0, 0, 0}},
      {6, B({3, 15, 2, 1}) + B({0}) + L(0) + L(0) + L(0) + L(kWest), 2, "一张牌 2" + std::string(14, ' '),
       {0, 0, 0, kWest}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    TDrel_Casino& lobby = Open(c.kind);
    // The same record twice gives the same text (it is built anew).
    lobby.LoadTables(B({3}) + c.record + B({3}) + c.record);
    const TDrel_Casino::CasinoTable& t = lobby.Tables[3];
    EXPECT_EQ(t.Currency, c.currency);
    EXPECT_EQ(t.InfoText, c.info);
    ASSERT_EQ(t.SeatCount, c.seats.size());
    for (size_t s = 0; s < c.seats.size(); ++s) EXPECT_EQ(t.SeatIds[s + 1], c.seats[s]);
    // The slot of table 3 on page 1 shows the known players.
    EXPECT_EQ(lobby.Slots[3].State, t.State);
    EXPECT_EQ(lobby.Slots[3].SeatNames[1], c.seats[0] == kEast ? "East" : c.seats[0] == kOwn ? "me" : "");
    CloseCasino();
  }
}

TEST_F(TableLobbyTest, RecordsOfNoValidTableAreReadWholeAndDropped) {
  TDrel_Casino& lobby = Open(4);
  const std::string body = B({2, 20, 1}) + L(50) + B({1, 'x'}) + L(kEast) + L(0);
  lobby.LoadTables(B({0}) + body + B({97}) + body + B({5}) + body);
  EXPECT_EQ(lobby.Tables[5].State, 2);
  EXPECT_EQ(lobby.Tables[5].SeatIds[1], kEast);
  for (int t = 1; t <= TDrel_Casino::kTables; ++t)
    if (t != 5) {
      EXPECT_EQ(lobby.Tables[static_cast<size_t>(t)].State, 0) << t;
    }
  // A short record is a field error naming what was missing.
  EXPECT_THROW(lobby.LoadTables(B({6, 2, 20, 1}) + L(50) + B({3, 'x'})), TFieldError);
  // Figures 11..18 and 138..145 are shown as the figures 10 lower.
  lobby.LoadTables(B({7}) + body.substr(0, 9) + L(kNorth) + L(kWest));
  EXPECT_EQ(lobby.Slots[7].SeatFigures[1], 130);
  EXPECT_EQ(lobby.Slots[7].SeatFigures[2], 128);
}

// ---- the player's standing --------------------------------------------------------------

TEST_F(TableLobbyTest, JoiningAPublicTableSittingAndLeavingTheSeat) {
  TDrel_Casino& lobby = Open(1, B({4, 2, 10, 1}) + L(100) + B({0}) + L(kEast) + L(0));
  lobby.SelectedTable = 4;
  lobby.SelectSlot(4);
  EXPECT_TRUE(lobby.JoinPossible);
  lobby.JoinClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 1A 01 04"});
  EXPECT_FALSE(lobby.Idle);
  EXPECT_EQ(lobby.AwaitedTable, 4);
  // Seated by the server; reported twice it still takes one seat.
  lobby.SeatTaken(1, 4, kOwn);
  lobby.SeatTaken(1, 4, kOwn);
  EXPECT_EQ(lobby.Tables[4].SeatIds[2], kOwn);
  EXPECT_FALSE(lobby.JoinPossible);
  EXPECT_EQ(lobby.SelectedSeatNames[0], "me");
  // The leave button frees the own seat of the selected table, also while
  // no game start is awaited.
  lobby.AwaitedTable = 0;
  lobby.LeaveClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 18 01 04"});
  EXPECT_EQ(lobby.Tables[4].SeatIds[2], 0u);
  EXPECT_EQ(lobby.Slots[4].SeatIds[2], 0u);
  EXPECT_EQ(lobby.SelectedSeatNames[0], "");
  EXPECT_EQ(lobby.SelectedTable, 0);
  EXPECT_TRUE(lobby.Idle);
}

TEST_F(TableLobbyTest, OwningAFourSeatTableUntilItIsFullThenStartingIt) {
  TDrel_Casino& lobby = Open(3);
  lobby.CurrencyKind = 2;
  // 35 result 1: the opened table of the own player.
  lobby.TableOpened(B({3, 9, 2, 30, 1, 'n'}) + L(kOwn));
  EXPECT_EQ(lobby.SelectedTable, 9);
  EXPECT_EQ(lobby.AwaitedTable, 9);
  EXPECT_EQ(lobby.Tables[9].Currency, 2);
  for (const auto& slot : lobby.Slots) EXPECT_EQ(slot.SeatIds[1], 0u);  // table 9 is not on page 1
  lobby.Idle = false;
  lobby.SeatTaken(3, 9, kEast);
  lobby.SeatTaken(3, 9, kWest);
  EXPECT_FALSE(lobby.TableFull);
  lobby.SeatTaken(3, 9, kNorth);
  EXPECT_TRUE(lobby.TableFull);
  lobby.SeatLeft(3, 9, kWest);
  EXPECT_FALSE(lobby.TableFull);
  EXPECT_EQ(lobby.SelectedSeatNames, (std::array<std::string, 3>{"East", "", "North"}));
  lobby.SeatTaken(3, 9, kWest);
  EXPECT_TRUE(lobby.TableFull);
  lobby.StartClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 1B 03 09"});
  EXPECT_FALSE(lobby.TableFull);
  // The game starts for another table: ignored; for the own one: handed over.
  EXPECT_FALSE(lobby.StartTableGame(3, 8));
  EXPECT_FALSE(lobby.StartTableGame(1, 9));
  ASSERT_TRUE(MiniGamesView().Casino()->StartTableGame(3, 9));
  EXPECT_EQ(MiniGamesView().Casino(), nullptr);
  EXPECT_EQ(scene.GameTableNo, 9);
  EXPECT_EQ(scene.GameTablePlayers, (std::vector<int32_t>{kOwn, kEast, kWest, kNorth}));
  EXPECT_EQ(scene.GameTableMinutes, 30);
  EXPECT_EQ(scene.TableCurrency, 2);
  EXPECT_EQ(scene.MiniGameKind, 38);
  EXPECT_TRUE(sent.empty());  // the lobby closes without a request
}

TEST_F(TableLobbyTest, GameStartOfAGoTableMakesTheGoBoard) {
  TDrel_Casino& lobby = Open(1, B({2, 2, 10, 1}) + L(0) + B({0}) + L(kEast) + L(kOwn));
  lobby.AwaitedTable = 2;
  ASSERT_TRUE(lobby.StartTableGame(1, 2));
  EXPECT_EQ(scene.GameTablePlayers, (std::vector<int32_t>{kEast, kOwn}));
  EXPECT_EQ(scene.MiniGameKind, 36);
  EXPECT_NE(MiniGamesView().GoGame(), nullptr);
}

TEST_F(TableLobbyTest, SeatMessagesForTablesNotShown) {
  // Table 12 is on page 2 while page 1 is shown.
  TDrel_Casino& lobby = Open(4, B({12, 2, 10, 1}) + L(0) + B({0}) + L(kEast) + L(0));
  lobby.SelectedTable = 12;
  lobby.SeatTaken(4, 12, kWest);
  EXPECT_EQ(lobby.Tables[12].SeatIds[2], kWest);
  EXPECT_EQ(lobby.SelectedSeatNames[0], "West");
  for (const auto& slot : lobby.Slots) EXPECT_EQ(slot.SeatIds[2], 0u);
  // A table neither shown nor selected: 37 changes nothing.
  lobby.SeatTaken(4, 13, kWest);
  EXPECT_EQ(lobby.Tables[13].SeatIds[2], 0u);
  // Another game kind's messages are ignored.
  lobby.SeatLeft(1, 12, kWest);
  EXPECT_EQ(lobby.Tables[12].SeatIds[2], kWest);
  lobby.SeatLeft(4, 12, kWest);
  EXPECT_EQ(lobby.Tables[12].SeatIds[2], 0u);
  EXPECT_EQ(lobby.SelectedSeatNames[0], "");
}

TEST_F(TableLobbyTest, ClosingTablesPagesAndTheLobby) {
  TDrel_Casino& lobby = Open(1, B({2, 2, 10, 1}) + L(0) + B({0}) + L(kEast) + L(0));
  lobby.AddHallPlayers(L(kEast) + L(kOwn) + L(kWest) + L(kEast) + L(999));
  EXPECT_EQ(lobby.HallNames, (std::vector<std::string>{"East", "West"}));
  EXPECT_EQ(lobby.PageRows, 2);
  // The selected table closes while the player does not own it.
  lobby.SelectedTable = 2;
  lobby.JoinPossible = true;
  lobby.TableClosed(1, 2);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 16 01 01"});
  EXPECT_EQ(lobby.HallNames, std::vector<std::string>{"West"});
  EXPECT_EQ(lobby.Tables[2].State, 0);
  EXPECT_EQ(lobby.SelectedTable, 0);
  EXPECT_FALSE(lobby.JoinPossible);
  lobby.HallPlayerChanged(1, kWest, 0);
  EXPECT_TRUE(lobby.HallNames.empty());
  // Paging: nothing before page 1 or after the last page.
  lobby.PrevPage();
  EXPECT_TRUE(sent.empty());
  lobby.NextPage();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 16 01 02"});
  lobby.NextPage();
  EXPECT_TRUE(sent.empty());
  // Closing as anybody but the table's owner leaves the hall.
  lobby.CloseHook();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 16 01 00"});
  EXPECT_EQ(MiniGamesView().Casino(), nullptr);
  // Closing as the owner of the selected table closes it.
  TDrel_Casino& own = Open(4);
  own.TableOpened(B({4, 5, 2, 20, 1}) + L(0) + B({0}) + L(kOwn));
  own.CloseHook();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 1C 04 05"});
}

// Closing the lobby gives back the cursor by the mode saved when a game
// window took it over (none, 2 automatic work, 3 a tool's) and clears that
// mode; the tool mark of a cursor-65 practice is no saved mode, and it stays.
TEST_F(TableLobbyTest, ClosingTheLobbyGivesBackTheCursorOfTheSavedMode) {
  Tqm_Cursor cursor;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  platform::ScreenCursors().SetWindowless(true);
  role.FWorkSelect = 5;  // automatic work runs
  role.AutoKind = 1;
  const struct {
    uint8_t savedMode;
    int32_t current;
    uint8_t toolMark;
    int shown;  // the screen cursor afterwards (0: left as it was)
  } cases[] = {
      {0, 65, 2, 0},   // a practice under cursor 65, nothing saved
      {3, 10, 2, 65},  // the tool had cursor 65
      {3, 88, 0, 88},
      {2, 10, 0, 22},
      {2, 65, 2, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savedMode * 100 + c.current);
    platform::ScreenCursors().Show(0, 0);
    cursor.CursorMode = c.savedMode;
    cursor.CurrentCursor = c.current;
    cursor.PracticeKind = c.toolMark;
    Open(1).CloseHook();
    EXPECT_EQ(platform::ScreenCursors().Shown(), c.shown);
    EXPECT_EQ(cursor.CursorMode, 0);
    EXPECT_EQ(cursor.PracticeKind, c.toolMark);
  }
  platform::ScreenCursors().Show(0, 0);
}

TEST_F(TableLobbyTest, ConfusionHidesTheShownLobbyAndResetsTheBattleCommand) {
  Tqm_ManManager men;
  Tqm_Man own;
  men.OwnMan = &own;
  globals.Set(ManManager, &men);
  TQo_Fight fight;
  globals.Set(QoFight, &fight);
  fight.CurCommand.Kind = 5;
  fight.PendingItemUse = 1;
  TDrel_Casino& lobby = Open(1);
  // The status word comes less 32768: -32767 is 1.
  role.SetIndexedAttribute(62, 2, -32767);  // another status leaves it
  EXPECT_TRUE(lobby.Visible);
  EXPECT_EQ(fight.CurCommand.Kind, 5);
  role.SetIndexedAttribute(62, 10, -32767);
  EXPECT_FALSE(lobby.Visible);
  EXPECT_EQ(own.StatusFlags2 & 0x80, 0x80);
  EXPECT_EQ(fight.CurCommand.Kind, 0);
  EXPECT_EQ(fight.PendingItemUse, 0);
  // A hidden lobby resets nothing more.
  fight.CurCommand.Kind = 5;
  role.SetIndexedAttribute(62, 10, -32767);
  EXPECT_EQ(fight.CurCommand.Kind, 5);
  EXPECT_EQ(MiniGamesView().Casino(), &lobby);
}

// ---- passes and dialogs answered late -----------------------------------------------------

TEST_F(TableLobbyTest, APrivatePassIsSentCutOrPaddedAndNotAfterTheLobbyIsGone) {
  const struct {
    std::string typed, hex;
  } cases[] = {{"abc", "98 1A 01 03 61 62 63 20 20 20"}, {"abcdefgh", "98 1A 01 03 61 62 63 64 65 66"}};
  for (const auto& c : cases) {
    TDrel_Casino& lobby = Open(1, B({3, 3, 10, 1}) + L(0) + B({0}) + L(kEast) + L(0));
    lobby.SelectedTable = 3;
    lobby.SelectSlot(3);
    lobby.JoinClick();
    ASSERT_TRUE(input.Asking());
    EXPECT_TRUE(input.MaskedInput);  // a pass is not shown as it is typed
    input.Text = c.typed;
    input.Answer(true);
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.hex});
    EXPECT_EQ(lobby.AwaitedTable, 3);
    CloseCasino();
  }
  // The server closes the lobby before the pass is entered: nothing is sent.
  TDrel_Casino& lobby = Open(1, B({3, 3, 10, 1}) + L(0) + B({0}) + L(kEast) + L(0));
  lobby.SelectedTable = 3;
  lobby.SelectSlot(3);
  lobby.JoinClick();
  CloseCasino();
  input.Text = "abc";
  input.Answer(true);
  EXPECT_TRUE(sent.empty());
}

TEST_F(TableLobbyTest, TheStoredSetupReopensAfterConfirmationOnlyWhileTheLobbyExists) {
  TDrel_Casino& lobby = Open(4);
  lobby.SetupStored = true;
  lobby.SetupPrivacy = 1;
  lobby.SetupPass = "secret";
  lobby.SetupTime = 30;
  lobby.SetupNote = "ok";
  lobby.Visible = true;
  // A click on the empty table 6 (slot 6: column 1, row 1) asks first.
  lobby.MouseDown(0, lobby.Left + 44 + 117 + 5, lobby.Top + 53 + 136 + 5);
  EXPECT_EQ(lobby.SelectedTable, 6);
  ASSERT_TRUE(question.IntAnswer);
  auto answer = question.IntAnswer;
  answer(1, 0);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"98 19 04 06 20 20 20 20 20 20 1E 6F 6B"});
  EXPECT_FALSE(lobby.Idle);
  CloseCasino();
  answer(1, 0);  // the lobby is gone
  EXPECT_TRUE(sent.empty());
}

// ---- the set-up menu ----------------------------------------------------------------------

TEST_F(TableLobbyTest, TheGameListChoosesTheHall) {
  const struct {
    int32_t row;
    uint8_t kind;
  } cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 5}, {4, 6}};
  for (const auto& c : cases) {
    OpenCasinoMenu(1)->PickRow(c.row);
    EXPECT_EQ(MiniGamesView().CasinoMenu(), nullptr);
    EXPECT_EQ(command.ServiceParam, c.kind);
    EXPECT_EQ(SentHex(), std::vector<std::string>{"98 16 0" + std::to_string(c.kind) + " 01"});
  }
  EXPECT_EQ(OpenCasinoMenu(1)->Options[2], "五子棋");
  MiniGamesView().CasinoMenu()->CloseHook();
}

TEST_F(TableLobbyTest, NumberStepsKeepTheirRanges) {
  MiniGamesView games;
  Open(4);
  const struct {
    uint8_t step, currency;
    std::string typed;
    bool accepted;
  } cases[] = {
      {5, 1, "15", true},       {5, 1, "16", false},     {5, 1, "0", false},        {6, 1, "10", true},
      {6, 1, "11", false},      {7, 1, "5", true},       {7, 1, "4", false},        {8, 1, "60", true},
      {8, 1, "61", false},      {10, 1, "5", true},      {10, 1, "11", false},      {12, 1, "9", false},
      {12, 1, "10", true},      {12, 1, "20", true},     {12, 1, "21", false},      {13, 1, "6000000", true},
      {13, 1, "6000001", false}, {13, 2, "6000", true},  {13, 2, "6001", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + " " + c.typed);
    games.Casino()->CurrencyKind = c.currency;
    TDrel_CasinoMenu* menu = OpenCasinoMenu(c.step);
    ASSERT_NE(menu->NumberEditor, nullptr);
    menu->NumberEditor->Text = c.typed;
    menu->ConfirmInput();
    if (c.accepted) {  // closed (and the next step opened)
      EXPECT_TRUE(!games.CasinoMenu() ||
                  games.CasinoMenu()->MenuKind != c.step);
    } else {
      ASSERT_EQ(games.CasinoMenu(), menu);
      EXPECT_EQ(menu->MenuKind, c.step);
      EXPECT_EQ(menu->NumberEditor->Text, "");
    }
    if (games.CasinoMenu()) games.CasinoMenu()->CloseHook();
    sent.clear();
  }
  // The stake editor takes 7 digits with currency 1, else 4.
  games.Casino()->CurrencyKind = 1;
  EXPECT_EQ(OpenCasinoMenu(13)->NumberEditor->MaxLength, 7);
  games.CasinoMenu()->CloseHook();
  games.Casino()->CurrencyKind = 2;
  EXPECT_EQ(OpenCasinoMenu(13)->NumberEditor->MaxLength, 4);
  games.CasinoMenu()->CloseHook();
}

// A click on a number step's field, with the ship supplies window open,
// checks the supplies row being typed; the pass field is plain text.
TEST_F(TableLobbyTest, ANumberFieldClickChecksTheOpenSupplyRow) {
  MiniGamesView games;
  Open(4);
  for (const uint8_t step : {3, 5, 13}) {
    SCOPED_TRACE(static_cast<int>(step));
    OpenSeaSupply(2, std::string(1, '\x01') + PackWord(300) + PackWord(250));
    ASSERT_NE(SeaView().SeaSupply(), nullptr);
    Tqm_Editor& food = *SeaView().SeaSupply()->Editors[1];
    food.MouseDown({}, 5, 5);
    food.SetText("400");
    TDrel_CasinoMenu* menu = OpenCasinoMenu(step);
    Tqm_Editor* field = step == 3 ? menu->PassEditor : menu->NumberEditor;
    ASSERT_NE(field, nullptr);
    field->MouseDown({}, 5, 5);
    EXPECT_EQ(food.Text, step == 3 ? "400" : "300");
    games.CasinoMenu()->CloseHook();
    CloseSeaSupply();
  }
}

TEST_F(TableLobbyTest, APrivateFiveInARowSetUpSendsItsStakeThenItsSettings) {
  MiniGamesView games;
  TDrel_Casino& lobby = Open(4);
  lobby.SelectedTable = 2;
  OpenCasinoMenu(2)->PickRow(1);  // private
  ASSERT_NE(games.CasinoMenu(), nullptr);
  ASSERT_EQ(games.CasinoMenu()->MenuKind, 3);
  games.CasinoMenu()->PassEditor->Text = "  ";
  games.CasinoMenu()->ConfirmInput();  // spaces only: the step stays
  ASSERT_EQ(games.CasinoMenu()->MenuKind, 3);
  games.CasinoMenu()->PassEditor->Text = "pw";
  games.CasinoMenu()->ConfirmInput();
  ASSERT_EQ(games.CasinoMenu()->MenuKind, 4);
  games.CasinoMenu()->NoteMemo->Lines = {"   ", " "};
  games.CasinoMenu()->ConfirmInput();
  EXPECT_EQ(lobby.SetupNote, "桌长无讯息留言");
  ASSERT_EQ(games.CasinoMenu()->MenuKind, 9);
  games.CasinoMenu()->PickRow(1);  // the second currency is not open
  ASSERT_EQ(games.CasinoMenu()->MenuKind, 9);
  games.CasinoMenu()->PickRow(0);
  ASSERT_EQ(games.CasinoMenu()->MenuKind, 13);
  games.CasinoMenu()->NumberEditor->Text = "500";
  games.CasinoMenu()->ConfirmInput();
  ASSERT_EQ(games.CasinoMenu()->MenuKind, 8);
  games.CasinoMenu()->NumberEditor->Text = "20";
  games.CasinoMenu()->ConfirmInput();
  EXPECT_EQ(games.CasinoMenu(), nullptr);
  const std::string note = Hex("桌长无讯息留言");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"98 C1 04 02 01 F4 01 00 00",
                                                 "98 19 04 02 70 77 20 20 20 20 14 " + note}));
  EXPECT_TRUE(lobby.SetupStored);
  EXPECT_FALSE(lobby.Idle);
  // A public table afterwards sends 6 spaces, whatever pass was typed before.
  lobby.SetupPrivacy = 1;
  lobby.SelectedTable = 3;
  TDrel_CasinoMenu* time = OpenCasinoMenu(8);
  time->NumberEditor->Text = "20";
  time->ConfirmInput();
  const std::vector<std::string> again = SentHex();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1], "98 19 04 03 20 20 20 20 20 20 14 " + note);
}

TEST_F(TableLobbyTest, CancelLeavesNoSelectedTableAndStepsNeedTheLobby) {
  TDrel_Casino& lobby = Open(1);
  lobby.SelectedTable = 5;
  OpenCasinoMenu(5)->CancelInput();
  EXPECT_EQ(lobby.SelectedTable, 0);
  EXPECT_EQ(MiniGamesView().CasinoMenu(), nullptr);
  // Closing a list step with its close button keeps the selection.
  lobby.SelectedTable = 5;
  OpenCasinoMenu(9)->CloseHook();
  EXPECT_EQ(lobby.SelectedTable, 5);
  CloseCasino();
  // Without a lobby the steps keep the menu and change nothing.
  TDrel_CasinoMenu* menu = OpenCasinoMenu(2);
  menu->PickRow(0);
  EXPECT_EQ(MiniGamesView().CasinoMenu(), menu);
  menu->CloseHook();
}

}  // namespace table_lobby_test
