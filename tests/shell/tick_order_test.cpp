// The frame tick: its order (with a fake clock), the game clock, the
// keep-alive sender and the connect time-out of the login stage.
#include "protocol/qm_comm.h"
#include "protocol/qm_ping.h"
#include "shell_fixture.h"
#include "support/pump.h"

namespace shelltest {
namespace {

using TickTest = ShellTest;

TEST_F(TickTest, OneTickTakesTheTimePingsStepsTheClockDrainsThenDraws) {
  ASSERT_TRUE(Start());
  program->RunTicks(1);
  Ping->Enabled = 1;
  Ping->Start();
  GameClock = 46000.5;
  LastClockStep = qm_NowTime;
  const uint64_t presentsBefore = program->Display().PresentCount();
  clock->Advance(30000);

  struct Seen {
    uint32_t now = 0, mark = 0;
    size_t queued = 0;
    std::string first;
    double gameClock = 0;
    uint64_t presents = 0;
  } seen;
  int calls = 0;
  qm_StageCtrl->Receiver = [&](int32_t, const std::string&) {
    ++calls;
    seen.now = qm_NowTime;
    seen.mark = MsSinceMark();
    seen.queued = Commute->NormalQueue.size();
    if (!Commute->NormalQueue.empty()) seen.first = Commute->NormalQueue.front();
    seen.gameClock = GameClock;
    seen.presents = program->Display().PresentCount();
  };
  Commute->RecvTypes.push_back(42);
  Commute->RecvPayloads.push_back("x");
  program->RunTicks(1);

  ASSERT_EQ(calls, 1);
  EXPECT_EQ(seen.now, seen.mark);                   // 1. the time, taken first
  EXPECT_EQ(seen.queued, 1u);                       // 2. the ping, queued before the drain
  EXPECT_EQ(seen.first, std::string(1, '\xAA'));
  EXPECT_GT(seen.gameClock, 46000.5);               // 3. the game clock, stepped before the drain
  EXPECT_EQ(seen.presents, presentsBefore);         // 5. drawing comes after the stage tick
  EXPECT_EQ(program->Display().PresentCount(), presentsBefore + 1);
  EXPECT_TRUE(Commute->NormalQueue.empty());        // flushed by the stage tick after the drain
  EXPECT_TRUE(Commute->RecvTypes.empty());
}

TEST_F(TickTest, TheMillisecondClockStartsNearTheMarkOffset) {
  ASSERT_TRUE(Start());
  program->RunTicks(1);
  EXPECT_GE(qm_NowTime, 432000u);
  EXPECT_LT(qm_NowTime, 433000u);
}

TEST(GameClock, StepsByWholeSecondsOnly) {
  struct Case {
    double clock;
    uint32_t last, now;
    double expected;
    uint32_t expectedLast;
  };
  const Case cases[] = {
      {0, 1000, 900000, 0, 1000},                      // a clock of 0 never moves
      {100, 1000, 1999, 100, 1000},                    // 999 ms: nothing
      {100, 1000, 3500, 100 + 2.0 / 86400, 3500},      // 2,500 ms: two seconds, counted from now
      {100, 0xFFFFFC18u, 1000, 100 + 2.0 / 86400, 1000},  // across the wrap of the clock
  };
  for (const Case& c : cases) {
    GameClock = c.clock;
    LastClockStep = c.last;
    qm_NowTime = c.now;
    StepGameClock();
    EXPECT_DOUBLE_EQ(GameClock, c.expected) << c.now;
    EXPECT_EQ(LastClockStep, c.expectedLast) << c.now;
  }
  GameClock = 0;
  LastClockStep = 0;
  qm_NowTime = 0;
}

TEST(KeepAlive, SendsEveryThirtySecondsOnceEnabled) {
  platform::FakeClock clock(5000);
  Tqm_Commute link;
  Commute = &link;
  TPing ping;
  EXPECT_FALSE(ping.Tick());  // not enabled
  ping.Enabled = 1;
  ping.Start();
  clock.Advance(29999);
  EXPECT_FALSE(ping.Tick());
  clock.Advance(1);
  EXPECT_TRUE(ping.Tick());
  EXPECT_FALSE(ping.Tick());
  clock.Advance(30000);
  EXPECT_TRUE(ping.Tick());
  ASSERT_EQ(link.NormalQueue.size(), 2u);
  EXPECT_EQ(link.NormalQueue.front(), std::string(1, '\xAA'));
  EXPECT_EQ(ping.SendCount, 2u);
  Commute = nullptr;
}

TEST_F(TickTest, AGatewayThatNeverAnswersEndsTheProgramAfterFiftySecondsWithABox) {
  ASSERT_TRUE(Start());
  program->Input().InjectKey(SDLK_SPACE, true);
  program->RunTicks(1);
  ASSERT_EQ(qm_StageCtrl->CurrentStage, Tqm_StageCtrl::kStageLogin);
  program->Form()->AppActive = 0;  // no drawing: the ticks stay cheap
  qm_StageCtrl->WaitingLogin = 1;
  qm_StageCtrl->ConnectStart = qm_NowTime;
  const uint32_t start = qm_NowTime;
  uint32_t lastRunning = start;
  const auto tick = [&] {
    lastRunning = qm_NowTime;
    program->RunTicks(1);
  };
  ASSERT_TRUE(test_support::PumpUntil([&] { return program->Ended(); }, tick, {}, 3000, 0));
  EXPECT_LE(lastRunning - start, Tqm_StageCtrl::kConnectTimeout);
  EXPECT_GT(qm_NowTime - start, Tqm_StageCtrl::kConnectTimeout);
  // The player is told why, over the login window.
  const std::deque<std::string> shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front().rfind("no answer from the game server at ", 0), 0u) << shown.front();
}

TEST_F(TickTest, NoTimeOutWhileNoLoginIsAwaited) {
  ASSERT_TRUE(Start());
  program->Input().InjectKey(SDLK_SPACE, true);
  program->RunTicks(1);
  qm_StageCtrl->WaitingLogin = 0;
  qm_StageCtrl->ConnectStart = qm_NowTime - 60000;
  program->RunTicks(3);
  EXPECT_FALSE(program->Ended());
}

}  // namespace
}  // namespace shelltest
