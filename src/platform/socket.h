// Non-blocking TCP sockets whose events are delivered on the main thread.
//
// A TcpSocket connects to a numeric IPv4 address and port (nothing is
// resolved). Nothing happens behind the caller's back: Poll, called once per
// loop iteration, looks at the socket without waiting and delivers the
// connect, read, disconnect and error events through the handlers. SendBuf
// reports the bytes the system accepted, or -1 when the socket would block.
//
// A TcpListener accepts connections on a local address (tests and the
// loopback server listen on 127.0.0.1); accepted sockets are TcpSockets that
// are connected from the start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// What the error event is about.
enum class SocketErrorKind { General, Send, Receive, Connect, Disconnect, Accept };

// Raised by Poll when an error handler leaves the error code non-zero (or
// when no error handler is installed).
class SocketError : public std::runtime_error {
 public:
  SocketError(SocketErrorKind kind, int code);
  SocketErrorKind Kind() const { return kind_; }
  int Code() const { return code_; }

 private:
  SocketErrorKind kind_;
  int code_;
};

class TcpSocket {
 public:
  using Handler = std::function<void(TcpSocket&)>;
  // The handler may set errorCode to 0 so that nothing is raised.
  using ErrorHandler = std::function<void(TcpSocket&, SocketErrorKind kind, int& errorCode)>;

  TcpSocket();
  // Closes the socket without events.
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // The address and port the next Open connects to.
  void SetAddress(std::string address) { address_ = std::move(address); }
  void SetPort(int port) { port_ = port; }
  const std::string& Address() const { return address_; }
  int Port() const { return port_; }

  // Starts connecting (asynchronous: a later Poll delivers the connect or the
  // error event). An address that is not a numeric IPv4 address, or a port
  // outside 1..65535, gives an error event of kind Connect at the next Poll.
  // An open socket is closed first.
  void Open();
  // Closes the socket. A connected socket delivers its disconnect event
  // before Close returns; a socket that was still connecting closes quietly.
  void Close();

  // Looks at the socket once without waiting and delivers what happened:
  // connect or connect error; read (once, for all bytes that arrived since the
  // last Poll), then disconnect when the peer closed; send and receive errors.
  void Poll();

  bool Active() const { return state_ != State::Closed || pendingOpenError_ != 0; }
  bool Connected() const { return state_ == State::Connected; }

  // Offers bytes to the system: the number accepted (0..size), -1 when the
  // socket would block, 0 when it is not connected. A failed send is
  // reported at the next Poll (error, then disconnect).
  int SendBuf(const void* data, size_t size);
  int SendText(std::string_view text) { return SendBuf(text.data(), text.size()); }

  // Every byte that has arrived and was not taken yet (Poll collects them).
  std::string ReceiveText();
  size_t ReceiveLength() const { return received_.size(); }

  // The peer's numeric address and port while connected, else empty / 0.
  std::string RemoteAddress() const;
  int RemotePort() const;
  // The local port while open, else 0.
  int LocalPort() const;

  Handler OnConnect;
  Handler OnDisconnect;
  Handler OnRead;
  ErrorHandler OnError;

 private:
  friend class TcpListener;
  enum class State { Closed, Connecting, Connected };

  void Adopt(int fd);
  void CloseQuietly();
  // Closes, delivers the error event and then the disconnect event; raises
  // when the error handler left a non-zero code.
  void FailConnected(SocketErrorKind kind, int code);
  void RaiseError(SocketErrorKind kind, int code);
  // Reads what is there into received_; false when the peer closed or the
  // read failed (errorCode then holds errno, 0 for an orderly close).
  bool Drain(size_t& got, int& errorCode);

  std::string address_;
  int port_ = 0;
  int fd_ = -1;
  State state_ = State::Closed;
  int pendingOpenError_ = 0;
  int pendingSendError_ = 0;
  std::string received_;
};

class TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Listens on a numeric IPv4 address; port 0 picks a free port. Raises
  // SocketError (kind Accept) when the address is bad or the port is taken.
  void Listen(const std::string& address, int port, int backlog = 8);
  // The port listened on (after Listen), else 0.
  int Port() const { return port_; }
  bool Listening() const { return fd_ >= 0; }
  // An accepted connection, or nullptr when none is waiting.
  std::unique_ptr<TcpSocket> Accept();
  void Close();

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace platform
