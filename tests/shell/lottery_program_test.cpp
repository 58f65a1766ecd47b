// The real program, headless, against the loopback game server: the ticket
// window's cells and picker fill in six numbers and the buy button sends the
// purchase byte for byte; the server's answer lists the group, and its draw
// runs the drawing machine beside the record window of the groups bought,
// as drawn in their stored picture, then the two result lines.
#include <algorithm>

#include "features/lottery/b_dataform.h"
#include "features/lottery/b_grouplistbox.h"
#include "features/lottery/b_lotteryanim.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/wex_lotteryhandle.h"
#include "features/npcservices/npc_service.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/lottery_view.h"
#include "ui/qm_noteform.h"

namespace shelltest {
namespace {

class LotteryProgramTest : public ProgramLoopbackTest {
 protected:
  // Presses the cell, then the number in the picker.
  void PickNumber(TB_Image* cell, uint8_t number) {
    Click(Centre(cell));
    ASSERT_TRUE(
        RunUntil([] { return LotteryView().NumberPicker() && LotteryView().NumberPicker()->Visible; }, 20));
    Click(Centre(LotteryView().NumberPicker()->PopCells[number - 1u]));
    ASSERT_TRUE(RunUntil([] { return !LotteryView().NumberPicker()->Visible; }, 20));
  }
  std::vector<std::string> PurchasesReceived() const {
    std::vector<std::string> out;
    for (const auto& m : server.Received)
      if (m.code == 0xA2 && !m.payload.empty() && (m.payload[0] == 0x15 || m.payload[0] == 0x1B))
        out.push_back(test_support::Hex(std::string(1, '\xA2') + m.payload));
    return out;
  }
  // A chat line holding the text (a long line is wrapped on the panel, its
  // following rows indented).
  static bool NoteLineHolding(const std::string& text) {
    std::string all;
    for (const std::string& l : qm_NoteForm->Lines) all += l.substr(std::min(l.find_first_not_of(' '), l.size()));
    return all.find(text) != std::string::npos;
  }
  static bool NoteLine(const std::string& line) {
    return qm_NoteForm && std::find(qm_NoteForm->Lines.begin(), qm_NoteForm->Lines.end(), line) != qm_NoteForm->Lines.end();
  }
};

TEST_F(LotteryProgramTest, APurchaseThenTheDrawWithItsMachineAndRecordWindow) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; }));
  ASSERT_NE(qm_GameSet, nullptr);
  ASSERT_TRUE(qm_GameSet->DrawAnimation());  // the account's default
  ShowSelectNumForm();
  Step(2);
  const uint8_t numbers[6] = {3, 7, 12, 25, 31, 49};
  for (int i = 0; i < 6; ++i) PickNumber(LotteryView().TicketWindow()->NumberCells[i], numbers[i]);
  ASSERT_EQ(LotteryView().TicketWindow()->FirstNumbers, (std::vector<uint8_t>{3, 7, 12, 25, 31, 49}));
  Click(Centre(LotteryView().TicketWindow()->BuyButton));
  // The purchase, then (the draw is announced with the machine) the issue's
  // purchase records asked for.
  ASSERT_TRUE(RunUntil([&] { return PurchasesReceived().size() == 2; }, 200)) << ::testing::PrintToString(PurchasesReceived())
      << ::testing::PrintToString(PurchasesReceived());
  EXPECT_EQ(PurchasesReceived(), (std::vector<std::string>{"A2 15 03 07 0C 19 1F 31", "A2 1B 25 00"}));
  EXPECT_EQ(LotteryView().TicketWindow()->GroupList->GroupCount(), 1u);
  EXPECT_EQ(LotteryView().TicketWindow()->GroupList->RowText(0), "03 ,07 ,12 ,25 ,31 ,49");
  EXPECT_TRUE(LotteryView().TicketWindow()->SalesClosed);
  EXPECT_FALSE(LotteryView().TicketWindow()->Visible);  // the drawn issue closes the window
  ASSERT_TRUE(RunUntil(
      [] { return LotteryView().RecordWindow() && LotteryView().RecordWindow()->Lines().size() == 3; }, 200));
  EXPECT_EQ(LotteryView().RecordWindow()->Lines(),
            (std::vector<std::string>{"您所购买的玩家选号共有1组_", "03,07,12,25,31,49", ""}));
  // The seven numbers one by one, then the picture of both windows.
  ASSERT_TRUE(
      RunUntil([] { return LotteryView().DrawAnimation() && LotteryView().DrawAnimation()->Finished; }, 6000));
  EXPECT_EQ(LotteryView().DrawAnimation()->RevealedNumbers, (std::array<uint8_t, 7>{3, 15, 22, 31, 40, 45, 7}));
  program->Input().InjectMouseMove(5, 5);
  Step(1);
  // The draw window below the machine (which turns over the moving scene)
  // with its seven tiles, and the record window's list.
  const TDirectDrawSurface& screen = DXDraw->Surface;
  test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, TRect{320, 174, 519, 342}),
                                    test_support::SourceDir() + "/tests/shell/pictures/lottery_draw.sum",
                                    "lottery_draw");
  test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, TRect{520, 120, 720, 342}),
                                    test_support::SourceDir() + "/tests/shell/pictures/lottery_records.sum",
                                    "lottery_records");
  EXPECT_FALSE(NoteLine("3,15,22,31,40,45,特别号:7"));
  // Three seconds later: the result lines, both windows hidden.
  ASSERT_TRUE(RunUntil([] { return !LotteryView().DrawAnimation()->Visible; }, 400));
  EXPECT_TRUE(NoteLineHolding("乐透讯息:第37期乐透彩开奖结果"));
  EXPECT_TRUE(NoteLine("3,15,22,31,40,45,特别号:7"));
  EXPECT_FALSE(LotteryView().RecordWindow()->Visible);
}

// The numbers lottery at its NPC: its cancel button shows the same cursor
// as the buy button (not the close buttons'); Esc in a field empties that
// field only and the window stays modal; the cancel button closes it
// without a purchase.
TEST_F(LotteryProgramTest, TheNumbersLotteryKeepsEscInItsFields) {
  ASSERT_TRUE(EnterQuietGame());
  NpcService(27, nullptr);
  ASSERT_TRUE(RunUntil([] { return LotteryView().LotteryWindow() && qm_MenuHandler->Modal; }, 20));
  Wex_LotteryHandle* window = LotteryView().LotteryWindow();
  program->Input().InjectText("7");
  Step(2);
  program->Input().InjectKey(SDLK_TAB, true);
  program->Input().InjectKey(SDLK_TAB, false);
  program->Input().InjectText("31");
  Step(2);
  ASSERT_EQ(window->NumberEdits[0]->Text, "7");
  ASSERT_EQ(window->NumberEdits[1]->Text, "31");
  const auto cursorOver = [this](const Tqm_GrBasic* button) {
    program->Input().InjectMouseMove(Centre(button).X, Centre(button).Y);
    Step(3);
    return qm_Cursor->CurrentCursor;
  };
  const int buyCursor = cursorOver(window->BuyButton);
  EXPECT_EQ(cursorOver(window->CancelButton), buyCursor);

  const size_t from = server.Received.size();
  program->Input().InjectKey(SDLK_ESCAPE, true);
  Step();
  program->Input().InjectKey(SDLK_ESCAPE, false);
  clock->Advance(300);
  Step(3);
  ASSERT_EQ(LotteryView().LotteryWindow(), window);
  EXPECT_EQ(qm_MenuHandler->ModalRoot, window);
  EXPECT_EQ(qm_MenuHandler->Active, window->NumberEdits[1]);
  EXPECT_EQ(window->NumberEdits[1]->Text, "");
  EXPECT_EQ(window->NumberEdits[0]->Text, "7");

  Click(Centre(window->CancelButton));
  Release();
  EXPECT_EQ(LotteryView().LotteryWindow(), nullptr);
  EXPECT_FALSE(qm_MenuHandler->Modal);
  for (size_t i = from; i < server.Received.size(); ++i) EXPECT_NE(server.Received[i].code, 0x84);
}

}  // namespace
}  // namespace shelltest
