// End to end: the login against the loopback game server.
#include "login_fixture.h"
#include "support/silent_gateway.h"

namespace {

// The codes the server received up to login step 1 (0x19); what follows it
// belongs to the game (the answer to the end of the first scene change).
std::vector<int> UpToEnterGame(const std::vector<int>& codes) {
  std::vector<int> out;
  for (int c : codes) {
    out.push_back(c);
    // The break comes after the push, so 0x19 itself is kept. If it never arrived the whole list
    // is returned, and a failed comparison shows everything received.
    if (c == 0x19) break;
  }
  return out;
}

TEST_F(LoginOverLink, NormalLoginReachesTheGameStage) {
  server.ServeLogin({});
  // The account loses its space and capitals and has its digits padded to eight: "AB 12" becomes
  // "ab12", then "ab00000012". The password is lowered and stripped of spaces too, but its digits
  // are not padded.
  stage.Login("AB 12", "Secret 1");
  ASSERT_TRUE(RunUntil([&] { return stage.CurrentStage == 3; }));
  EXPECT_EQ(UpToEnterGame(ServerCodes()), (std::vector<int>{0x01, 0x18, 0x19}));
  ASSERT_EQ(server.Logins.size(), 1u);
  // The account normalised, spaces taken out and letters lowered, as the
  // server's protocol expects.
  EXPECT_EQ(server.Logins[0].account, "ab00000012");
  EXPECT_EQ(server.Logins[0].password, "secret1");
  EXPECT_EQ(server.Logins[0].version, "1.0.0.1");
  // Entry 2 is the 0x19 message. Its payload leaves out the code byte, so step 1 without a text is
  // the single byte 1.
  EXPECT_EQ(server.Received[2].payload, std::string(1, '\1'));
  EXPECT_EQ(stage.LoginId, 10001);
  EXPECT_EQ(stage.SkipRoleChoice, 1);
  EXPECT_EQ(stage.WaitingLogin, 0);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_EQ(windowCloses, 0);
  // In the game the passwords are gone.
  EXPECT_EQ(stage.Password.find("Secret"), std::string::npos);
}

TEST_F(LoginOverLink, RefusalThenASecondAttemptOverTheOpenLink) {
  loopback::LoopbackServer::LoginReply refuse;
  refuse.refuse = 8;
  server.ServeLogin(refuse);
  stage.Login("ab00000012", "wrong1");
  std::deque<std::string> boxes;
  ASSERT_TRUE(RunUntil([&] {
    // Taking the shown dialogs empties the list, so the condition has to keep what it takes; a
    // call after the loop would find nothing.
    for (std::string& b : platform::TakeShownDialogs()) boxes.push_back(std::move(b));
    return !boxes.empty();
  }));
  EXPECT_EQ(boxes, (std::deque<std::string>{"密码错误"}));
  EXPECT_EQ(stage.CurrentStage, 1);
  EXPECT_EQ(stage.WaitingLogin, 0);
  EXPECT_EQ(windowCloses, 0);

  server.ServeLogin({});
  // LoginOnLink sends over the connection that the refusal left open. Received and Logins go on
  // growing across both attempts, hence the two 0x01 codes and the two logins below.
  stage.LoginOnLink("ab00000012", "right1");
  ASSERT_TRUE(RunUntil([&] { return stage.CurrentStage == 3; }));
  EXPECT_EQ(server.Accepted(), 1);  // the same link
  EXPECT_EQ(UpToEnterGame(ServerCodes()), (std::vector<int>{0x01, 0x01, 0x18, 0x19}));
  ASSERT_EQ(server.Logins.size(), 2u);
  EXPECT_EQ(server.Logins[1].password, "right1");
}

TEST_F(LoginOverLink, RefusalThatEndsTheProgram) {
  loopback::LoopbackServer::LoginReply refuse;
  refuse.refuse = 20;
  server.ServeLogin(refuse);
  stage.Login("ab00000012", "pass12");
  ASSERT_TRUE(RunUntil([&] { return windowCloses > 0; }));
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"客户端版本与服务器版本不匹配！"}));
  EXPECT_EQ(stage.QuitPending, 1);
  EXPECT_FALSE(link().Connected);
  EXPECT_EQ(stage.Password, "QMPASSWORD");
  // The server sees the client go; no second box follows.
  ASSERT_TRUE(RunUntil([&] { return !server.HasClient(); }));
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  // Still one close after the extra frames: the disconnect that the program caused itself does not
  // end it a second time.
  EXPECT_EQ(windowCloses, 1);
}

TEST_F(LoginOverLink, LinkLossShowsItsMessageAndEnds) {
  server.ServeLogin({});
  stage.Login("ab00000012", "pass12");
  ASSERT_TRUE(RunUntil([&] { return stage.CurrentStage == 3; }));
  // The link drops in stage 3 with no quit pending, so the loss is reported, and this way out
  // wipes the credentials as well.
  server.DropClient();
  ASSERT_TRUE(RunUntil([&] { return windowCloses > 0; }));
  EXPECT_EQ(platform::TakeShownDialogs(), (std::deque<std::string>{"server connected broken. type: 12"}));
  EXPECT_FALSE(link().Connected);
  EXPECT_EQ(stage.Account, "QMACCOUNTX");
}

TEST_F(LoginOverLink, AGatewayThatRefusesTheConnectionEndsTheProgramAtOnceWithItsReason) {
  int port = 0;
  {
    loopback::LoopbackServer gone;
    // The port is read while the server still holds it; the end of the block then frees it, which
    // leaves a port number without a listener.
    port = gone.Port();
  }
  stage.GatewayPort = port;  // nobody listens there any more
  const uint32_t start = qm_NowTime;
  stage.Login("ab00000012", "pass12");
  // Fifty frames of 20 move the clock by only 1000, so a refusal that waited for the connect
  // time-out would fail here.
  ASSERT_TRUE(RunUntil([&] { return windowCloses > 0; }, 50));
  EXPECT_LT(qm_NowTime - start, Tqm_StageCtrl::kConnectTimeout);
  EXPECT_EQ(platform::TakeShownDialogs(),
            (std::deque<std::string>{"无法连接游戏服务器 " + stage.GatewayHost + ":" + std::to_string(port) +
                                     "（连接被拒绝），游戏即将结束"}));
  EXPECT_EQ(stage.WaitingLogin, 0);
  EXPECT_EQ(stage.Password, "QMPASSWORD");
}

TEST_F(LoginOverLink, AGatewayThatNeverAnswersEndsTheProgramAfterTheTimeOutWithItsReason) {
  test_support::SilentGateway gateway;
  ASSERT_TRUE(gateway.Full());
  stage.GatewayPort = gateway.Port();
  const uint32_t start = qm_NowTime;
  stage.Login("ab00000012", "pass12");
  // The default 3000 frames move the clock by 60000, which has to stay above kConnectTimeout. A
  // frame ticks the stage before it advances the clock, so when this condition first holds no tick
  // has yet seen the full time, and the window is still open.
  ASSERT_TRUE(RunUntil([&] { return qm_NowTime - start >= Tqm_StageCtrl::kConnectTimeout; }));
  EXPECT_EQ(windowCloses, 0);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  ASSERT_TRUE(RunUntil([&] { return windowCloses > 0; }, 10));
  // At least one more frame has run since the limit was reached, and its step of 20 puts the
  // difference past it.
  EXPECT_GT(qm_NowTime - start, Tqm_StageCtrl::kConnectTimeout);
  EXPECT_EQ(platform::TakeShownDialogs(),
            (std::deque<std::string>{"no answer from the game server at " + stage.GatewayHost + ":" +
                                     std::to_string(gateway.Port()) + " within 50 s"}));
  EXPECT_EQ(stage.Password, "QMPASSWORD");
}

}  // namespace
