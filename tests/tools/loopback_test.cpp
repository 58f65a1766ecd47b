// The client's connection against the loopback game server over a real
// 127.0.0.1 socket, both directions, both polled in this one thread.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "loopback/loopback_server.h"
#include "protocol/qm_comm.h"
#include "support/pump.h"

namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

struct Link : testing::Test {
  void SetUp() override {
    qm_NowTime = 1000000;
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(Run([&] { return client.Connected && server.HasClient(); }));
  }

  // One loop iteration of both ends: the client's socket events and stage
  // tick (send queue), then the server.
  void Step() {
    client.Poll();
    client.FlushSendQueue();
    client.SendPending();
    server.Poll();
  }
  // Steps until the condition holds (bounded), advancing the program clock
  // by one frame tick each step.
  bool Run(const std::function<bool()>& done) {
    return test_support::PumpUntil(done, [&] { Step(); }, [] { qm_NowTime += 20; }, 5000, 500000);
  }
  std::vector<std::pair<int, std::string>> ClientGot() {
    std::vector<std::pair<int, std::string>> out;
    while (!client.RecvTypes.empty()) {
      out.emplace_back(client.RecvTypes.front(), client.RecvPayloads.front());
      client.RecvTypes.pop_front();
      client.RecvPayloads.pop_front();
    }
    return out;
  }

  loopback::LoopbackServer server;
  Tqm_Commute client;
};

using Messages = std::vector<std::pair<int, std::string>>;

TEST_F(Link, BothDirections) {
  EXPECT_EQ(client.GetRemoteAddress(), "127.0.0.1");

  // Server to client: the greeting, then short and long frames.
  server.SendGreeting(0x01, Bytes({1, 0x10, 0x20}));
  server.SendShort(0x21, "short one");
  server.SendLong(0x22, std::string(1000, 'L'));
  ASSERT_TRUE(Run([&] { return client.RecvTypes.size() == 3; }));
  EXPECT_EQ(ClientGot(), (Messages{{0x01, Bytes({1, 0x10, 0x20})}, {0x21, "short one"}, {0x22, std::string(1000, 'L')}}));
  EXPECT_FALSE(client.Greeting);

  // Client to server: priority and normal messages, short and long form.
  client.Send(Bytes({0x40, 1, 2, 3}));
  client.Send(Bytes({0x03, 9}));
  client.Send(std::string(1, '\xC9') + std::string(400, 'p'));
  ASSERT_TRUE(Run([&] { return server.Received.size() == 3; }));
  EXPECT_EQ(server.BadBlocks, 0);
  EXPECT_EQ(server.Received[0].code, 0x03);
  EXPECT_EQ(server.Received[0].payload, Bytes({9}));
  EXPECT_EQ(server.Received[1].code, 0x40);
  EXPECT_EQ(server.Received[1].payload, Bytes({1, 2, 3}));
  EXPECT_FALSE(server.Received[1].longForm);
  EXPECT_EQ(server.Received[2].code, 0xC9);
  EXPECT_EQ(server.Received[2].payload, std::string(400, 'p'));
  EXPECT_TRUE(server.Received[2].longForm);
  server.Received.clear();

  // A new session place: the client's later frames carry its markers.
  server.SendSessionValue({6, 101});
  ASSERT_TRUE(Run([&] { return client.RecvTypes.size() == 1; }));
  EXPECT_EQ(client.SessionRow, 6);
  EXPECT_EQ(client.SessionColumn, 101);
  client.Send(Bytes({0x41, 7}));
  ASSERT_TRUE(Run([&] { return server.Received.size() == 1; }));
  EXPECT_EQ(server.Received[0].code, 0x41);
  EXPECT_EQ(server.BadBlocks, 0);
  EXPECT_EQ(client.ReceiveErrors, 0);
}

TEST_F(Link, DisconnectSendsWhatIsStillQueued) {
  server.SendGreeting(0x01, Bytes({1, 0, 0}));
  ASSERT_TRUE(Run([&] { return !client.Greeting; }));
  // Burn the budget so that paced messages wait in the queue.
  for (int i = 0; i < 12; ++i) client.Send(Bytes({0x40, i}));
  client.FlushSendQueue();
  client.Send(Bytes({0x02, 0xEE}));       // logout-like priority message
  client.Send(Bytes({0x31, 0x83, 1, 0}));  // queued just before leaving
  ASSERT_FALSE(client.NormalQueue.empty());
  client.Disconnect();
  EXPECT_FALSE(client.Connected);
  EXPECT_TRUE(client.NormalQueue.empty());
  EXPECT_TRUE(client.PriorityQueue.empty());
  ASSERT_TRUE(Run([&] { return !server.HasClient(); }));
  ASSERT_EQ(server.Received.size(), 14u);
  // The one paced message that left before, then the priority queue, then
  // the normal queue.
  EXPECT_EQ(server.Received[0].code, 0x40);
  EXPECT_EQ(server.Received[1].code, 0x02);
  for (int i = 2; i < 13; ++i) EXPECT_EQ(server.Received[i].payload, Bytes({i - 1}));
  EXPECT_EQ(server.Received[13].code, 0x31);
  EXPECT_EQ(server.Received[13].payload, Bytes({0x83, 1, 0}));
}

TEST_F(Link, ServerCloseIsADisconnect) {
  bool disconnected = false;
  client.SetOnDisconnect([&](platform::TcpSocket&) {
    client.Connected = false;
    disconnected = true;
  });
  server.DropClient();
  ASSERT_TRUE(Run([&] { return disconnected; }));
  EXPECT_EQ(client.GetRemoteAddress(), "");
  // While the link is down messages are still framed; they wait in Output.
  client.Send(Bytes({0x40}));
  client.FlushSendQueue();
  EXPECT_FALSE(client.Output.empty());
}

TEST_F(Link, BattleSendsTheWholeQueueInOneTick) {
  server.SendGreeting(0x01, Bytes({1, 0, 0}));
  ASSERT_TRUE(Run([&] { return !client.Greeting; }));
  TQo_Fight fight;
  QoFight = &fight;
  for (int i = 0; i < 30; ++i) client.Send(Bytes({0x50, i}));
  client.FlushSendQueue();
  QoFight = nullptr;
  EXPECT_TRUE(client.NormalQueue.empty());
  EXPECT_TRUE(client.Output.empty());
  ASSERT_TRUE(Run([&] { return server.Received.size() == 30; }));
  for (int i = 0; i < 30; ++i) EXPECT_EQ(server.Received[i].payload, Bytes({i}));
}

TEST_F(Link, ServerReadsFramesOfThePreviousPlaceAndCountsBadBlocks) {
  server.SendGreeting(0x01, Bytes({1, 0, 0}));
  ASSERT_TRUE(Run([&] { return !client.Greeting; }));
  // Framed at place 0,0 before the session value reaches the client.
  std::string early = Bytes({0x42, 1});
  client.EncodeHeader(early);
  Tqm_Commute::EncryptFrame(early);
  server.SendSessionValue({1, 2});
  client.Output = early + qm_frame::MakeBlock("no frame here");
  ASSERT_TRUE(Run([&] { return server.Received.size() + server.BadBlocks == 2; }));
  ASSERT_EQ(server.Received.size(), 1u);
  EXPECT_EQ(server.Received[0].code, 0x42);
  EXPECT_EQ(server.BadBlocks, 1);
  ASSERT_TRUE(Run([&] { return client.SessionRow == 1; }));
  client.Send(Bytes({0x43}));
  ASSERT_TRUE(Run([&] { return server.Received.size() == 2; }));
  EXPECT_EQ(server.Received[1].code, 0x43);
}

TEST(LinkPartial, PartialSendKeepsTheRestInFront) {
  loopback::LoopbackServer server;
  Tqm_Commute client;
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(test_support::PumpUntil([&] { return client.Connected; }, [&] { client.Poll(); }, {}, 5000, 500000));
  // The server never reads: the system takes only part of a large Output.
  std::string big(24 << 20, 'b');
  client.Output = big;
  client.SendPending();
  ASSERT_LT(client.Output.size(), big.size());
  ASSERT_GT(client.Output.size(), 0u);
  std::string tail = client.Output;
  client.Send(Bytes({0x40, 1}));
  std::string frame = Bytes({0x40, 1});
  client.EncodeHeader(frame);
  Tqm_Commute::EncryptFrame(frame);
  client.FlushSendQueue();
  // The system may take some more bytes, but what is left is always the end
  // of the old rest followed by the new frame, in that order.
  std::string expected = tail + frame;
  ASSERT_FALSE(client.Output.empty());
  ASSERT_LE(client.Output.size(), expected.size());
  EXPECT_TRUE(client.Output == expected.substr(expected.size() - client.Output.size()));
}


// The demo shop answers each trade and then lists again the prices it pays
// for what the role carries, as the shop window waits for that list before
// it may close. (The whole road, client to server and back, is the shop's
// program test.)
TEST_F(Link, TheShopFollowsEachTradeWithItsPriceList) {
  auto word = [](uint16_t v) { return Bytes({v & 0xFF, v >> 8}); };
  auto u32 = [](uint32_t v) { return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); };
  const std::string saber = word(11001) + word(0) + Bytes({100}) + u32(150);
  const std::string helmet = word(13001) + word(0) + Bytes({95}) + u32(100);
  struct Case {
    const char* what;
    std::string request;
    int answerCode;
    std::string answer;
    std::string prices;
  };
  const Case cases[] = {
      {"a purchase", Bytes({0x0A}) + word(13001) + word(0) + u32(200), 0x0A,
       Bytes({0}) + word(13001) + word(0) + u32(12145), saber + helmet},
      {"a sale", Bytes({0x32}) + word(11001) + word(0) + Bytes({100}) + u32(150), 0x34,
       Bytes({0}) + word(11001) + word(0) + Bytes({100}) + u32(12295), helmet},
      {"a refused purchase", Bytes({0x0A}) + word(22001) + word(0) + u32(1), 0x0A,
       Bytes({2}) + word(22001) + word(0) + u32(12295), helmet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.AnswerShop(loopback::Message{static_cast<uint8_t>(c.request[0]), c.request.substr(1)});
    ASSERT_TRUE(Run([&] { return client.RecvTypes.size() == 2; }));
    EXPECT_EQ(ClientGot(), (Messages{{c.answerCode, c.answer}, {0x1B, c.prices}}));
  }
  EXPECT_EQ(server.ShopPurchases, 2);
  EXPECT_EQ(server.ShopSales, 1);
}

}  // namespace
