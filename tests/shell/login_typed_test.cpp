// The real program, headless, against the loopback game server, driven the
// way a player drives it: the account and the password are typed into the
// login window through the input layer (text, Tab and Enter), and the
// first-password window is filled in the same way when the server asks for it.
#include <time.h>

#include <utility>

#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_comm.h"
#include "ui/qm_darkcodeform.h"
#include "ui/qm_loginform.h"

namespace shelltest {
namespace {

class LoginTypedTest : public ProgramLoopbackTest {
 protected:
  // The launcher's switches for the server's port; without account and
  // password unless asked for.
  std::vector<std::string> Params(bool withAccount) const {
    std::vector<std::string> params = ServerParams();
    if (!withAccount) params.resize(10);
    return params;
  }
  // Starts the program and leaves the news page.
  Tqm_StageCtrl* StartAtLogin(bool withAccount = false) { return ProgramLoopbackTest::StartAtLogin(Params(withAccount)); }
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    program->Input().InjectKey(key, false);
  }
  void Type(const std::string& text) { program->Input().InjectText(text); }
  // Moves the mouse there, lets a frame find what lies under it, presses.
  void Click(int x, int y) {
    program->Input().InjectMouseMove(x, y);
    program->RunTicks(2);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
    program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, x, y);
  }
  // A few frames for what needs no answer from the server.
  void Settle() { RunUntil([] { return false; }, 10); }
  static bool InGame(const Tqm_StageCtrl* st) { return st->CurrentStage == Tqm_StageCtrl::kStageGame; }

};

TEST_F(LoginTypedTest, TypedAccountAndPasswordLogInAndEnterTheGame) {
  server.ServeLogin({});
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  ASSERT_NE(qm_LoginForm, nullptr);
  Type("player1");
  Key(SDLK_TAB);
  Type("hidden7");
  Settle();
  EXPECT_EQ(qm_LoginForm->AccountEditor->Text, "player1");
  EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, "hidden7");
  EXPECT_EQ(server.Accepted(), 0);
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return InGame(st); }));
  ASSERT_EQ(server.Logins.size(), 1u);
  // The builder's own rules: letters go out in lower case, the digits of
  // an account padded to eight.
  EXPECT_EQ(server.Logins[0].account, "player00000001");
  EXPECT_EQ(server.Logins[0].password, "hidden7");
  const std::vector<int> codes = ServerCodes();
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 3), (std::vector<int>{0x01, 0x18, 0x19}));
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  // The login windows went with their stage; the passwords are wiped.
  EXPECT_EQ(qm_LoginForm, nullptr);
  EXPECT_EQ(qm_DarkCodeForm, nullptr);
  EXPECT_EQ(st->Password.find("HIDDEN7"), std::string::npos);
}

TEST_F(LoginTypedTest, TheLauncherAccountStandsInTheInputWithOrWithoutItsPassword) {
  for (const bool withPassword : {true, false}) {
    SCOPED_TRACE(withPassword);
    server.ServeLogin({});
    std::vector<std::string> params = Params(true);
    if (!withPassword) params.resize(12);  // the demo's switches: the account only
    ASSERT_TRUE(Start(params));
    Key(SDLK_SPACE);
    program->RunTicks(1);
    Tqm_StageCtrl* st = qm_StageCtrl;
    ASSERT_NE(st, nullptr);
    ASSERT_NE(qm_LoginForm, nullptr);
    EXPECT_EQ(qm_LoginForm->AccountEditor->Text, "tester");
    EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, withPassword ? "secret" : "");
    // With the account given, the password input has the focus: the player
    // types the password and Enter logs in.
    EXPECT_EQ(qm_MenuHandler->Active, qm_LoginForm->PasswordEditor);
    if (!withPassword) Type("demo123");
    Key(SDLK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return InGame(st); }));
    ASSERT_EQ(server.Logins.size(), 1u);
    EXPECT_EQ(server.Logins[0].account, "tester");
    EXPECT_EQ(server.Logins[0].password, withPassword ? "secret" : "demo123");
    EXPECT_TRUE(LauncherPassword.empty());
    program->Shutdown();
    program.reset();
    server.DropClient();
    server.Logins.clear();
  }
}

TEST_F(LoginTypedTest, TheButtonsAreClicked) {
  server.ServeLogin({});
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  Type("player1");
  Key(SDLK_TAB);
  Type("hidden7");
  // The login button: the window at (105, 170), the button at (159, 215) in it.
  Click(105 + 159 + 24, 170 + 215 + 10);
  ASSERT_TRUE(RunUntil([&] { return InGame(st); }));
  EXPECT_EQ(server.Logins.size(), 1u);
  program->Shutdown();
  program.reset();
  server.DropClient();

  // The close button ends the program without a box once its pressed look
  // has shown.
  st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  Click(105 + 409 + 24, 170 + 215 + 10);
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 100));
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_EQ(server.Accepted(), 1);
}

// A pointer that jumps and clicks at once (a move, a press and a release in
// one batch of events, as a desktop automation tool or a fast hand sends
// them): the press reaches what lies under the pointer at the press, and
// the login goes on from there.
TEST_F(LoginTypedTest, AClickRightAfterAMoveReachesWhatLiesUnderThePointer) {
  struct Case {
    const char* what;
    int x, y;  // the click, in the window
    bool typesAndEnters;
  };
  const Case cases[] = {
      {"the password input, then the password and Enter", 440, 335, true},
      {"the login button", 105 + 159 + 24, 170 + 215 + 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ServeLogin({});
    std::vector<std::string> params = Params(true);
    params.resize(12);  // the demo's switches: the account only
    ASSERT_TRUE(Start(params));
    Key(SDLK_SPACE);
    program->RunTicks(1);
    Tqm_StageCtrl* st = qm_StageCtrl;
    ASSERT_NE(st, nullptr);
    ASSERT_NE(qm_LoginForm, nullptr);
    if (!c.typesAndEnters) Type("demo123");
    // First a click elsewhere on the window, away from the inputs, then the
    // click itself, each without a frame between the move and the press.
    for (const auto& [x, y] : {std::pair{388, 316}, std::pair{c.x, c.y}}) {
      program->Input().InjectMouseMove(x, y);
      program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
      program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, x, y);
      program->RunTicks(1);
    }
    if (c.typesAndEnters) {
      EXPECT_EQ(qm_MenuHandler->Active, qm_LoginForm->PasswordEditor);
      Type("demo123");
      Settle();
      EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, "demo123");
      Key(SDLK_RETURN);
    }
    ASSERT_TRUE(RunUntil([&] { return InGame(st); }));
    ASSERT_EQ(server.Logins.size(), 1u);
    EXPECT_EQ(server.Logins[0].account, "tester");
    EXPECT_EQ(server.Logins[0].password, "demo123");
    program->Shutdown();
    program.reset();
    server.DropClient();
    server.Logins.clear();
  }
}

TEST_F(LoginTypedTest, ARefusedLoginIsRetriedOverTheOpenLink) {
  loopback::LoopbackServer::LoginReply refuse;
  refuse.refuse = 8;
  server.ServeLogin(refuse);
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  Type("player1");
  Key(SDLK_TAB);
  Type("wrong55");
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return server.Logins.size() == 1 && qm_LoginForm->LastLoginResult == 8; }));
  // The game's own box holds the window until its OK, the frames and the
  // link going on meanwhile.
  Step(5);
  EXPECT_EQ(qm_LoginForm->Busy, 1);
  EXPECT_EQ(ConfirmGameBox(), "密码错误");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  // The box handed the window back: password emptied, account kept, the
  // account input focused.
  EXPECT_EQ(qm_LoginForm->Busy, 0);
  EXPECT_EQ(qm_LoginForm->LastLoginResult, 8);
  EXPECT_EQ(qm_LoginForm->AccountEditor->Text, "player1");
  EXPECT_TRUE(qm_LoginForm->PasswordEditor->Text.empty());
  server.ServeLogin({});
  Key(SDLK_TAB);
  Type("right77");
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return InGame(st); }));
  EXPECT_EQ(server.Accepted(), 1);
  ASSERT_EQ(server.Logins.size(), 2u);
  EXPECT_EQ(server.Logins[1].password, "right77");
  EXPECT_EQ(qm_LoginForm, nullptr);
}

TEST_F(LoginTypedTest, AnUnknownUserGetsTheLauncherAccountBackOtherRefusalsKeepTheInput) {
  const struct {
    uint8_t code;
    const char* box;
    const char* account;  // in the account input once the box is gone
  } cases[] = {
      {2, "用户名不存在", "tester"},
      {8, "密码错误", "other1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    loopback::LoopbackServer::LoginReply refuse;
    refuse.refuse = c.code;
    server.ServeLogin(refuse);
    std::vector<std::string> params = Params(true);
    params.resize(12);  // the launcher gives the account "tester" only
    ASSERT_TRUE(Start(params));
    Key(SDLK_SPACE);
    program->RunTicks(1);
    ASSERT_NE(qm_LoginForm, nullptr);
    ASSERT_EQ(qm_LoginForm->AccountEditor->Text, "tester");
    qm_LoginForm->AccountEditor->SetText("other1");
    Type("wrong55");
    Key(SDLK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return server.Logins.size() == 1 && qm_LoginForm->LastLoginResult == c.code; }));
    EXPECT_EQ(ConfirmGameBox(), c.box);
    EXPECT_EQ(qm_LoginForm->Busy, 0);
    EXPECT_EQ(qm_LoginForm->AccountEditor->Text, c.account);
    EXPECT_TRUE(qm_LoginForm->PasswordEditor->Text.empty());
    program->Shutdown();
    program.reset();
    server.DropClient();
    server.Logins.clear();
  }
}

TEST_F(LoginTypedTest, ALocalRefusalSendsNothingAndTheNextAttemptConnects) {
  server.ServeLogin({});
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  Type("abc");
  Key(SDLK_TAB);
  Type("hidden7");
  Key(SDLK_RETURN);
  EXPECT_EQ(ConfirmGameBox(), "账号或密码太简单,请重新输入");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_EQ(server.Accepted(), 0);
  EXPECT_EQ(st->WaitingLogin, 0);
  // The focus is back on the account input: one more letter makes it long enough.
  Type("d");
  Key(SDLK_TAB);
  Type("hidden7");
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return InGame(st); }));
  ASSERT_EQ(server.Logins.size(), 1u);
  EXPECT_EQ(server.Logins[0].account, "abcd");
}

TEST_F(LoginTypedTest, TheFirstPasswordsAreTypedAndSentWhenTheServerAsksForThem) {
  loopback::LoopbackServer::LoginReply reply;
  reply.accountField = std::string(Tqm_StageCtrl::kSpecialAccount3);
  // The first answer asks for the change request to be repeated.
  reply.passwordResults = {2, 1};
  server.ServeLogin(reply);
  Tqm_StageCtrl* st = StartAtLogin();
  ASSERT_NE(st, nullptr);
  Type("player1");
  Key(SDLK_TAB);
  Type("hidden7");
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return st->SecondaryCodeMode == 1; }));
  Settle();
  ASSERT_NE(qm_DarkCodeForm, nullptr);
  EXPECT_TRUE(qm_DarkCodeForm->Visible);
  EXPECT_FALSE(qm_LoginForm->Visible);
  // A mismatch raises its picture and sends nothing.
  for (const char* text : {"newpas1", "newpas2", "code123", "code123"}) {
    Type(text);
    Key(SDLK_TAB);
  }
  Key(SDLK_TAB);
  Key(SDLK_TAB);
  Key(SDLK_TAB);
  Key(SDLK_RETURN);
  Settle();
  EXPECT_EQ(qm_DarkCodeForm->ErrorShown, 1);
  EXPECT_TRUE(server.PasswordRequests.empty());
  // The second entry corrected (letter case does not count).
  Key(SDLK_TAB);
  Key(SDLK_TAB);
  for (int i = 0; i < 7; ++i) Key(SDLK_BACKSPACE);
  Type("NEWPAS1");
  Key(SDLK_TAB);
  Key(SDLK_TAB);
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return InGame(st); }));
  ASSERT_EQ(server.PasswordRequests.size(), 2u);
  EXPECT_EQ(server.PasswordRequests[0].code, 0x58);
  EXPECT_EQ(server.PasswordRequests[0].texts, (std::vector<std::string>{"newpas1", "code123"}));
  EXPECT_EQ(server.PasswordRequests[1].code, 0x14);
  EXPECT_EQ(server.PasswordRequests[1].texts, (std::vector<std::string>{"hidden7", "newpas1", "code123"}));
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  // Entering the game wiped what the stage controller kept.
  for (const std::string* t : {&st->Password, &st->NewPassword, &st->SecondaryCode}) {
    EXPECT_EQ(t->find("HIDDEN7"), std::string::npos);
    EXPECT_EQ(t->find("NEWPAS1"), std::string::npos);
    EXPECT_EQ(t->find("CODE123"), std::string::npos);
  }
}

}  // namespace
}  // namespace shelltest
