// The real program, headless, in the game against the loopback server: the
// command panel's friend list command opens the lists window, a name typed
// into the name question is added, the close button writes the account's
// friend file, and the command opens the list again with the name read back.
#include <SDL.h>

#include "features/org/drel_stoplisten.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "support/views/org_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_textinputform.h"

namespace shelltest {
namespace {

class FriendsProgramTest : public ProgramLoopbackTest {
 protected:
  bool OpenFriendList() {
    CtrlKey(SDLK_4);
    if (!RunUntil([] { return qm_CommandForm->Visible; }, 20)) return false;
    Click(Centre(qm_CommandForm->PageTabs[1]));
    Click(Centre(qm_CommandForm->CommandButtons[0][1]));  // 1008
    return RunUntil([] { return OrgView().DrelStopListen() && OrgView().DrelStopListen()->Visible; }, 20);
  }
};

TEST_F(FriendsProgramTest, ANameAddedToTheFriendListIsSavedAndReadBack) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(OpenFriendList());
  EXPECT_EQ(OrgView().DrelStopListen()->Mode, 2);
  EXPECT_TRUE(OrgView().DrelStopListen()->FriendNames.empty());

  Click(TPoint{290 + 50, 85 + 55});  // "设定好友"
  ASSERT_TRUE(RunUntil([] { return TextInputForm && TextInputForm->Visible && TextInputForm->Asking(); }, 20));
  program->Input().InjectText("Mei");
  Step();
  program->Input().InjectKey(SDLK_RETURN, true);
  Step();
  program->Input().InjectKey(SDLK_RETURN, false);
  ASSERT_TRUE(RunUntil(
      [] { return OrgView().DrelStopListen() && OrgView().DrelStopListen()->FriendNames.size() == 1; }, 20));
  EXPECT_EQ(OrgView().DrelStopListen()->FriendNames[0], "Mei");

  Click(TPoint{290 + 223 + 8, 85 + 5 + 8});  // the close button
  ASSERT_TRUE(RunUntil([] { return OrgView().DrelStopListen() == nullptr; }, 20));
  const uint32_t own = accountfiles::OwnRoleId();
  std::string bytes;
  ASSERT_TRUE(accountfiles::ReadFileBytes(accountfiles::PrlPath(accountfiles::AccountFile::FriendList, own), bytes));
  ASSERT_EQ(bytes.size(), 2u + 45u);
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x01\x00\x02__\x03Mei", 9));
  EXPECT_EQ(qm_GameSet->FriendNames, std::vector<std::string>{"Mei"});

  Step(20);  // the command panel lets a command through again
  ASSERT_TRUE(OpenFriendList());
  EXPECT_EQ(OrgView().DrelStopListen()->FriendNames, std::vector<std::string>{"Mei"});
}

}  // namespace
}  // namespace shelltest
