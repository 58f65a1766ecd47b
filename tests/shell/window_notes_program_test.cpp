// The real program, headless, against the loopback game server: the notes
// of the chest, the bank and the auction pass whole through the message
// log's ticker, the chest's second click says that it is empty, the job
// lists of the escort agency and the post office keep their place, close box
// and count, and the system menu's on-line time counts the
// server's clock updates; its one-button box takes Enter and keeps Tab.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/auction/wex_sellshandle.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/escort/wex_postoffice.h"
#include "features/npcservices/npc_service.h"
#include "features/npctalk/qm_talkform.h"
#include "gamedata/item_table.h"
#include "gendata/events_scripts.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "support/views/auction_view.h"
#include "support/views/escort_view.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_sysform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class WindowNotesProgramTest : public ProgramLoopbackTest {
 protected:
  // True once the ticker has shown the whole text on its line at one time.
  bool TickerShowsWhole(const std::string& text, int ticks = 3000) {
    return RunUntil(
        [&] {
          for (const auto& piece : qm_NoteForm->NoticePieces())
            if (piece.text == text) return true;
          return false;
        },
        ticks);
  }
  void Answer(const std::string& text) {
    ASSERT_TRUE(TextInputForm && TextInputForm->Asking());
    TextInputForm->Editor->SetText(text);
    TextInputForm->Confirm();
    Step(2);
  }
  // The pixels of the colour on the screen inside the area.
  static std::vector<TPoint> PixelsOf(uint16_t colour, const TRect& area) {
    std::vector<TPoint> found;
    for (int32_t y = area.Top; y < area.Bottom; ++y)
      for (int32_t x = area.Left; x < area.Right; ++x)
        if (DXDraw->Surface.Pixel(x, y) == colour) found.push_back(TPoint{x, y});
    return found;
  }
};

TEST_F(WindowNotesProgramTest, TheChestsNoteScrollsWholeAndItsSecondClickSaysItIsEmpty) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_NPC* chest = NPCManager->FindByMapId(8);
  ASSERT_NE(chest, nullptr);
  chest->DoSelect();
  EXPECT_TRUE(TickerShowsWhole("你打开宝箱，找到了惊雷靴。"));
  ASSERT_TRUE(RunUntil([&] { return qm_SceneCtrl->ActionCount == 0 && Mib_Event->FWait == 0; }));
  EXPECT_TRUE(qm_Role1->CompareItemCount(gendata::kChestItem, 2, 1));

  // The server refuses the second opening; the chest's next event says why.
  program->RunTicks(60);  // past the NPC's click interval
  chest->DoSelect();
  EXPECT_TRUE(TickerShowsWhole("宝箱里什么也没有了。"));
  EXPECT_EQ(server.ChestOpenings, 2);
  EXPECT_TRUE(qm_Role1->CompareItemCount(gendata::kChestItem, 2, 1));  // still exactly one
}

TEST_F(WindowNotesProgramTest, TheBankAndAuctionNotesScrollWhole) {
  ASSERT_TRUE(EnterTownQuietly());
  NpcService(8, nullptr);
  ASSERT_TRUE(RunUntil([&] { return TextInputForm && TextInputForm->Asking(); }, 100));
  Answer("1000");
  EXPECT_TRUE(TickerShowsWhole("您已经成功提出1000元"));

  OpenAuction();
  ASSERT_TRUE(RunUntil([&] {
    return AuctionView().Auction() &&
           AuctionView().Auction()->Channels[0].ItemId == LoopbackServer::kAuctionSaleItem;
  }));
  Step(5);
  Click(Centre(AuctionView().AuctionWindow()->BidButtons[0]));
  Answer("400");
  EXPECT_TRUE(TickerShowsWhole("您已经成功买到" + gamedata::ItemRecordOfId(LoopbackServer::kAuctionSaleItem).Name()));
}

TEST_F(WindowNotesProgramTest, TheJobListsKeepTheirPlaceCloseBoxAndCount) {
  ASSERT_TRUE(EnterTownQuietly());
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<Tqm_Form*()> window;
    std::function<Tqm_GrBasic*()> closeBox;
    bool counted;  // the escort list's count line under the list
  } cases[] = {
      {"escort agency",
       [&] {
         NpcService(6, nullptr);
         ASSERT_TRUE(NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->OnAnswer);
         NpcTalkView().TalkWindow()->OnAnswer(0);
       },
       [] { return EscortView().BodyGaurdListCanSendForm(); },
       [] { return EscortView().BodyGaurdListCanSendForm()->CloseButton; }, true},
      {"post office",
       [&] {
         NpcService(3, nullptr);
         server.SendShort(0x4D, std::string(1, '\x01') + PackLong(800) + PackLong(1500));
       },
       [] { return EscortView().PostOfficeWorkForm(); },
       [] { return EscortView().PostOfficeWorkForm()->CloseButton; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_TRUE(RunUntil([&] { return c.window() != nullptr && c.window()->Visible; }));
    program->Input().InjectMouseMove(790, 590);
    Step(3);
    Tqm_Form* window = c.window();
    const TRect frame = window->ScreenRect();
    // 411 across and 368 down at 250, 100, the close box at 378, 17 of it.
    EXPECT_EQ(frame.Left, 250);
    EXPECT_EQ(frame.Top, 100);
    EXPECT_EQ(frame.Right - frame.Left, 411);
    EXPECT_EQ(frame.Bottom - frame.Top, 368);
    const TRect close = c.closeBox()->ScreenRect();
    EXPECT_EQ(close.Left - frame.Left, 378);
    EXPECT_EQ(close.Top - frame.Top, 17);
    EXPECT_LE(close.Right, frame.Right - 8);
    // The count line (colour 0xFE04) ends inside the frame's border.
    const std::vector<TPoint> count =
        PixelsOf(0xFE04, TRect{frame.Left, frame.Top + 330, std::min(frame.Right + 80, 800), frame.Top + 345});
    EXPECT_EQ(!count.empty(), c.counted);
    for (const TPoint& p : count) EXPECT_LT(p.X, frame.Right - 8) << p.X << "," << p.Y;
    Click(Centre(c.closeBox()));
    ASSERT_TRUE(RunUntil([&] { return c.window() == nullptr || !c.window()->Visible; }, 100));
  }
}

TEST_F(WindowNotesProgramTest, TheOnLineTimeCountsTheServersClockUpdates) {
  uint64_t serverNow = 0;
  server.ServerClock = [&serverNow] { return serverNow; };
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && GameQuarterClock == 44; }));
  // Four minutes on: three quarter hours of the game clock.
  serverNow += 4 * 60 * 1000;
  ASSERT_TRUE(RunUntil([&] { return server.ClockUpdates == 4; }, 50));
  Step(5);
  EXPECT_EQ(GameQuarterClock, 47u);

  CtrlKey(SDLK_5);
  ASSERT_TRUE(RunUntil([] { return qm_SysForm->Visible; }, 20));
  Click(Centre(qm_SysForm->Entries[0]));
  ASSERT_TRUE(RunUntil([] { return qm_MessageForm->Visible; }, 100));
  EXPECT_EQ(qm_MessageForm->Caption, "累计上线时间：0小时3分");
}

// The on-line time's box has one button: Tab leaves the box as it is,
// Enter presses OK and the box closes; the keys reach no chat line.
TEST_F(WindowNotesProgramTest, TheOneButtonBoxKeepsTabAndClosesOnEnter) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl && qm_SceneCtrl->SceneWait == 0; }));
  CtrlKey(SDLK_5);
  ASSERT_TRUE(RunUntil([] { return qm_SysForm->Visible; }, 20));
  Click(Centre(qm_SysForm->Entries[0]));
  ASSERT_TRUE(RunUntil([] { return qm_MessageForm->Visible; }, 100));
  const auto press = [&](SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    Step();
  };
  press(SDLK_TAB);
  Step(20);
  EXPECT_TRUE(qm_MessageForm->Visible) << "Tab does not close the box";
  press(SDLK_RETURN);
  EXPECT_TRUE(RunUntil([] { return !qm_MessageForm->Visible; }, 60)) << "Enter presses OK";
  EXPECT_FALSE(qm_MenuHandler->Modal);
  ASSERT_NE(qm_ControlForm, nullptr);
  EXPECT_TRUE(qm_ControlForm->ChatEdit->Text.empty());
}

}  // namespace
}  // namespace shelltest
