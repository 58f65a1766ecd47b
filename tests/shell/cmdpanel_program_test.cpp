// The real program, headless, in the game against the loopback server: the
// side column's fourth button opens the command panel, a press on an emote
// closes the panel and arms the pick, and the click on the map sends the
// emote to the server; the fifth button opens the system menu, which hides
// the command panel.
#include <SDL.h>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_sysform.h"

namespace shelltest {
namespace {

using CommandPanelProgramTest = ProgramLoopbackTest;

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

}  // namespace
}  // namespace shelltest
