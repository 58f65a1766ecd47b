// The real program, headless, against the loopback server: the modal
// windows of the game tables and the gambling games (every step of the
// table set-up menu, the lottery's ticket window with its number picker and
// its prize window, the slot machines' prize-group choice, the two ring
// machines and the three-reel machine) let the player out by their button
// and by Esc; afterwards the modal state is where it was before. The house
// dice table, which takes the whole screen, is left by its leave button.
#include <SDL.h>

#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/drel_laba.h"
#include "features/lottery/dru_laba.h"
#include "features/lottery/yv_online_laba.h"
#include "features/lottery/zor_happypoke.h"
#include "features/lottery/zor_laba.h"
#include "features/lottery/zor_laba_select2.h"
#include "features/minigames/drel_casino.h"
#include "features/minigames/drel_casinomenu.h"
#include "features/minigames/wex_dicehandle.h"
#include "features/npcservices/npc_service.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "protocol/requests/table.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "support/views/lottery_view.h"
#include "support/views/minigames_view.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace table_exits {

class TableExitsTest;

using namespace modal_exits;
// One modal window and the window that holds the modal state once it is
// left (none for most).
using TableExitCase = ExitCase<TableExitsTest>;

// The set-up menu while it shows step `kind`.
Tqm_GrBasic* MenuStep(uint8_t kind) {
  TDrel_CasinoMenu* menu = MiniGamesView().CasinoMenu();
  return menu && menu->MenuKind == kind ? Shown(menu) : nullptr;
}
Tqm_GrBasic* MenuClose() { return MiniGamesView().CasinoMenu()->CloseButton; }
Tqm_GrBasic* MenuCancel() { return MiniGamesView().CasinoMenu()->CancelButton; }

class TableExitsTest : public ModalExitTest<TableExitsTest> {
 public:
  // The command panel's game command: the game list.
  void GameList() { qm_CommandForm->RunCommand(2021); }
  // The set-up menu at `kind`, once it shows.
  void AwaitStep(uint8_t kind) {
    ASSERT_TRUE(RunUntil([kind] { return MenuStep(kind) != nullptr; }, 100));
    Settle();
  }
  // The Go hall chosen from the game list; a click on its free table 1
  // starts the set-up.
  void SetupChoice() {
    GameList();
    AwaitStep(1);
    Click(TPoint{300 + 150, 110 + 90 + 7});
    ASSERT_TRUE(RunUntil(
        [] { return MiniGamesView().Casino() && MiniGamesView().Casino()->Tables[2].State; },
        200));
    Step(5);
    Click(TPoint{263 + 60, 100});
    AwaitStep(2);
  }
  // Row 0 (public) or 1 (private) of the choice step.
  void Privacy(int32_t row) {
    SetupChoice();
    Click(TPoint{400 + 90, 160 + 65 + 35 * row + 5});
  }
  // A public table's note given: the currency list.
  void Currency() {
    Privacy(0);
    AwaitStep(4);
    MiniGamesView().CasinoMenu()->NoteMemo->Lines = {"hi"};
    Click(Centre(MiniGamesView().CasinoMenu()->OkButton));
  }
  // The first currency chosen: the stake input.
  void Stake() {
    Currency();
    AwaitStep(9);
    Click(TPoint{300 + 150, 110 + 90 + 7});
  }
  // The lottery keeper's ticket service; a click on the first number cell
  // opens the picker.
  void NumberPicker() {
    NpcService(99, nullptr);
    ASSERT_TRUE(RunUntil([] { return Shown(LotteryView().TicketWindow()) != nullptr; }, 100));
    Settle();
    Click(Centre(LotteryView().TicketWindow()->NumberCells[0]));
  }
  // The machine keeper's prize groups (for a player on line long enough).
  void PrizeGroups() {
    qm_StageCtrl->Records.ServerValue = 1200;
    Form1->ServerMode = {};  // a server of no special mode
    NpcService(160, nullptr);
  }
  // The prize groups chosen (one, three and five rows) and confirmed: the
  // server takes the choice and the slot machine opens.
  void SlotMachine() {
    ASSERT_NO_FATAL_FAILURE(PrizeGroups());
    ASSERT_TRUE(RunUntil([] { return Shown(LotteryView().PrizeGroupChoice()) != nullptr; }, 100));
    Step(40);
    const auto row = [](int group, int r) {
      return TPoint{LotteryView().PrizeGroupChoice()->Left + 20 + 200 * group,
                    LotteryView().PrizeGroupChoice()->Top + 82 + 21 * r};
    };
    Click(row(0, 0));
    for (int r : {0, 1, 2}) Click(row(1, r));
    for (int r : {0, 1, 2, 3, 4}) Click(row(2, r));
    Click(Centre(LotteryView().PrizeGroupChoice()->OkButton));
  }
  // The server's prizes of the online ring machine (event 112) or of the
  // treasure boxes (event 115).
  void RingMachine(uint8_t event, int prizes) {
    std::string records(1, static_cast<char>(event));
    for (int i = 1; i <= prizes; ++i) {
      records += '\x02';
      records += PackWord(static_cast<uint16_t>(37000 + i));
      records += '\x01';
    }
    server.SendShort(0x32, records);
  }
  // The poke grid's board.
  void PokeGrid() { server.SendShort(0x32, std::string(1, '\x65') + PackWord(3) + PackLong(77) + std::string(100, '\0')); }
  // The paid three-reel machine's service.
  void ReelMachine() {
    qm_Role1->FMoney = 100000;
    NpcService(196, nullptr);
  }
};

const TableExitCase kCases[] = {
    {"game list", [](TableExitsTest& t) { t.GameList(); }, [] { return MenuStep(1); }, MenuClose},
    {"public or private", [](TableExitsTest& t) { t.SetupChoice(); }, [] { return MenuStep(2); }, MenuClose},
    {"table pass", [](TableExitsTest& t) { t.Privacy(1); }, [] { return MenuStep(3); }, MenuCancel},
    {"owner note", [](TableExitsTest& t) { t.Privacy(0); }, [] { return MenuStep(4); }, MenuCancel},
    {"currency", [](TableExitsTest& t) { t.Currency(); }, [] { return MenuStep(9); }, MenuClose},
    {"stake", [](TableExitsTest& t) { t.Stake(); }, [] { return MenuStep(13); }, MenuCancel},
    {"lottery ticket", [](TableExitsTest&) { NpcService(99, nullptr); },
     [] { return Shown(LotteryView().TicketWindow()); },
     [] { return LotteryView().TicketWindow()->CloseButton; }},
    // The picker gives the modal state back to the ticket window.
    {"lottery number picker", [](TableExitsTest& t) { t.NumberPicker(); },
     [] { return Shown(LotteryView().NumberPicker()); },
     [] { return LotteryView().NumberPicker()->CloseButton; },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(LotteryView().TicketWindow()); }},
    {"lottery prizes", [](TableExitsTest&) { NpcService(100, nullptr); },
     [] { return Shown(LotteryView().PrizeWindow()); },
     [] { return LotteryView().PrizeWindow()->CloseButton; }},
    {"slot prize groups", [](TableExitsTest& t) { t.PrizeGroups(); },
     [] { return Shown(LotteryView().PrizeGroupChoice()); },
     [] { return LotteryView().PrizeGroupChoice()->CloseButton; }},
    {"slot machine", [](TableExitsTest& t) { t.SlotMachine(); }, [] { return Shown(LotteryView().MallSlotMachine()); },
     [] { return LotteryView().MallSlotMachine()->CloseButton; }},
    {"online ring machine", [](TableExitsTest& t) { t.RingMachine(112, 22); },
     [] { return Shown(LotteryView().OnlineDraw()); },
     [] { return LotteryView().OnlineDraw()->CloseButton; }},
    {"treasure box machine", [](TableExitsTest& t) { t.RingMachine(115, 18); },
     [] { return Shown(LotteryView().TreasureBoxMachine()); }, [] { return LotteryView().TreasureBoxMachine()->CloseButton; }},
    // 50/101: the poke grid's board (game 3, every cell hidden).
    {"poke grid", [](TableExitsTest& t) { t.PokeGrid(); }, [] { return Shown(LotteryView().PokeGrid()); },
     [] { return LotteryView().PokeGrid()->CloseButton; }},
    {"three reel machine", [](TableExitsTest& t) { t.ReelMachine(); },
     [] { return Shown(LotteryView().SlotMachine()); },
     [] { return LotteryView().SlotMachine()->CloseButton; }},
};

TEST_P(TableExitsTest, TheWindowClosesAndGivesTheModalStateBack) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::QuietScene, [&c, way](auto& t) {
    t.LeaveModal(c, way);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, TableExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

class DiceTableLeaveTest : public ProgramLoopbackTest {};

TEST_F(DiceTableLeaveTest, TheLeaveButtonGivesTheSceneBackWhileTheCupIsShaken) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0; }));
  const uint8_t kind = qm_SceneCtrl->SceneKind;
  // The seat request of an NPC's table action; the table opens shaking.
  SendDiceRequest(*qm_MsgSender, 1);
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().HouseTable() != nullptr; }, 300));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 4);
  const size_t mark = server.Received.size();
  ASSERT_EQ(MiniGamesView().HouseTable()->State, 0);
  const DiceButton& leave = MiniGamesView().HouseTable()->LeaveButton;
  Click(TPoint{(leave.Left + leave.Right) / 2, (leave.Top + leave.Bottom) / 2});
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().HouseTable() == nullptr; }, 50));
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
  bool left = false;
  for (size_t i = mark; i < server.Received.size(); ++i)
    left = left || (server.Received[i].code == 0x7D && server.Received[i].payload == std::string(1, '\0'));
  EXPECT_TRUE(left);
  EXPECT_FALSE(qm_MenuHandler->Modal);
}

}  // namespace table_exits
}  // namespace shelltest
