// The real program, headless, against the loopback server, at the login:
// the windows that the login's answers open modally let the player out by
// their button and by Esc, and the login window takes the player again.
#include <string>

#include "features/npctalk/npctalk_module.h"
#include "features/npctalk/qm_monthcardform3.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "modal_exits.h"
#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_loginform.h"

namespace shelltest {
// Named, so that the unity build keeps it apart from the other exit tests.
namespace login_exits {

class LoginExitsTest;

using namespace modal_exits;
using LoginCase = ExitCase<LoginExitsTest>;

class LoginExitsTest : public ModalExitTest<LoginExitsTest> {
 public:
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
    ASSERT_TRUE(RunUntil([&] { return st->LastLoginResult == failure; }, 300));
  }
};

const LoginCase kCases[] = {
    // Failure 7 asks for the real-name registration; its close box (and
    // Esc) leaves it unsent.
    {"real name registration", [](LoginExitsTest& t) { t.LoginRefused(7); },
     [] { return Shown(NpcTalkModule::Get().MonthCardForm3); },
     [] { return ExitOf(NpcTalkModule::Get().MonthCardForm3); }},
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

}  // namespace login_exits
}  // namespace shelltest
