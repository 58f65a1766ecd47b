// The stage controller's link events and its ways out, without a server.
#include "features/lottery/zor_happypoke.h"
#include "graphics/qm_menuhandler.h"
#include "login_fixture.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_launcher.h"
#include "support/views/lottery_view.h"

namespace {

using LinkEvents = LoginOverLink;

// Send and Receive errors share one counter: the loop alternates them, 25 of each, and the count
// ends at 50. The handler takes the code by reference and sets a tolerated one to 0.
TEST_F(LinkEvents, FiftySocketErrorsAreToleratedTheNextOnesReport) {
  int code = 5;
  for (int i = 0; i < 50; ++i) {
    stage.OnLinkError(i % 2 ? platform::SocketErrorKind::Send : platform::SocketErrorKind::Receive, code);
    EXPECT_EQ(code, 0);
    // Non-zero again, so that the next pass can see the handler clear it.
    code = 5;
  }
  // Errors of the other kinds neither count nor report.
  for (auto kind : {platform::SocketErrorKind::General, platform::SocketErrorKind::Connect,
                    platform::SocketErrorKind::Accept}) {
    stage.OnLinkError(kind, code);
  }
  EXPECT_EQ(stage.SocketErrorCount, 50);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  stage.OnLinkError(platform::SocketErrorKind::Send, code);
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"网路传输错误，游戏即将结束"}));
  EXPECT_EQ(windowCloses, 1);
  stage.OnLinkError(platform::SocketErrorKind::Receive, code);
  EXPECT_EQ(platform::TakeShownDialogs().size(), 1u);  // the box again (the window is closing already)
}

// A null box marks the state in which the event passes silently, without a close: quit pending in
// stage 3. The same stage with no quit pending reports and closes.
TEST_F(LinkEvents, DisconnectEventByState) {
  const struct {
    uint8_t quitPending;
    uint8_t stageNo;
    const char* box;
  } cases[] = {
      {0, 1, "server connected broken. type: 12"},
      {0, 3, "server connected broken. type: 12"},
      {1, 1, "网路传输中断，游戏即将结束"},
      {1, 2, "网路传输中断，游戏即将结束"},
      {1, 3, nullptr},
  };
  for (const auto& c : cases) {
    Tqm_StageCtrl s(sender.get());
    int closes = 0;
    s.CloseMainWindow = [&] { ++closes; };
    s.QuitPending = c.quitPending;
    s.CurrentStage = c.stageNo;
    // Set by hand, as no socket is open here; the check after the event then shows the flag
    // cleared in the silent row too.
    link().Connected = true;
    s.OnLinkDisconnect();
    EXPECT_FALSE(link().Connected);
    const auto boxes = platform::TakeShownDialogs();
    if (c.box) {
      EXPECT_EQ(boxes, (std::deque<std::string>{c.box}));
      EXPECT_EQ(closes, 1);
    } else {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(closes, 0);
    }
  }
}

// A link lost while the game goes on ends the poke grid's game; once the
// program is quitting the grid is left to the quitting.
TEST_F(LinkEvents, ALostLinkEndsThePokeGrid) {
  for (const uint8_t quitPending : {0, 1}) {
    Tqm_StageCtrl s(sender.get());
    s.CloseMainWindow = [] {};
    s.QuitPending = quitPending;
    s.CurrentStage = 3;
    OpenHappyPoke(1, 2, {});
    ASSERT_NE(LotteryView().PokeGrid(), nullptr);
    s.OnLinkDisconnect();
    EXPECT_EQ(LotteryView().PokeGrid() == nullptr, quitPending == 0) << "quit pending " << int{quitPending};
    // With a quit pending the grid is still open here and would stay behind after its controller,
    // so the test closes it itself.
    LotteryView().ClosePokeGrid();
    platform::TakeShownDialogs();
  }
}

TEST_F(LinkEvents, DisconnectWithAutoReconnectStillReportsWithoutAResumeRecord) {
  Tqm_GameSet settings;
  settings.Options[20] = 1;
  // The global points at a local, so it has to be null again before settings goes out of scope.
  qm_GameSet = &settings;
  stage.OnLinkDisconnect();
  qm_GameSet = nullptr;
  EXPECT_EQ(stage.ReconnectPending, 0);
  EXPECT_EQ(platform::TakeShownDialogs().size(), 1u);
}

// The controller's own four fields are overwritten with fixed placeholders, the account's
// differing from the other three. Texts registered by pointer and LauncherPassword are emptied in
// place, and an unregistered text is left alone.
TEST_F(LinkEvents, ClearCredentialsWipesEveryCopy) {
  std::string launcher = "Launcher99";
  std::string editor = "typed12";
  std::string gone = "notmine";
  stage.Account = "ab00000012";
  stage.Password = "pass12";
  stage.SetNewPassword("NEWPASS1");
  stage.SetSecondaryCode("CODE1234");
  stage.RegisterSecretText(&launcher);
  stage.RegisterSecretText(&editor);
  stage.RegisterSecretText(&gone);
  stage.UnregisterSecretText(&gone);
  LauncherPassword = "fromlauncher";
  stage.ClearCredentials();
  EXPECT_TRUE(LauncherPassword.empty());
  EXPECT_EQ(stage.Account, "QMACCOUNTX");
  EXPECT_EQ(stage.Password, "QMPASSWORD");
  EXPECT_EQ(stage.NewPassword, "QMPASSWORD");
  EXPECT_EQ(stage.SecondaryCode, "QMPASSWORD");
  EXPECT_EQ(launcher, "");
  EXPECT_EQ(editor, "");
  EXPECT_EQ(gone, "notmine");
}

TEST_F(LinkEvents, QuitFromLoginClosesTheWindowOnce) {
  stage.Password = "pass12";
  stage.QuitFromLogin();
  stage.QuitGame();
  EXPECT_EQ(windowCloses, 1);
  EXPECT_EQ(stage.MainWindowClosed, 1);
  EXPECT_EQ(stage.Password, "QMPASSWORD");
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}

TEST_F(LinkEvents, LoginStepsAndStepTexts) {
  std::vector<std::string> sent;
  // This sender hands each message to the lambda instead of a link; the returned size reports the
  // whole message as sent.
  Tqm_MsgSender capture([&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  Tqm_StageCtrl s(&capture);
  s.SendLoginStep(2, "role");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 0x18);
  // The step number travels as one raw byte before the text: 2 + 4 = 6 bytes. A text starting with
  // a hex digit (0-9, a-f) would be swallowed by the \x02 escape, so such a literal has to be
  // split.
  EXPECT_EQ(sent[1], std::string("\x19\x02role", 6));
  EXPECT_EQ(s.LoginStep, 2);
  sent.clear();
  s.StepTextSlot = 1;
  s.SendStepText("name");
  EXPECT_EQ(s.LoginStep, 2);
  // The byte after 0x20 is 2 while StepTextSlot is 1, so it is not the slot number as it stands.
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x20\x02name", 6)}));
}

}  // namespace
