// Non-blocking TCP sockets over 127.0.0.1: events come only from Poll.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/socket.h"
#include "support/pump.h"

namespace {

using platform::SocketErrorKind;
using platform::TcpListener;
using platform::TcpSocket;

// Polls until the condition holds (bounded: a few seconds at most).
bool PollUntil(const std::function<bool()>& done, const std::function<void()>& poll) {
  return test_support::PumpUntil(done, poll, {}, 5000, 1000000);
}

// Gives each test a connected pair: client reports through callbacks, while server has none and is
// read directly.
struct Pair : testing::Test {
  void SetUp() override {
    // Port 0 lets the system pick a free port, which Port() then tells.
    listener.Listen("127.0.0.1", 0);
    ASSERT_GT(listener.Port(), 0);
    client.OnConnect = [this](TcpSocket&) { ++connects; };
    client.OnDisconnect = [this](TcpSocket&) { ++disconnects; };
    client.OnRead = [this](TcpSocket& s) { got += s.ReceiveText(); };
    client.OnError = [this](TcpSocket&, SocketErrorKind kind, int& code) {
      errors.push_back(kind);
      // Setting the code to 0 marks the error as handled; otherwise Poll would throw it.
      code = 0;
    };
    client.SetAddress("127.0.0.1");
    client.SetPort(listener.Port());
    client.Open();
    // Both ends must be ready: connects rises when client.Poll delivers the event, and Accept
    // gives null until the connection has arrived.
    ASSERT_TRUE(PollUntil([&] { return connects == 1 && server != nullptr; }, [&] {
      client.Poll();
      // Once there is a server, Accept is not called again, as its null result would replace and
      // destroy the connection.
      if (!server) server = listener.Accept();
    }));
  }
  TcpListener listener;
  TcpSocket client;
  std::unique_ptr<TcpSocket> server;
  int connects = 0, disconnects = 0;
  std::string got;
  std::vector<SocketErrorKind> errors;
};

TEST_F(Pair, ConnectSendReceiveAndPeerClose) {
  EXPECT_TRUE(client.Connected());
  EXPECT_EQ(client.RemoteAddress(), "127.0.0.1");
  EXPECT_EQ(client.RemotePort(), listener.Port());
  EXPECT_TRUE(server->Connected());

  EXPECT_EQ(client.SendText("ping"), 4);
  std::string atServer;
  ASSERT_TRUE(PollUntil([&] { return atServer == "ping"; }, [&] {
    server->Poll();
    // TCP may deliver the text in pieces, so they are gathered until the whole is there.
    atServer += server->ReceiveText();
  }));

  EXPECT_EQ(server->SendText("pong"), 4);
  // Closed straight after sending: the text on its way must still reach the client before it
  // learns of the close.
  server->Close();
  // The read event comes first, then the disconnect.
  ASSERT_TRUE(PollUntil([&] { return disconnects == 1; }, [&] { client.Poll(); }));
  EXPECT_EQ(got, "pong");
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(client.RemoteAddress(), "");
  // A closed socket sends 0 bytes, whereas a full one answers -1.
  EXPECT_EQ(client.SendText("late"), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Pair, CloseDeliversTheDisconnectEventOnce) {
  client.Close();
  // No Poll has run since Close, so Close itself delivered the event.
  EXPECT_EQ(disconnects, 1);
  client.Close();
  client.Poll();
  EXPECT_EQ(disconnects, 1);
}

TEST_F(Pair, SendReportsWouldBlockWhenTheSystemIsFull) {
  // The server reads nothing, so 64 KiB chunks pile up in the system's buffers until one is turned
  // away. The loop's bound keeps it from running forever if that does not happen.
  std::string chunk(1 << 16, 'x');
  int r = 0;
  size_t total = 0;
  for (int i = 0; i < 10000; ++i) {
    r = client.SendText(chunk);
    if (r == -1) break;
    ASSERT_GT(r, 0);
    total += static_cast<size_t>(r);
  }
  EXPECT_EQ(r, -1);
  EXPECT_GT(total, 0u);
}

TEST(Socket, RefusedConnectionIsAnErrorEvent) {
  int port;
  {
    TcpListener probe;
    probe.Listen("127.0.0.1", 0);
    port = probe.Port();
  }
  TcpSocket s;
  std::vector<SocketErrorKind> errors;
  int connects = 0, disconnects = 0;
  s.OnConnect = [&](TcpSocket&) { ++connects; };
  s.OnDisconnect = [&](TcpSocket&) { ++disconnects; };
  s.OnError = [&](TcpSocket&, SocketErrorKind kind, int& code) {
    errors.push_back(kind);
    code = 0;
  };
  s.SetAddress("127.0.0.1");
  s.SetPort(port);
  s.Open();
  ASSERT_TRUE(PollUntil([&] { return !errors.empty(); }, [&] { s.Poll(); }));
  EXPECT_EQ(errors, (std::vector<SocketErrorKind>{SocketErrorKind::Connect}));
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(disconnects, 0);
  EXPECT_FALSE(s.Active());
}

TEST(Socket, ErrorLeftUnhandledIsRaised) {
  // Names are not looked up: a host name fails just as a five-part address does.
  for (const char* address : {"game.example", "127.0.0.1.5", ""}) {
    TcpSocket s;
    s.SetAddress(address);
    s.SetPort(7000);
    s.Open();
    // Open holds the error back, and the next Poll raises it because no OnError is set.
    EXPECT_THROW(s.Poll(), platform::SocketError) << address;
    EXPECT_NO_THROW(s.Poll());  // reported once
  }
  TcpSocket s;
  s.SetAddress("127.0.0.1");
  s.SetPort(0);
  // A value the handler must overwrite, which shows that it ran.
  int code = -1;
  s.OnError = [&](TcpSocket&, SocketErrorKind, int& c) {
    code = c;
    c = 0;
  };
  s.Open();
  EXPECT_NO_THROW(s.Poll());
  EXPECT_NE(code, -1);
}

TEST(Socket, ListenerWithoutClientsAcceptsNothing) {
  TcpListener l;
  l.Listen("127.0.0.1", 0);
  EXPECT_EQ(l.Accept(), nullptr);
  EXPECT_THROW(l.Listen("not an address", 0), platform::SocketError);
  // The failed call also ended the listening that had worked before.
  EXPECT_FALSE(l.Listening());
}

}  // namespace
