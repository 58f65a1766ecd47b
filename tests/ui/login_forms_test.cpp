// The login window and the first-password window on a recording canvas:
// the checks of both, the connect-or-reuse choice, the error pictures and
// their 2000 ms, and that no typed secret is drawn or kept after use.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/qm_textutil.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/dialog.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_darkcodeform.h"
#include "ui/qm_loginform.h"

namespace {

using widget_test::RecordingCanvas;

enum : int32_t { kLoginPic = 10, kFormPic = 20, kPsErr = 21, kDpsErr = 22, kPsScope = 23, kDpsScope = 24 };

class LoginForms : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    for (const char* n : {"log010", "log010s"}) canvas.names[n] = kLoginPic;
    for (const char* n : {"xchgps", "xchgpss"}) canvas.names[n] = kFormPic;
    for (const char* n : {"pserr", "pserrs"}) canvas.names[n] = kPsErr;
    for (const char* n : {"dpserr", "dpserrs"}) canvas.names[n] = kDpsErr;
    for (const char* n : {"psscope", "psscopes"}) canvas.names[n] = kPsScope;
    for (const char* n : {"dpsscope", "dpsscops"}) canvas.names[n] = kDpsScope;
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    ClearLauncherValues();
    sender.ClientVersion = "1.0.0.1";
    stage.Sender = &sender;
    stage.CloseMainWindow = [] {};
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(Commute, &link);
  }
  void TearDown() override {
    login.reset();
    dark.reset();
    globals.Restore();
    ClearLauncherValues();
    platform::TakeShownDialogs();
    WidgetTest::TearDown();
  }
  Tqm_LoginForm& MakeLogin() {
    login = std::make_unique<Tqm_LoginForm>();
    qm_LoginForm = login.get();
    handler.AddForm(login.get());
    handler.ShowForm(login.get(), true);
    return *login;
  }
  Tqm_DarkCodeForm& MakeDark() {
    dark = std::make_unique<Tqm_DarkCodeForm>();
    qm_DarkCodeForm = dark.get();
    handler.AddForm(dark.get());
    handler.ShowForm(dark.get(), true);
    return *dark;
  }
  static void Type(Tqm_Editor& e, const std::string& text) {
    for (char c : text) e.KeyPress(static_cast<uint8_t>(c));
  }
  // Everything the canvas was asked to write.
  std::string DrawnText() const {
    std::string all;
    for (const auto& c : canvas.Of("text")) all += c.text + "|";
    return all;
  }

  Tqm_Commute link;
  Tqm_MsgSender sender{link};
  Tqm_StageCtrl stage;
  std::unique_ptr<Tqm_LoginForm> login;
  std::unique_ptr<Tqm_DarkCodeForm> dark;
};

TEST_F(LoginForms, TheLoginChecksInOrder) {
  const struct {
    std::string account, password;
    const char* box;  // nullptr: the login starts
  } cases[] = {
      {"", "", "账号未填写"},
      {"", "hidden", "账号未填写"},
      {"abc", "hidden", "账号或密码太简单,请重新输入"},
      {"abcd", "", "密码未填写"},
      {"abcd", "abcd", "账号或密码太简单,请重新输入"},
      {"abcd", "abcde", nullptr},
      {"宝剑", "abcde", nullptr},  // two double-byte characters are four bytes
  };
  Commute = nullptr;  // no link: the stage controller only takes the texts
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account + "/" + c.password);
    stage.WaitingLogin = 0;
    Tqm_LoginForm& f = MakeLogin();
    Type(*f.AccountEditor, c.account);
    Type(*f.PasswordEditor, c.password);
    f.Login();
    EXPECT_EQ(f.LoginCount, 1);
    if (c.box) {
      EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{c.box}));
      // The box's closing handed the window back.
      EXPECT_EQ(f.Busy, 0);
      EXPECT_EQ(stage.WaitingLogin, 0);
      EXPECT_EQ(f.AccountEditor->Text, c.account);
    } else {
      EXPECT_TRUE(platform::TakeShownDialogs().empty());
      EXPECT_EQ(f.Busy, 1);
      EXPECT_EQ(stage.WaitingLogin, 1);
      EXPECT_EQ(stage.Account, UpperCaseLetters(c.account));
      EXPECT_EQ(stage.Password, UpperCaseLetters(c.password));
      // The input gave its password away.
      EXPECT_TRUE(f.PasswordEditor->Text.empty());
    }
  }
}

TEST_F(LoginForms, ASecondPressWhileBusyDoesNothing) {
  Commute = nullptr;
  Tqm_LoginForm& f = MakeLogin();
  Type(*f.AccountEditor, "abcd");
  Type(*f.PasswordEditor, "abcde");
  f.Login();
  Type(*f.PasswordEditor, "other");
  f.Login();
  EXPECT_EQ(f.LoginCount, 1);
  EXPECT_EQ(stage.Password, "ABCDE");
  EXPECT_TRUE(link.NormalQueue.empty());
}

TEST_F(LoginForms, AnAttemptOverAnOpenLinkSendsTheLoginAtOnce) {
  Tqm_LoginForm& f = MakeLogin();
  link.Connected = true;  // a refused attempt left it open
  Type(*f.AccountEditor, "abcd");
  Type(*f.PasswordEditor, "abcde");
  f.Login();
  ASSERT_EQ(link.NormalQueue.size(), 1u);
  EXPECT_EQ(link.NormalQueue.front()[0], 0x01);
  EXPECT_EQ(stage.WaitingLogin, 1);
  link.Connected = false;
  link.ClearQueues();
}

TEST_F(LoginForms, TheLauncherValuesFillTheInputsAndResetKeepsOrRestoresTheAccount) {
  LauncherAccount = "tester";
  LauncherPassword = "secret";
  Tqm_LoginForm& f = MakeLogin();
  EXPECT_EQ(f.AccountEditor->Text, "tester");
  EXPECT_EQ(f.PasswordEditor->Text, "secret");
  EXPECT_TRUE(LauncherPassword.empty());  // the input holds the only copy
  f.SetAccountText("typed1");
  f.Reset();
  EXPECT_EQ(f.AccountEditor->Text, "typed1");
  EXPECT_TRUE(f.PasswordEditor->Text.empty());
  EXPECT_EQ(handler.Active, f.AccountEditor);
  // After "no such user" the launcher's account comes back.
  f.LastLoginResult = 2;
  f.RetryLogin();
  EXPECT_EQ(f.AccountEditor->Text, "tester");
}

TEST_F(LoginForms, OnlyMasksAreDrawn) {
  Tqm_LoginForm& f = MakeLogin();
  Tqm_DarkCodeForm& d = MakeDark();
  Type(*f.AccountEditor, "abcd");
  Type(*f.PasswordEditor, "hidden");
  for (Tqm_PasswdEditor* e : d.Editors) Type(*e, "code99");
  Frame();
  const std::string drawn = DrawnText();
  EXPECT_NE(drawn.find("******"), std::string::npos);
  for (const char* secret : {"abcd", "hidden", "code99"}) EXPECT_EQ(drawn.find(secret), std::string::npos) << secret;
}

TEST_F(LoginForms, ClearCredentialsEmptiesTheSecretInputs) {
  Tqm_LoginForm& f = MakeLogin();
  Tqm_DarkCodeForm& d = MakeDark();
  Type(*f.AccountEditor, "abcd");
  Type(*f.PasswordEditor, "hidden");
  for (Tqm_PasswdEditor* e : d.Editors) Type(*e, "code99");
  stage.ClearCredentials();
  EXPECT_EQ(f.AccountEditor->Text, "abcd");
  EXPECT_TRUE(f.PasswordEditor->Text.empty());
  for (Tqm_PasswdEditor* e : d.Editors) {
    EXPECT_TRUE(e->Text.empty());
    // Still usable: typing starts again at the beginning.
    Type(*e, "x");
    EXPECT_EQ(e->Text, "x");
    EXPECT_EQ(e->CaretPos, 1);
  }
}

TEST_F(LoginForms, TheFirstPasswordChecks) {
  const struct {
    std::string t0, t1, t2, t3;
    int32_t error;  // 0: sent
  } cases[] = {
      {"newpas1", "newpas2", "code123", "code123", kPsErr},
      {"newpas1", "newpas1", "code123", "code124", kDpsErr},
      {"newpas1", "newpas2", "code123", "code124", kPsErr},
      {"abcde", "abcde", "code123", "code123", kPsScope},
      {"abc de", "abc de", "code123", "code123", kPsScope},
      {"newpas1", "newpas1", "code1", "code1", kDpsScope},
      {"newpas1", "newpas1", "cod\x01" "123", "cod\x01" "123", kDpsScope},
      {"宝pass", "宝pass", "code123", "code123", 0},
      {"NewPas1", "nEWpAS1", "Code123", "code123", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t0 + "/" + c.t1 + "/" + c.t2 + "/" + c.t3);
    link.ClearQueues();
    stage.NewPassword.clear();
    Tqm_DarkCodeForm& d = MakeDark();
    const std::string texts[4] = {c.t0, c.t1, c.t2, c.t3};
    for (int i = 0; i < 4; ++i) Type(*d.Editors[i], texts[i]);
    d.Submit();
    if (c.error) {
      EXPECT_EQ(d.ErrorShown, 1);
      EXPECT_EQ(d.ErrorPicture, c.error);
      EXPECT_EQ(d.Submitted, 0);
      EXPECT_TRUE(link.NormalQueue.empty());
      EXPECT_EQ(d.Editors[1]->Text, c.t1);  // the entries stay
    } else {
      EXPECT_EQ(d.ErrorShown, 0);
      EXPECT_EQ(d.Submitted, 1);
      EXPECT_EQ(stage.NewPassword, UpperCaseLetters(c.t0));
      EXPECT_EQ(stage.SecondaryCode, UpperCaseLetters(c.t2));
      ASSERT_EQ(link.NormalQueue.size(), 1u);
      EXPECT_EQ(link.NormalQueue.front()[0], 0x58);
      for (Tqm_PasswdEditor* e : d.Editors) EXPECT_TRUE(e->Text.empty());
      // Confirmed once: further confirmations are ignored.
      d.Submit();
      EXPECT_EQ(link.NormalQueue.size(), 1u);
    }
  }
  link.ClearQueues();
}

TEST_F(LoginForms, TheErrorPictureHidesTheFormFor2000Ms) {
  Tqm_DarkCodeForm& d = MakeDark();
  Type(*d.Editors[0], "abc");
  d.Submit();
  const uint32_t raised = qm_NowTime;
  canvas.calls.clear();
  Frame();
  // Only the error picture, centred; no inputs.
  ASSERT_EQ(canvas.Of("pic").size(), 1u);
  EXPECT_EQ(canvas.Of("pic")[0].index, kPsErr);
  EXPECT_EQ(canvas.Of("pic")[0].x, 100 + (591 - 400) / 2);
  EXPECT_EQ(canvas.Of("pic")[0].y, 5 + (588 - 110) / 2);
  EXPECT_TRUE(canvas.Of("text").empty());
  // A second failure 1500 ms later restarts the time.
  qm_NowTime = raised + 1500;
  d.Submit();
  qm_NowTime = raised + 3000;
  canvas.calls.clear();
  Frame();
  EXPECT_EQ(canvas.Of("pic")[0].index, kPsErr);
  qm_NowTime = raised + 3501;
  canvas.calls.clear();
  Frame();
  EXPECT_EQ(d.ErrorShown, 0);
  EXPECT_EQ(canvas.Of("pic")[0].index, kFormPic);
  EXPECT_FALSE(canvas.Of("text").empty());
}

TEST(DarkCodeText, PrintableText) {
  const struct {
    std::string text;
    bool printable;
  } cases[] = {
      {"", false},       {"abc!~", true},    {"ab c", false}, {"ab\tc", false},
      {"宝剑", true},    {"a宝", true},      {"\x7F", true},  {"\xB1", true},  // a lone lead byte ends the walk
  };
  for (const auto& c : cases) EXPECT_EQ(Tqm_DarkCodeForm::IsPrintableText(c.text), c.printable) << c.text;
}

}  // namespace
