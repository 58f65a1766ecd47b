// The real program, headless, against the loopback server, at the login:
// the windows that the login's answers open modally let the player out by
// their button and by Esc, and the login window takes the player again; the
// role creation's wait for a name check that never comes ends by Esc or by
// its limit.
#include <SDL.h>

#include <deque>
#include <string>

#include "features/npctalk/qm_monthcardform3.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "platform/dialog.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_loginform.h"
#include "ui/qm_newroleform.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace login_exits {

class LoginExitsTest;

using namespace modal_exits;
using LoginCase = ExitCase<LoginExitsTest>;

class LoginExitsTest : public ModalExitTest<LoginExitsTest> {
 public:
  // The windows open at the login: each test starts the program itself.
  static constexpr bool kStartsEntered = false;

  // The login window's login, answered by the server with a failure code.
  void LoginRefused(uint8_t failure) {
    loopback::LoopbackServer::LoginReply reply;
    reply.refuse = failure;
    server.ServeLogin(reply);
    Tqm_StageCtrl* st = StartAtLogin();
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
    ASSERT_NE(qm_LoginForm, nullptr);
    qm_LoginForm->Login();
    ASSERT_TRUE(RunUntil([&] { return qm_LoginForm && qm_LoginForm->LastLoginResult == failure; }, 300));
  }
};

const LoginCase kCases[] = {
    // Failure 7 asks for the real-name registration; its close box (and
    // Esc) leaves it unsent.
    {"real name registration", [](LoginExitsTest& t) { t.LoginRefused(7); },
     [] { return Shown(NpcTalkView().MonthCardWindow()); },
     [] { return ExitOf(NpcTalkView().MonthCardWindow()); }},
};

TEST_P(LoginExitsTest, TheWindowClosesAndTheLoginWindowTakesThePlayerAgain) {
  ASSERT_NO_FATAL_FAILURE(LeaveModal(kCases[std::get<0>(GetParam())], std::get<1>(GetParam())));
  ASSERT_NE(qm_StageCtrl, nullptr);
  EXPECT_EQ(qm_StageCtrl->CurrentStage, Tqm_StageCtrl::kStageLogin);
  ASSERT_NE(qm_LoginForm, nullptr);
  EXPECT_TRUE(qm_LoginForm->Visible);
  EXPECT_EQ(qm_LoginForm->Busy, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, LoginExitsTest, EveryCaseBothWays(kCases), CaseNames(kCases));

// The role creation against a server that never answers the name check:
// the wait holds the player (no window takes input) until Esc or its limit
// gives the window back with a box saying so; the create button then asks
// again.
class RoleNameWaitTest : public ServerWaitTest {
 public:
  void Type(const char8_t* utf8) {
    program->Input().InjectText(reinterpret_cast<const char*>(utf8));
    Step();
  }
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    program->Input().InjectKey(key, false);
    Step();
  }
};

TEST_P(RoleNameWaitTest, TheWindowComesBackAndTheCreateButtonAsksAgain) {
  using loopback::LoopbackServer;
  server.ServeLogin({});
  server.AnswerNameChecks = false;
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  st->GatewayHost = GatewayAddress;
  st->GatewayPort = GatewayPortNumber;
  st->Login(std::string(LoopbackServer::kNewRoleAccount), "secret");
  ASSERT_TRUE(RunUntil([] { return qm_NewRoleForm && qm_NewRoleForm->BaseAttr[0] == 5; }));
  Tqm_NewRoleForm& f = *qm_NewRoleForm;
  Click(TPoint{742, 87});  // a start place
  ASSERT_EQ(f.ChoosingPlace, 0);
  for (size_t i = 0; f.PoolLeft > 0 && i < 30; ++i) Click(Centre(f.PlusButtons[i % f.PlusButtons.size()]));
  ASSERT_EQ(f.PoolLeft, 0);
  Click(Centre(f.NameEdit));
  Type(u8"Lin");
  Key(SDLK_TAB);
  Type(u8"Sword");
  Click(Centre(f.CreateButton));
  ASSERT_TRUE(RunUntil([&] { return server.NameChecks.size() == 1; }));
  EXPECT_EQ(f.Creating, 1);
  EXPECT_TRUE(Waiting());

  EndTheWait();
  EXPECT_EQ(f.Creating, 0);
  EXPECT_EQ(ConfirmGameBox(), "服务器没有回应，请再试一次");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_FALSE(qm_MenuHandler->Modal);
  // The window takes the player again: the create button asks once more,
  // and this time the server answers.
  server.AnswerNameChecks = true;
  ASSERT_TRUE(RunUntil([&] { return f.CreateButton->Pressed == 0; }));
  Click(Centre(f.CreateButton));
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame; }));
  EXPECT_EQ(server.NameChecks.size(), 2u);
  EXPECT_EQ(server.RoleRecords.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ends, RoleNameWaitTest, ::testing::Values(WaitEnd::Escape, WaitEnd::TimeOut), WaitEndName);

}  // namespace login_exits
}  // namespace shelltest
