// The real program, headless, against the loopback game server: the news
// page, the login with the launcher's account and password (what the login
// window's button does), the login result and the enter-game message, and
// the ways the program ends from there.
#include <time.h>

#include <filesystem>

#include "base/qm_filelog.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "support/silent_gateway.h"
#include "support/views/rewards_view.h"
#include "ui/qm_loginform.h"

namespace shelltest {
namespace {

class LoginProgramTest : public ProgramLoopbackTest {
 protected:
  // Starts the program on the server's port and moves on to the login.
  Tqm_StageCtrl* StartAtLogin(int port) {
    std::vector<std::string> params = LauncherParams();
    params[5] = std::to_string(port);
    return ProgramLoopbackTest::StartAtLogin(params);
  }
  // The login window's login with the launcher's gateway, account and
  // password in its inputs.
  static void PressLogin(Tqm_StageCtrl*) {
    ASSERT_NE(qm_LoginForm, nullptr);
    qm_LoginForm->Login();
  }

};

TEST_F(LoginProgramTest, LogsInWithTheLauncherAccountAndEntersTheGame) {
  server.ServeLogin({});
  Tqm_StageCtrl* st = StartAtLogin(server.Port());
  ASSERT_NE(st, nullptr);
  ASSERT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
  PressLogin(st);
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame; }));
  EXPECT_EQ(ServerCodes(3), (std::vector<int>{0x01, 0x18, 0x19}));
  ASSERT_EQ(server.Logins.size(), 1u);
  EXPECT_EQ(server.Logins[0].account, "tester");
  EXPECT_EQ(server.Logins[0].password, "secret");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_FALSE(program->Ended());
  // The passwords are wiped once the game is entered.
  EXPECT_TRUE(LauncherPassword.empty());
  EXPECT_EQ(st->Password.find("secret"), std::string::npos);
}

TEST_F(LoginProgramTest, EntersTheGameWithoutServerIniAndTakesTheFamilyMessages) {
  std::filesystem::remove(Path("server.ini"));
  server.ServeLogin({});
  Tqm_StageCtrl* st = StartAtLogin(server.Port());
  ASSERT_NE(st, nullptr);
  PressLogin(st);
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame; }));
  ASSERT_NE(WarningLog, nullptr);
  EXPECT_NE(ReadAll(WarningLog->FilePath()).find("server.ini not found"), std::string::npos);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  // The feature families' samples: each is handled or dropped on its own,
  // and the game goes on.
  server.SendFamilySamples();
  ASSERT_TRUE(RunUntil([&] { return Commute && Commute->Jailed == 1 && st->Records.HiddenTitleCount == 2; }));
  EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageGame);
  EXPECT_TRUE(RewardsView().RewardRecords().GetCardFlag(6400));
  EXPECT_FALSE(program->Ended());
}

TEST_F(LoginProgramTest, RefusalsShowTheirBox) {
  const struct {
    uint8_t code;
    const char* box;
    bool ends;
  } cases[] = {
      {8, "密码错误", false},
      {25, "连接不到服务器", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    loopback::LoopbackServer::LoginReply reply;
    reply.refuse = c.code;
    server.ServeLogin(reply);
    Tqm_StageCtrl* st = StartAtLogin(server.Port());
    ASSERT_NE(st, nullptr);
    PressLogin(st);
    ASSERT_TRUE(RunUntil([&] { return qm_LoginForm && qm_LoginForm->LastLoginResult == c.code; }));
    // A refusal to try again is the game's own box; the one that ends the
    // program is the platform's.
    if (c.ends)
      EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{c.box}));
    else
      EXPECT_EQ(ConfirmGameBox(), c.box);
    if (c.ends) {
      ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 5));
    }
    EXPECT_EQ(program->Ended(), c.ends);
    EXPECT_EQ(st->CurrentStage, Tqm_StageCtrl::kStageLogin);
    // Ending the program closes the live link without a box.
    program->Shutdown();
    program.reset();
    EXPECT_TRUE(platform::TakeShownDialogs().empty());
    server.DropClient();
  }
}

TEST_F(LoginProgramTest, LinkLossShowsItsMessageAndEndsTheProgram) {
  server.ServeLogin({});
  Tqm_StageCtrl* st = StartAtLogin(server.Port());
  ASSERT_NE(st, nullptr);
  PressLogin(st);
  ASSERT_TRUE(RunUntil([&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame; }));
  server.DropClient();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"server connected broken. type: 12"}));
}

TEST_F(LoginProgramTest, AGatewayThatNeverAnswersEndsTheProgramAfter50SecondsWithItsReason) {
  test_support::SilentGateway gateway;
  ASSERT_TRUE(gateway.Full());
  Tqm_StageCtrl* st = StartAtLogin(gateway.Port());
  ASSERT_NE(st, nullptr);
  PressLogin(st);
  const uint32_t start = qm_NowTime;
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 2600));
  EXPECT_GT(qm_NowTime - start, Tqm_StageCtrl::kConnectTimeout);
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"no answer from the game server at 127.0.0.1:" +
                                                                   std::to_string(gateway.Port()) + " within 50 s"}));
  EXPECT_EQ(program->Shutdown(), 1);
}

}  // namespace
}  // namespace shelltest
