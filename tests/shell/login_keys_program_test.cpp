// The login window under the player's keys, through the input layer: the key
// that leaves the news page is not typed, Esc leaves the inputs alone, and a
// refusal box hands the caret back to the end of the account input.
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "ui/qm_loginform.h"

namespace shelltest {
namespace {

using LoginKeysTest = ProgramLoopbackTest;

TEST_F(LoginKeysTest, TheKeyThatLeavesTheNewsPageIsNotTyped) {
  struct Case {
    SDL_Keycode key;
    const char* text;  // what the key types ("" for none)
  } cases[] = {{SDLK_SPACE, " "}, {SDLK_x, "x"}, {SDLK_1, "1"}, {SDLK_RETURN, ""}, {SDLK_LSHIFT, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> params = ServerParams();
    params.resize(12);  // the account, no password: the password input is focused
    ASSERT_TRUE(Start(params));
    program->Input().InjectKey(c.key, true);
    if (*c.text) program->Input().InjectText(c.text);
    program->RunTicks(1);
    ASSERT_NE(qm_LoginForm, nullptr);
    program->Input().InjectKey(c.key, false);
    program->RunTicks(1);
    EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, "");
    EXPECT_EQ(qm_LoginForm->AccountEditor->Text, "tester");
    // The next key is typed.
    program->Input().InjectText("p");
    program->RunTicks(1);
    EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, "p");
    program->Shutdown();
    program.reset();
  }
}

TEST_F(LoginKeysTest, EscLeavesTheInputsAsTheyAre) {
  StartAtLogin(ServerParams());
  ASSERT_NE(qm_LoginForm, nullptr);
  program->Input().InjectText("pass");
  program->Input().InjectKey(SDLK_ESCAPE, true);
  program->Input().InjectKey(SDLK_ESCAPE, false);
  program->RunTicks(1);
  EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, "secretpass");
  EXPECT_EQ(qm_LoginForm->AccountEditor->Text, "tester");
  EXPECT_EQ(qm_MenuHandler->Active, qm_LoginForm->PasswordEditor);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

TEST_F(LoginKeysTest, ARefusalBoxPutsTheCaretAtTheEndOfTheAccount) {
  struct Case {
    const char* account;
    const char* password;
    const char* box;
  } cases[] = {
      {"", "pw", "账号未填写"},
      {"abc", "secret5", "账号或密码太简单,请重新输入"},
      {"abcd", "", "密码未填写"},
      {"abcd", "pw", "账号或密码太简单,请重新输入"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    std::vector<std::string> params = ServerParams();
    params.resize(10);  // neither account nor password
    ASSERT_TRUE(Start(params));
    program->Input().InjectKey(SDLK_SPACE, true);
    program->Input().InjectKey(SDLK_SPACE, false);
    program->RunTicks(1);
    ASSERT_NE(qm_LoginForm, nullptr);
    auto key = [&](SDL_Keycode k) {
      program->Input().InjectKey(k, true);
      program->Input().InjectKey(k, false);
    };
    program->Input().InjectText(c.account);
    key(SDLK_TAB);
    program->Input().InjectText(c.password);
    key(SDLK_RETURN);
    EXPECT_EQ(ConfirmGameBox(), c.box);
    EXPECT_TRUE(platform::TakeShownDialogs().empty());
    EXPECT_EQ(qm_LoginForm->Busy, 0);
    EXPECT_EQ(qm_MenuHandler->Active, qm_LoginForm->AccountEditor);
    EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, "");
    // Typing goes on at the end of what the account input holds.
    program->Input().InjectText("zz");
    program->RunTicks(1);
    EXPECT_EQ(qm_LoginForm->AccountEditor->Text, std::string(c.account) + "zz");
    program->Shutdown();
    program.reset();
  }
}

}  // namespace
}  // namespace shelltest
