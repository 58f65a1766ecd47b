// The link's send buffers after a password request: the output buffer is
// overwritten once the request has left, and the request still reaches the
// server whole, alone or between ordinary messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/qm_frameclock.h"
#include "loopback/loopback_server.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_frame.h"
#include "support/pump.h"

namespace {

// Runs a real client against a loopback server in the same thread, so nothing moves unless Run
// pumps both ends.
class CommWipe : public ::testing::Test {
 protected:
  void SetUp() override {
    qm_NowTime = 100000;
    client.Connect("127.0.0.1", server.Port());
    // The connection is complete only when both sides have seen it, which takes some rounds of
    // pumping.
    ASSERT_TRUE(Run([&] { return client.Connected && server.HasClient(); }));
  }
  bool Run(const std::function<bool()>& done) {
    // A round follows the path of a message: queue to Output, Output to socket, socket to server.
    // The clock step of 200 ms exceeds the 180 an ordinary message costs, so pacing cannot stall
    // the wait.
    return test_support::PumpUntil(
        done,
        [&] {
          client.Poll();
          client.FlushSendQueue();
          client.SendPending();
          server.Poll();
        },
        [] { qm_NowTime += 200; });
  }
  // Whether Output's buffer, the spare room included, still holds the
  // bytes (the later, shorter frames overwrite only its front).
  bool OutputBufferHolds(const std::string& bytes) const {
    return std::string_view(client.Output.data(), client.Output.capacity()).find(bytes) != std::string_view::npos;
  }

  loopback::LoopbackServer server;
  Tqm_Commute client;
};

std::string Text16(const std::string& s) {
  // A length in two bytes, low byte first, then the text: "player" becomes 6, 0 and six letters.
  // The high byte is fixed at 0, so the text must be shorter than 256 bytes.
  return std::string{static_cast<char>(s.size()), '\0'} + s;
}

TEST_F(CommWipe, APasswordRequestLeavesNothingInTheOutputBuffer) {
  // Explicit lengths keep the zero bytes inside the literals. Text such as "abc" or "box987" is
  // joined separately because a, b and c are hex digits and would be read as part of the preceding
  // \x escape.
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"login", std::string("\x01\x00", 2) + Text16("player") + Text16("hidden77") + Text16("1.0.0.1")},
      {"set passwords", "\x58" + Text16("newpass1") + Text16("code1234")},
      {"short check", std::string("\x33\x01\x03", 3) + "abc" + "de"},
      {"strong box apply", std::string("\x99\x24\x06", 3) + "box987"},
      {"strong box take", std::string("\x99\x26\x06", 3) + "box987" + std::string("\x07\x00\x00\x00\x00\x01", 6)},
      {"strong box stop", std::string("\x99\x2C\x06", 3) + "box987"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Tqm_Commute::CarriesSecret(c.message));
    // All cases share one connection and Received keeps growing, so the request under test is at
    // before + 1, between its two neighbours.
    const size_t before = server.Received.size();
    // An ordinary message on each side of it.
    client.Send("\x40\x01");
    client.Send(c.message);
    client.Send("\x40\x02");
    ASSERT_TRUE(Run([&] { return server.Received.size() == before + 3; }));
    EXPECT_EQ(std::string(1, static_cast<char>(server.Received[before + 1].code)) + server.Received[before + 1].payload,
              c.message);
    EXPECT_TRUE(client.Output.empty());
    // Builds the frame again as the client did, with the same place 0,0, to know which bytes to
    // look for. Only the last six are searched, since the shorter message sent afterwards may have
    // covered the front.
    std::string framed = c.message;
    qm_frame::EncodeHeader(framed, 0, 0);
    qm_frame::EncryptFrame(framed);
    EXPECT_FALSE(OutputBufferHolds(framed.substr(framed.size() - 6)));
  }
}

TEST_F(CommWipe, OrdinaryRequestsAreNotSecret) {
  // For code 0x99 the second byte decides: 0x25 and 0x27 are ordinary, unlike 0x24, 0x26 and 0x2C
  // above, and a lone 0x99 must be handled without one.
  for (const char* m : {"\x40\x01", "\x02", "\x15\x37", "\x99", "\x99\x25\x01", "\x99\x27\x01"})
    EXPECT_FALSE(Tqm_Commute::CarriesSecret(m)) << int(m[0]);
  // Unlike Send, the check accepts an empty message and answers false.
  EXPECT_FALSE(Tqm_Commute::CarriesSecret(""));
}

TEST_F(CommWipe, ClearingTheQueuesDropsAQueuedLogin) {
  client.Send(std::string("\x01\x00", 2) + Text16("player") + Text16("hidden77") + Text16("1.0.0.1"));
  client.Send("\x03\x01");
  // Nothing has been pumped since the two sends, so both messages are still queued here.
  client.ClearQueues();
  EXPECT_TRUE(client.NormalQueue.empty());
  EXPECT_TRUE(client.PriorityQueue.empty());
}

}  // namespace
