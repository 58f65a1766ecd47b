// The real program, headless, against the loopback server: the modal
// windows of the amusements (the item mall and its bulletin, the pet
// shark's care and attribute windows, the race lobby's chip choice, the
// zodiac sign choice, the quizzes, the contest's score inquiry and prize
// exchange, and the choice window of the lottery's prize claim) let the
// player out by their button and by Esc; afterwards the modal state is
// where the window leaves it. The card market's link opens the mall.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/pya_selballform.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/minigames/pya_sharkpoint.h"
#include "features/minigames/pya_sharkroom.h"
#include "features/npcservices/npc_service.h"
#include "features/quiz/drel_stitchqa.h"
#include "features/quiz/zor_inquireqa.h"
#include "features/quiz/zor_qaexchange.h"
#include "features/quiz/zor_stitchqa.h"
#include "features/trade/pya_store.h"
#include "graphics/kits/b_chooseform.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/kits/pya_hint.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/views/auction_view.h"
#include "support/views/lottery_view.h"
#include "support/views/minigames_view.h"
#include "support/views/quiz_view.h"
#include "support/views/trade_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace amusement_exits {

class AmusementExitsTest;

using namespace modal_exits;
// One modal window and the window modal after each way out.
using AmusementExitCase = ExitCase<AmusementExitsTest>;

// The shown text input, else nothing.
Tqm_GrBasic* AskingInput() { return TextInputForm && TextInputForm->Asking() ? TextInputForm : nullptr; }

// A seat of the race room (172/29): the id, the runner's name (a length
// byte, 16 bytes), wins, losses and the ready byte.
std::string RoomSeat(int32_t id, const std::string& runner, uint8_t ready) {
  std::string seat = PackLong(static_cast<uint32_t>(id)) + static_cast<char>(runner.size()) + runner;
  seat.resize(21, '\0');
  return seat + PackWord(1) + PackWord(1) + static_cast<char>(ready);
}

// The race room when it holds the game, else nothing.
Tqm_GrBasic* ModalRaceRoom() {
  TPya_SharkRaceMenu* lobby = MiniGamesView().SharkLobby();
  TPya_SmallMenu* room = lobby ? lobby->Room : nullptr;
  return Shown(room) && qm_MenuHandler->Modal && qm_MenuHandler->ModalRoot == room ? room : nullptr;
}

class AmusementExitsTest : public ModalExitTest<AmusementExitsTest> {
 public:
  // Command 8014: the item mall.
  // The server answers the list request with the goods list.
  void Mall() {
    qm_CommandForm->RunCommand(8014);
    Step(2);
    server.SendMallGoods();
  }
  // The mall's first bulletin bar pressed: its text in the hint window.
  void Bulletin() {
    Mall();
    // (A mall kept from an earlier opening shows before the new list is in.)
    ASSERT_TRUE(RunUntil(
        [] { return Shown(TradeView().MallWindow()) != nullptr && !TradeView().Bulletin().empty(); }, 50));
    Settle();
    Click(CentreOf(TradeView().MallWindow()->BulletinBars[0]));
  }
  // The shark keeper's service (147) with a shark of the own.
  void SharkCare() {
    server.GiveShark();
    ASSERT_TRUE(RunUntil([] { return MiniGamesModule::Get().SharkSatiety() == 50; }, 50));
    NpcService(147, nullptr);
  }
  // The care window's attribute button (the sample data has no picture
  // for it to be pressed on).
  void SharkPoints() {
    SharkCare();
    ASSERT_TRUE(RunUntil([] { return Shown(MiniGamesView().SharkCare()) != nullptr; }, 20));
    MiniGamesView().SharkCare()->PointsClick();
  }
  // The race lobby (148); a free table chosen and joined: the player limit
  // entered, then the chip currency asked in the shared choice list.
  void ChipChoice() {
    server.GiveShark();
    ASSERT_TRUE(RunUntil([] { return MiniGamesModule::Get().SharkSatiety() == 50; }, 50));
    NpcService(148, nullptr);
    ASSERT_TRUE(RunUntil([] { return MiniGamesView().SharkLobby() &&
                                     MiniGamesView().SharkLobby()->TableCount == 1; }, 50));
    TPya_SharkRaceMenu* lobby = MiniGamesView().SharkLobby();
    Step(5);
    const TPya_StrList& cell = lobby->Cells[2][1];
    Click(TPoint{lobby->Left + cell.Left + 4, lobby->Top + cell.Top + 6});
    ASSERT_TRUE(lobby->JoinEnabled);
    lobby->JoinClick();  // (no picture in the sample data to press)
    ASSERT_TRUE(RunUntil([] { return AskingInput() != nullptr; }, 20));
    TextInputForm->Editor->SetText("3");
    Settle();
    Click(Centre(TextInputForm->OkButton));
  }
  // The race lobby (148); then the server's room (172/29) of table 1 with
  // the own character as its host and a guest (Fin) in the second seat; the
  // guest's row pressed with the right button: the kick asked and refused, and the room holds the
  // game again.
  void RaceRoom() {
    server.GiveShark();
    ASSERT_TRUE(RunUntil([] { return MiniGamesModule::Get().SharkSatiety() == 50; }, 50));
    NpcService(148, nullptr);
    ASSERT_TRUE(RunUntil([] { return MiniGamesView().SharkLobby() &&
                                     MiniGamesView().SharkLobby()->TableCount == 1; }, 50));
    const int32_t guest = 7342;
    qm_PlayerManager->Ensure(guest)->SetName("Fin");
    std::string room = PackWord(1) + std::string(6, '\0') + std::string{'\x02', '\x01'} + PackLong(1000) +
                       RoomSeat(static_cast<int32_t>(OwnManOrRoleId()), "Blue", 1) + RoomSeat(guest, "Fin", 1);
    room.resize(144, '\0');
    server.SendShort(0xAC, std::string(1, '\x1D') + room);
    TPya_SharkRaceMenu* lobby = MiniGamesView().SharkLobby();
    ASSERT_TRUE(RunUntil([lobby] { return Shown(lobby->Room) != nullptr; }, 50));
    ASSERT_TRUE(lobby->Room->IsHost);
    Settle();
    RightClick(TPoint{lobby->Room->Left + 60, lobby->Room->Top + lobby->Room->Rows[1][0].Top + 5});
    ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }, 20));
    Settle();
    Click(Centre(qm_OKCancelForm->CancelButton));
  }
  // The zodiac NPC's first option with enough money.
  static void ZodiacSign() {
    qm_Role1->FMoney = 30000;
    Service27(51, 1);
  }
  // 181/15: the ten-question quiz.
  void TenQuestions() { server.SendShort(0xB5, std::string("\x0F\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 11)); }
  // 50/12: a contest question and its four options.
  void ContestQuestion() {
    server.SendShort(0x32, std::string("\x0C\x02Q?\x01" "A\x01" "B\x01" "C\x01" "D", 13));
  }
  // Command 8019: the contest's score inquiry.
  static void ScoreInquiry() { qm_CommandForm->RunCommand(8019); }
  // The inquiry's second row: the prize exchange.
  void PrizeExchange() {
    ScoreInquiry();
    ASSERT_TRUE(RunUntil([] { return Shown(QuizView().InquiryWindow()) != nullptr; }, 20));
    Step(5);
    Tqm_GrBasic* inquiry = QuizView().InquiryWindow();
    Click(TPoint{inquiry->Left + 30, inquiry->Top + 75});
  }
  // The lottery's prize claim (service 100): an issue typed, the claim
  // pressed: the choice of what to claim.
  void ClaimChoice() {
    NpcService(100, nullptr);
    ASSERT_TRUE(RunUntil([] { return Shown(LotteryView().PrizeWindow()) != nullptr; }, 20));
    TB_Num_Gift_Form* gift = LotteryView().PrizeWindow();
    gift->IssueCombo->SetText("1");
    Settle();
    gift->ClaimClick();  // (no picture in the sample data to press)
  }
};

const AmusementExitCase kCases[] = {
    {"item mall", [](AmusementExitsTest& t) { t.Mall(); },
     [] { return Shown(TradeView().MallWindow()); },
     [] { return TradeView().MallWindow()->CloseButton; }},
    // The hint ends the modal state it took over from the mall; the mall
    // stays on screen.
    {"mall bulletin", [](AmusementExitsTest& t) { t.Bulletin(); },
     [] { return PyaShowHint && PyaShowHint->Shown ? PyaShowHint : nullptr; },
     [] { return PyaShowHint->CloseButton; }},
    {"shark care", [](AmusementExitsTest& t) { t.SharkCare(); },
     [] { return Shown(MiniGamesView().SharkCare()); },
     [] { return TaggedCloseOf(MiniGamesView().SharkCare()); }},
    {"shark attributes", [](AmusementExitsTest& t) { t.SharkPoints(); },
     [] { return Shown(MiniGamesView().SharkAttributes()); },
     [] { return TaggedCloseOf(MiniGamesView().SharkAttributes()); },
     [](WayOut) { return static_cast<Tqm_GrBasic*>(MiniGamesView().SharkCare()); }},
    // A currency chosen: the stake is asked next; Esc chooses none.
    {"chip currency", [](AmusementExitsTest& t) { t.ChipChoice(); },
     [] { return PyaSelectForm && PyaSelectForm->Shown ? PyaSelectForm : nullptr; },
     [] {
       const TPya_StrList& e = PyaSelectForm->Entries[1];
       return TPoint{PyaSelectForm->Left + e.Left + e.Width / 2, PyaSelectForm->Top + e.Top + 8};
     },
     [](WayOut way) { return way == WayOut::Button ? AskingInput() : nullptr; }},
    // The room after its kick question: its close box leaves the table.
    {"race room", [](AmusementExitsTest& t) { t.RaceRoom(); }, [] { return ModalRaceRoom(); },
     [] { return MiniGamesView().SharkLobby()->Room->CloseButton; }},
    {"zodiac sign", [](AmusementExitsTest&) { AmusementExitsTest::ZodiacSign(); },
     [] { return Shown(LotteryView().SignWindow()); },
     [] { return LotteryView().SignWindow()->CloseButton; }},
    {"ten questions", [](AmusementExitsTest& t) { t.TenQuestions(); },
     [] { return Shown(QuizView().QuizWindow()); },
     [] { return QuizView().QuizWindow()->GiveUpButton; }},
    {"contest question", [](AmusementExitsTest& t) { t.ContestQuestion(); },
     [] { return Shown(QuizView().ContestWindow()); },
     [] { return QuizView().ContestWindow()->QuitButton; }},
    {"score inquiry", [](AmusementExitsTest&) { AmusementExitsTest::ScoreInquiry(); },
     [] { return Shown(QuizView().InquiryWindow()); },
     [] { return QuizView().InquiryWindow()->CloseButton; }},
    {"prize exchange", [](AmusementExitsTest& t) { t.PrizeExchange(); },
     [] { return Shown(QuizView().ExchangeWindow()); },
     [] { return QuizView().ExchangeWindow()->CloseButton; }},
    // The claim's choice ends the modal state; the claim window stays.
    {"claim choice", [](AmusementExitsTest& t) { t.ClaimChoice(); }, [] { return Shown(ChooseForm); },
     [] { return ChooseForm->CancelButton; }},
};

TEST_P(AmusementExitsTest, TheWindowClosesAndLeavesTheModalStateAsItShould) {
  const auto& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  InEnteredGame(this, Entry::QuietScene, [&c, way](auto& t) {
    t.LeaveModal(c, way);
    // The player leaves an open race lobby (kept for the next program in this
    // process, it would hold the control panel's keys there).
    if (TPya_SharkRaceMenu* lobby = MiniGamesView().SharkLobby(); lobby && lobby->Visible) lobby->Close();
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, AmusementExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

// The stored-value card market's last link ("点数兑换宝物") opens the item
// mall in the market's place.
class MallLinkTest : public ProgramLoopbackTest {};

TEST_F(MallLinkTest, TheCardMarketsMallLinkOpensTheMallAndClosesTheMarket) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0 && OwnMan(); }));
  server.SendShort(0xA9, std::string(1, '\x69'));
  ASSERT_TRUE(RunUntil([] { return AuctionView().MonthCardList() != nullptr; }));
  Step(5);
  const size_t mark = server.Received.size();
  Click(TPoint{700, 463});
  ASSERT_TRUE(RunUntil([] { return AuctionView().MonthCardList() == nullptr; }, 20));
  ASSERT_NE(Shown(TradeView().MallWindow()), nullptr);
  EXPECT_TRUE(qm_MenuHandler->Modal);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, TradeView().MallWindow());
  EXPECT_EQ(ReceivedOf(0x31, mark), std::vector<std::string>{"31 77"});  // the mall's "1w"
}

}  // namespace amusement_exits
}  // namespace shelltest
