// The real program, headless, against the loopback game server: the command
// panel's game command opens the set-up menu, the Go hall opens as drawn in
// its stored picture, the player sets up a private table, the server's
// scripted rival joins, the owner starts the game and a scripted Go game is
// played (stones, a capture, a ko point, the rival's resignation) to the
// end question, whose No leaves the table. Every request the client sends
// on the way is checked byte for byte.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "features/minigames/b_gogame.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/skills/drel_drillwugon.h"
#include "graphics/dxsurface.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_cursor.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/minigames_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class TablesProgramTest : public ProgramLoopbackTest {
 protected:
  // The table requests (code 0x98) the server received after the first
  // `from` messages, in hex.
  std::vector<std::string> TableRequests(size_t from) const {
    std::vector<std::string> out;
    for (size_t i = from; i < server.Received.size(); ++i)
      if (server.Received[i].code == 0x98)
        out.push_back(test_support::Hex(std::string(1, '\x98') + server.Received[i].payload));
    return out;
  }
  // The screen area compared with its stored picture.
  void ExpectPicture(const TRect& area, const std::string& name) {
    program->Input().InjectMouseMove(5, 5);  // nothing under the mouse
    Step(3);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, area),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  // A click on a point of the Go board, once the board lets the own player move.
  void PlayStone(int x, int y) {
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().GoGame() &&
                 MiniGamesView().GoGame()->TurnFlags[MiniGamesView().GoGame()->MySeat] &&
                 !MiniGamesView().GoGame()->BoxVisible();
        },
        300));
    Click(TPoint{285 + 21 * x + 10, 45 + 21 * y + 10});
  }
  void ClickRow(int32_t x, int32_t y) { Click(TPoint{x, y}); }
  // In the Go hall, free table 1 set up as a private table with a stake of
  // 500 and 10 minutes.
  void SetUpPrivateTable() {
    Click(TPoint{263 + 60, 100});
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 2;
        },
        50));
    EXPECT_EQ(MiniGamesView().Casino()->SelectedTable, 1);
    ClickRow(400 + 90, 160 + 100 + 5);  // private
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 3;
        },
        50));
    MiniGamesView().CasinoMenu()->PassEditor->SetText("pw");
    Click(Centre(MiniGamesView().CasinoMenu()->OkButton));
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 4;
        },
        50));
    MiniGamesView().CasinoMenu()->NoteMemo->Lines = {"hi"};
    Click(Centre(MiniGamesView().CasinoMenu()->OkButton));
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 9;
        },
        50));
    ClickRow(300 + 150, 110 + 90 + 7);  // the first currency
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 13;
        },
        50));
    MiniGamesView().CasinoMenu()->NumberEditor->SetText("500");
    Click(Centre(MiniGamesView().CasinoMenu()->OkButton));
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 5;
        },
        50));
    MiniGamesView().CasinoMenu()->NumberEditor->SetText("10");
    Click(Centre(MiniGamesView().CasinoMenu()->OkButton));
  }
};

TEST_F(TablesProgramTest, AGoTableIsSetUpJoinedAndPlayedToItsEnd) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  const size_t mark = server.Received.size();

  // The command panel's game command ends a cursor mode in force and opens
  // the game list; its first row asks for the Go hall.
  ASSERT_NE(qm_CommandForm, nullptr);
  qm_Cursor->SetCustomActive(true);
  qm_CommandForm->RunCommand(2021);
  EXPECT_EQ(qm_Cursor->CustomActive, 0);
  ASSERT_TRUE(RunUntil(
      [] {
        return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 1;
      },
      50));
  ClickRow(300 + 150, 110 + 90 + 7);
  ASSERT_TRUE(RunUntil(
      [] {
        return MiniGamesView().Casino() && MiniGamesView().Casino()->Tables[2].State == 2 &&
               MiniGamesView().Casino()->HallNames.size() == 2;
      },
      200));
  EXPECT_EQ(MiniGamesView().Casino()->GameName, "围棋");
  EXPECT_EQ(MiniGamesView().Casino()->Tables[2].OwnerName, "Rival");
  ExpectPicture(TRect{263, 0, 800, 507}, "tables_lobby");
  // While the game-table window exists the command panel's commands beyond
  // the chat channels do nothing: an emote arms no pick.
  ASSERT_NE(qm_CommandForm, nullptr);
  ASSERT_FALSE(qm_MenuHandler->Modal);
  qm_CommandForm->RunCommand(4001);
  EXPECT_EQ(qm_CommandForm->PendingEmote, 0);
  EXPECT_EQ(qm_Cursor->PickMode, 0);

  // Table 1 is free: the set-up of a private table.
  ASSERT_NO_FATAL_FAILURE(SetUpPrivateTable());

  // The table opens and the rival joins: the owner starts the game.
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().Casino() && MiniGamesView().Casino()->TableFull; }, 200));
  EXPECT_EQ(MiniGamesView().Casino()->Tables[1].State, 3);
  EXPECT_EQ(MiniGamesView().Casino()->SelectedSeatNames[0], "Rival");
  Click(Centre(MiniGamesView().Casino()->StartButton));
  ASSERT_TRUE(RunUntil(
      [] {
        return !MiniGamesView().Casino() && MiniGamesView().GoGame() &&
               MiniGamesView().GoGame()->Running;
      },
      200));
  EXPECT_EQ(qm_SceneCtrl->GameTablePlayers,
            (std::vector<int32_t>{static_cast<int32_t>(OwnManOrRoleId()), static_cast<int32_t>(LoopbackServer::kTablesRival)}));
  EXPECT_EQ(qm_SceneCtrl->GameTableMinutes, 10);

  // The winning conditions are shown first; OK closes them.
  ASSERT_TRUE(RunUntil([] { return SGameMsgForm && SGameMsgForm->Visible; }, 50));
  Click(TPoint{SGameMsgForm->Left + 74 + 24, SGameMsgForm->Top + 100 + 10});
  ASSERT_TRUE(RunUntil([] { return !SGameMsgForm->Visible; }, 200));

  PlayStone(9, 9);
  PlayStone(10, 10);
  // The rival's first stone was taken and its point is the ko point.
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().GoGame() && MiniGamesView().GoGame()->KoSet; }, 200));
  EXPECT_EQ(MiniGamesView().GoGame()->Points[LoopbackServer::kTablesRivalX][LoopbackServer::kTablesRivalY].State,
            0);
  EXPECT_EQ(MiniGamesView().GoGame()->Panels[0].Texts[5].Text, "食子:1");
  EXPECT_EQ(MiniGamesView().GoGame()->Panels[0].Texts[3].Text, "23手");
  const size_t beforeKo = server.Received.size();
  PlayStone(LoopbackServer::kTablesRivalX, LoopbackServer::kTablesRivalY);
  Step(5);
  EXPECT_TRUE(TableRequests(beforeKo).empty());
  // The board with its stones and marks (the players' column with its
  // running clocks and the blinking turn label below are left out).
  ExpectPicture(TRect{263, 0, 703, 449}, "tables_go_board");
  PlayStone(11, 11);

  // The rival resigns; No to the end question leaves the table.
  ASSERT_TRUE(RunUntil(
      [] {
        return MiniGamesView().GoGame() && SGameMsgForm && SGameMsgForm->Visible &&
               !MiniGamesView().GoGame()->Running;
      },
      200));
  std::string question;
  for (const TB_Str& line : SGameMsgForm->Lines) question += line.Text;
  EXPECT_EQ(question, "对方认输了 是否愿意继续下一局");
  Click(TPoint{SGameMsgForm->Left + 113 + 24, SGameMsgForm->Top + 100 + 10});
  ASSERT_TRUE(RunUntil([] { return !MiniGamesView().GoGame() && qm_SceneCtrl->SceneKind != 3; }, 100));
  Step(5);

  EXPECT_EQ(TableRequests(mark), (std::vector<std::string>{
                                     "98 16 01 01",
                                     "98 C1 01 01 01 F4 01 00 00",
                                     "98 19 01 01 70 77 20 20 20 20 0A 68 69",
                                     "98 1B 01 01",
                                     "98 50 01 01 01 09 09",
                                     "98 50 01 01 01 0A 0A",
                                     "98 50 01 01 01 0B 0B",
                                     "98 53 01 02",
                                     "98 BE 01 03",
                                     "98 16 05 00",
                                 }));
}

// Beside martial practice the games hall keeps the practice for the
// player: the game list and the hall take the clicks the practice window
// would keep to itself, and the practice cursor is back once the hall
// closes; a game started at a table hides the practice window, and the
// game's end shows it again with the practice cursor.
TEST_F(TablesProgramTest, PracticeComesBackAfterTheGamesHallAndAfterItsGame) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  qm_CommandForm->RunCommand(3001);
  ASSERT_TRUE(RunUntil([] { return DrillWugon != nullptr && DrillWugon->Visible; }, 100));
  const auto openGoHall = [this] {
    Step(70);  // past the panel's pause between two commands
    qm_CommandForm->RunCommand(2021);
    ASSERT_TRUE(RunUntil(
        [] {
          return MiniGamesView().CasinoMenu() && MiniGamesView().CasinoMenu()->MenuKind == 1;
        },
        50));
    EXPECT_EQ(qm_Cursor->CustomActive, 0);
    ClickRow(300 + 150, 110 + 90 + 7);
    ASSERT_TRUE(RunUntil(
        [] { return MiniGamesView().Casino() && MiniGamesView().Casino()->Tables[2].State == 2; }, 200));
    Step(5);
  };
  const auto practiceCursorBack = [] {
    return qm_Cursor->CurrentCursor == 45 && qm_Cursor->CustomActive && qm_Cursor->CursorMode == 0;
  };

  ASSERT_NO_FATAL_FAILURE(openGoHall());
  Click(Centre(MiniGamesView().Casino()->CloseButton));
  ASSERT_TRUE(RunUntil([] { return !MiniGamesView().Casino(); }, 50));
  EXPECT_TRUE(practiceCursorBack());
  EXPECT_TRUE(DrillWugon->Visible);

  ASSERT_NO_FATAL_FAILURE(openGoHall());
  ASSERT_NO_FATAL_FAILURE(SetUpPrivateTable());
  ASSERT_TRUE(RunUntil(
      [] { return MiniGamesView().Casino() && MiniGamesView().Casino()->TableFull; }, 200));
  Click(Centre(MiniGamesView().Casino()->StartButton));
  ASSERT_TRUE(RunUntil([] { return !MiniGamesView().Casino() && qm_SceneCtrl->SceneKind == 3; }, 200));
  EXPECT_FALSE(DrillWugon->Visible);
  EXPECT_FALSE(practiceCursorBack());
  server.SendShort(0xB5, std::string{'\x10', '\x00'});  // the server ends the game, lost
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->SceneKind != 3; }, 100));
  ASSERT_NE(DrillWugon, nullptr);
  EXPECT_TRUE(DrillWugon->Visible);
  EXPECT_TRUE(practiceCursorBack());
}

// While the yes/no answer the command panel waits for is pending, a window
// that turns modal ends martial practice; the games hall's list, opened by
// the panel's game command, does not.
TEST_F(TablesProgramTest, TheGamesHallListKeepsPracticeThatAnotherModalWindowEnds) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  struct Case {
    const char* name;
    std::function<void()> open;
    bool practiceKept;
  } cases[] = {
      {"the games hall's list", [] { qm_CommandForm->RunCommand(2021); }, true},
      {"a text question", [] { AskTextPlain("?", [](bool, const std::string&) {}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm_CommandForm->RunCommand(3001);
    ASSERT_TRUE(RunUntil([] { return DrillWugon != nullptr; }, 100));
    qm_OKCancelForm->IntKey = 6;
    qm_CommandForm->PendingValue = 6;
    Step(70);  // past the panel's pause between two commands
    c.open();
    ASSERT_TRUE(qm_MenuHandler->Modal);
    EXPECT_EQ(DrillWugon != nullptr, c.practiceKept);
    program->Input().InjectKey(SDLK_ESCAPE, true);
    program->Input().InjectKey(SDLK_ESCAPE, false);
    // Esc only empties the text question's editor; its Cancel drops it.
    Step(2);
    if (TextInputForm->Asking()) Click(Centre(TextInputForm->CancelButton));
    ASSERT_TRUE(RunUntil([] { return !qm_MenuHandler->Modal; }, 100));
    if (DrillWugon) DrillWugon->Stop();
    qm_OKCancelForm->IntKey = 0;
    qm_CommandForm->PendingValue = 0;
    Step(70);
  }
}

}  // namespace
}  // namespace shelltest
