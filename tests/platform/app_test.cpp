/*
 * App's loop is driven by a fake clock, so tick times are exact numbers and can be compared as
 * such. The handlers write into local vectors, which then show when and in what order messages and
 * ticks arrived.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"

namespace {

using namespace platform;

TEST(App, TicksEvery20MsOnAFakeClock) {
  FakeClock clock(1000);
  Input input;
  App app(input);
  std::vector<uint64_t> at;
  app.SetTickHandler([&] { at.push_back(MonotonicMs()); });
  EXPECT_EQ(app.RunTicks(5), 5u);
  EXPECT_EQ(at, (std::vector<uint64_t>{1000, 1020, 1040, 1060, 1080}));
}

// The second tick takes 25 ms, so the third comes at 45 instead of 40. The next interval counts
// from that late tick: 65, not 60.
TEST(App, ALateTickIsMadeUpOnceWithoutABurst) {
  FakeClock clock(0);
  Input input;
  App app(input);
  std::vector<uint64_t> at;
  app.SetTickHandler([&] {
    at.push_back(MonotonicMs());
    if (at.size() == 2) clock.Advance(25);   // a tick 5 ms too long: the next comes at once
    if (at.size() == 4) clock.Advance(500);  // a stall of many intervals
  });
  app.RunTicks(7);
  EXPECT_EQ(at, (std::vector<uint64_t>{0, 20, 45, 65, 565, 585, 605}));
}

TEST(App, MessagesComeBeforeTheTickAndQuitStops) {
  FakeClock clock(0);
  Display display;
  ASSERT_TRUE(display.Open({"", true}));
  Input input(&display);
  App app(input);
  std::vector<std::string> log;
  app.SetMessageHandler([&](const WindowMessage& m) {
    log.push_back("msg " + std::to_string(m.message));
    if (m.message == WM_CLOSE) app.Quit();
  });
  app.SetTickHandler([&] {
    log.push_back("tick");
    // Ticks() already counts the tick whose handler is running, so the quit goes in during the
    // second one.
    if (app.Ticks() == 2) input.InjectQuit();
  });
  input.InjectMouseMove(1, 1);
  app.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"msg 512", "tick", "tick", "msg 16"}));
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_FALSE(app.Step());
  EXPECT_EQ(app.RunTicks(3), 0u);
}

TEST(Clock, SleepAdvancesAFakeClock) {
  FakeClock clock(7);
  SleepMs(13);
  EXPECT_EQ(MonotonicMs(), 20u);
}

}  // namespace
