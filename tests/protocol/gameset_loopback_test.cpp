// The settings requests of a game start travel over a real 127.0.0.1 link to
// the loopback server, which receives them byte for byte.
#include <functional>

#include "gameset_fixture.h"
#include "loopback/loopback_server.h"
#include "platform/clock.h"
#include "support/pump.h"

namespace {

TEST_F(GameSetTest, GameStartSendsSettingsToTheServer) {
  platform::FakeClock clock{1000000};
  loopback::LoopbackServer server;
  const auto step = [&] {
    link.Poll();
    link.FlushSendQueue();
    link.SendPending();
    server.Poll();
  };
  const auto run = [&](const std::function<bool()>& done) {
    return test_support::PumpUntil(done, step, [&] { clock.Advance(20); }, 5000, 500000);
  };
  link.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(run([&] { return link.Connected && server.HasClient(); }));
  server.SendGreeting(0x01, std::string("\x01\x00\x00", 3));
  ASSERT_TRUE(run([&] { return !link.Greeting; }));

  // A game start without a settings file: defaults, sent.
  set.LoadAccountFiles(Prl(accountfiles::AccountFile::Settings));
  ASSERT_TRUE(run([&] { return server.Received.size() == 2; }));
  EXPECT_EQ(server.BadBlocks, 0);
  EXPECT_EQ(server.Received[0].code, 0x2A);
  EXPECT_EQ(Hex(server.Received[0].payload),
            "01 01 02 01 03 01 04 01 05 01 06 01 07 01 08 00 09 02 0A 00 0B 01 0C 01 0D 01");
  EXPECT_EQ(server.Received[1].code, 0x24);
  EXPECT_EQ(Hex(server.Received[1].payload), "07 01 06 01 03 01 04 01 08 01 0A 01 0B 01 0C 02 0D 01 0E 02 0F 02 10 01");
  link.Disconnect();
}

}  // namespace
