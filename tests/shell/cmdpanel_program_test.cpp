// The real program, headless, in the game against the loopback server: the
// side column's fourth button opens the command panel, a press on an emote
// closes the panel and arms the pick, and the click on the map sends the
// emote to the server; the fifth button opens the system menu, which hides
// the command panel.
#include <SDL.h>

#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_pickupform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/views/building_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_sysform.h"

namespace shelltest {
namespace {

class CommandPanelProgramTest : public ProgramLoopbackTest {
 protected:
  // Opens the panel (Ctrl+4) and presses the command at (column, row) of the page.
  void PressCommand(int page, int column, int row) {
    CtrlKey(SDLK_4);
    ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
    Click(Centre(qm_CommandForm->PageTabs[page]));
    ASSERT_EQ(qm_CommandForm->Page(), page);
    Click(Centre(qm_CommandForm->CommandButtons[column][row]));
  }
  bool NoteShown(const std::string& text, int ticks = 100) {
    return RunUntil(
        [&] {
          for (const auto& n : qm_NoteForm->Notices)
            if (n.text == text) return true;
          return false;
        },
        ticks);
  }
  static size_t NoteCount(const std::string& text) {
    size_t n = 0;
    for (const auto& note : qm_NoteForm->Notices) n += note.text == text;
    return n;
  }
  size_t Count(uint8_t code, const std::string& payload) const {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code == code && m.payload == payload;
    return n;
  }
};

TEST_F(CommandPanelProgramTest, AnEmoteFromTheCommandPanelReachesTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(qm_CommandForm, nullptr);
  ASSERT_NE(qm_SysForm, nullptr);
  EXPECT_FALSE(qm_CommandForm->Visible);
  CtrlKey(SDLK_4);
  ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
  Click(Centre(qm_CommandForm->PageTabs[4]));
  ASSERT_EQ(qm_CommandForm->Page(), 4);
  Click(Centre(qm_CommandForm->CommandButtons[3][0]));  // 4003
  ASSERT_TRUE(RunUntil([] { return !qm_CommandForm->Visible; }, 20));
  ASSERT_NE(qm_Cursor, nullptr);
  EXPECT_EQ(qm_Cursor->PickMode, 1);
  EXPECT_EQ(qm_CommandForm->PendingEmote, 3);
  Click(TPoint{400, 150});
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& m : server.Received)
          if (m.code == 0x11 && m.payload.size() >= 5 && m.payload[4] == 3) return true;
        return false;
      },
      50));

  CtrlKey(SDLK_4);
  ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
  CtrlKey(SDLK_5);
  ASSERT_TRUE(RunUntil([] { return qm_SysForm->Visible; }, 20));
  EXPECT_FALSE(qm_CommandForm->Visible);
}

// 2030 asks for the own houses; their list answers the command: without a
// house it says so, and the same list arriving unasked says nothing.
TEST_F(CommandPanelProgramTest, TheHouseTaxCommandAsksForTheHousesAndTheirListAnswersIt) {
  ASSERT_TRUE(EnterQuietGame());
  const std::string none = "目前你没有任何房子 无法使用此指令";
  PressCommand(2, 6, 3);  // 2030
  ASSERT_TRUE(RunUntil([&] { return Count(0x9E, "\x18") == 1; }, 50));
  EXPECT_TRUE(NoteShown(none));
  ASSERT_NE(BuildingView().HomeHandle(), nullptr);
  EXPECT_EQ(BuildingView().HomeHandle()->HouseListAsked, 0);
  EXPECT_EQ(BuildingView().PickUpForm(), nullptr);

  const size_t lines = NoteCount(none);
  server.SendShort(0xBC, std::string(1, '\x1F'));
  Step(10);
  EXPECT_EQ(NoteCount(none), lines);
}

// 2025 lets the hired porter go: its time and the items it carries are
// cleared with the flag, and the server is told.
TEST_F(CommandPanelProgramTest, DismissingThePorterClearsItsLoadAndTellsTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  TPelk_HighLevelSkill* skill = SkillsView().HighLevelSkill();
  ASSERT_NE(skill, nullptr);
  skill->PorterKind = 1;
  skill->PorterStartTime = 1234;
  skill->PorterItems[0] = {30014, 2, 1};
  skill->PorterItems[2] = {30015, 0, 3};
  PressCommand(2, 1, 3);  // 2025
  ASSERT_TRUE(RunUntil([&] { return Count(0x9E, "\x26") == 1; }, 50));
  EXPECT_TRUE(NoteShown("成功取消雇用脚夫"));
  EXPECT_EQ(skill->PorterKind, 0);
  EXPECT_EQ(skill->PorterStartTime, 0u);
  for (const auto& item : skill->PorterItems) EXPECT_EQ(item.ItemId, 0);
  // Without a porter the command does nothing.
  PressCommand(2, 1, 3);
  Step(20);
  EXPECT_EQ(Count(0x9E, "\x26"), 1u);
}

// 5017 asks for 200 hours on line (9600 units of 75 seconds) on the
// counter the server's clock message brings.
TEST_F(CommandPanelProgramTest, RecallingTheLeaderWaitsFor200HoursOnTheServersCounter) {
  uint64_t serverNow = 0;
  server.ServerClock = [&serverNow] { return serverNow; };
  ASSERT_TRUE(EnterQuietGame());
  const std::string tooShort = "上线时间未满200小时...";
  PressCommand(5, 1, 2);  // 5017
  EXPECT_TRUE(NoteShown(tooShort));
  server.ClockUpdates = 9600;
  serverNow = 9600 * loopback::LoopbackServer::kClockPeriodMs;
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->Records.ServerValue == 9600; }, 100));
  PressCommand(5, 1, 2);
  EXPECT_TRUE(NoteShown("你未加入组织"));
  EXPECT_EQ(NoteCount(tooShort), 1u);
}

// A right press on a command starts its drag with the top-left 36 x 36 of
// the command's picture as the drag picture, not what an earlier drag left.
TEST_F(CommandPanelProgramTest, DraggingACommandShowsItsOwnPicture) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(DragSurface, nullptr);
  DragSurface->Fill(0x1234);  // an earlier drag's picture
  CtrlKey(SDLK_4);
  ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
  Click(Centre(qm_CommandForm->PageTabs[2]));
  Tqm_CommandButton& button = *qm_CommandForm->CommandButtons[0][0];  // 2000
  const TPoint at = Centre(&button);
  program->Input().InjectMouseMove(at.X, at.Y);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, at.X, at.Y);
  Step();
  ASSERT_EQ(button.Dragging, 1);
  ASSERT_GE(button.Picture, 0);
  int differing = 0;
  for (int32_t y = 0; y < 36; ++y)
    for (int32_t x = 0; x < 36; ++x) differing += DragSurface->Pixel(x, y) != PicDB->PixelAt(button.Picture, x, y);
  EXPECT_EQ(differing, 0);
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, at.X, at.Y);
  Step();
  EXPECT_EQ(button.Dragging, 0);
}

}  // namespace
}  // namespace shelltest
