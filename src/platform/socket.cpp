/*
 * Runs non-blocking IPv4 TCP connections and listeners on system calls, with events raised only
 * while the owner calls in. Open starts a connection; Poll completes it, reads arriving bytes into
 * received_ and runs the handlers, and ReceiveText hands those bytes out. Failures met in Open and
 * SendBuf are held in pendingOpenError_ and pendingSendError_ until a later Poll reports them.
 * Accept wraps each new descriptor through Adopt, which goes straight to the connected state. The
 * descriptor is closed before an error or disconnect handler runs.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

const char* KindName(SocketErrorKind kind) {
  switch (kind) {
    case SocketErrorKind::General: return "general";
    case SocketErrorKind::Send: return "send";
    case SocketErrorKind::Receive: return "receive";
    case SocketErrorKind::Connect: return "connect";
    case SocketErrorKind::Disconnect: return "disconnect";
    case SocketErrorKind::Accept: return "accept";
  }
  return "general";
}

// Kind Connect with code 111 gives, on Linux, "Socket error: Connection refused (111), on API
// 'connect'".
std::string ErrorText(SocketErrorKind kind, int code) {
  return std::string("Socket error: ") + std::strerror(code) + " (" + std::to_string(code) +
         "), on API '" + KindName(kind) + "'";
}

// Port 0 passes here because Listen uses it to ask for a free port; Open rejects it on its own.
// inet_pton takes dotted IPv4 text only, so "localhost" gives false.
bool MakeAddress(const std::string& address, int port, sockaddr_in& out) {
  if (port < 0 || port > 65535) return false;
  std::memset(&out, 0, sizeof out);
  out.sin_family = AF_INET;
  out.sin_port = htons(static_cast<uint16_t>(port));
  return inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

void SetNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  // Turns off Nagle's delay, so small writes go out at once instead of waiting for earlier data to
  // be acknowledged.
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Bytes read per Poll at most, so that a flooding peer cannot hold the loop.
constexpr size_t kMaxReadPerPoll = 1 << 20;

}  // namespace

SocketError::SocketError(SocketErrorKind kind, int code)
    : std::runtime_error(ErrorText(kind, code)), kind_(kind), code_(code) {}

TcpSocket::TcpSocket() = default;

TcpSocket::~TcpSocket() { CloseQuietly(); }

// Leaves received_ alone, so bytes read before the close can still be taken with ReceiveText; the
// next Open discards them.
void TcpSocket::CloseQuietly() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Closed;
  pendingOpenError_ = 0;
  pendingSendError_ = 0;
}

// On Linux an accepted descriptor does not inherit O_NONBLOCK from its listener, so it is set
// here. Poll raises no OnConnect for an adopted socket.
void TcpSocket::Adopt(int fd) {
  CloseQuietly();
  fd_ = fd;
  SetNonBlocking(fd_);
  state_ = State::Connected;
}

void TcpSocket::Open() {
  if (state_ != State::Closed) Close();
  received_.clear();
  pendingOpenError_ = 0;
  sockaddr_in addr;
  if (port_ < 1 || !MakeAddress(address_, port_, addr)) {
    pendingOpenError_ = EINVAL;
    return;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    pendingOpenError_ = errno ? errno : EMFILE;
    return;
  }
  SetNonBlocking(fd);
  int r;
  do {
    r = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  } while (r < 0 && errno == EINTR);
  if (r < 0 && errno != EINPROGRESS) {
    // Saved before close, which may overwrite errno. EINPROGRESS is not a failure: it is the usual
    // answer of a non-blocking connect.
    pendingOpenError_ = errno;
    ::close(fd);
    return;
  }
  fd_ = fd;
  // Even an immediate success is reported by the next Poll.
  state_ = State::Connecting;
}

void TcpSocket::Close() {
  // Read before CloseQuietly resets the state; otherwise the disconnect event would never be
  // delivered.
  bool wasConnected = state_ == State::Connected;
  CloseQuietly();
  if (wasConnected && OnDisconnect) OnDisconnect(*this);
}

void TcpSocket::RaiseError(SocketErrorKind kind, int code) {
  int errorCode = code;
  if (OnError) OnError(*this, kind, errorCode);
  if (errorCode != 0) throw SocketError(kind, errorCode);
}

// The disconnect event comes before the throw, so its handler runs even when the error is raised
// to the caller of Poll.
void TcpSocket::FailConnected(SocketErrorKind kind, int code) {
  CloseQuietly();
  int errorCode = code;
  if (OnError) OnError(*this, kind, errorCode);
  if (OnDisconnect) OnDisconnect(*this);
  if (errorCode != 0) throw SocketError(kind, errorCode);
}

bool TcpSocket::Drain(size_t& got, int& errorCode) {
  got = 0;
  errorCode = 0;
  char buf[16384];
  // The limit is tested before each read: 64 full buffers of 16384 bytes reach it, and short reads
  // can pass it by less than one buffer. Stopping here returns true, and the remaining bytes wait
  // in the system for the next Poll.
  while (got < kMaxReadPerPoll) {
    ssize_t r = ::recv(fd_, buf, sizeof buf, 0);
    if (r > 0) {
      received_.append(buf, static_cast<size_t>(r));
      got += static_cast<size_t>(r);
      continue;
    }
    if (r == 0) return false;  // orderly close by the peer
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
    errorCode = errno;
    return false;
  }
  return true;
}

void TcpSocket::Poll() {
  if (pendingOpenError_ != 0) {
    int code = pendingOpenError_;
    // Cleared before the report, because RaiseError may throw, which would repeat the error at
    // every Poll, and because the handler may call Open and record a new one.
    pendingOpenError_ = 0;
    RaiseError(SocketErrorKind::Connect, code);
    return;
  }
  if (fd_ < 0) return;

  if (state_ == State::Connecting) {
    pollfd p{fd_, POLLOUT, 0};
    // A failed connect also sets revents (POLLERR or POLLHUP), so readiness alone does not mean
    // success; SO_ERROR below tells the two apart.
    if (::poll(&p, 1, 0) <= 0 || p.revents == 0) return;
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) < 0) err = errno;
    if (err != 0) {
      CloseQuietly();
      RaiseError(SocketErrorKind::Connect, err);
      return;
    }
    state_ = State::Connected;
    if (OnConnect) OnConnect(*this);
    if (state_ != State::Connected) return;
  }

  if (state_ != State::Connected) return;
  if (pendingSendError_ != 0) {
    int code = pendingSendError_;
    pendingSendError_ = 0;
    FailConnected(SocketErrorKind::Send, code);
    return;
  }
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0 || p.revents == 0) return;
  size_t got = 0;
  int errorCode = 0;
  bool open = Drain(got, errorCode);
  if (got > 0 && OnRead) {
    // Descriptor numbers are reused: a handler that closes and reopens may get the same number
    // back, but the state is then Connecting, so both are compared.
    int fdBefore = fd_;
    OnRead(*this);
    // The read handler may have closed the socket.
    if (fd_ != fdBefore || state_ != State::Connected) return;
  }
  if (open) return;
  // Bytes read before the end were already offered to OnRead. A reset by the peer goes through
  // error and then disconnect; an orderly close gives the disconnect alone.
  if (errorCode != 0) {
    FailConnected(SocketErrorKind::Receive, errorCode);
  } else {
    Close();
  }
}

int TcpSocket::SendBuf(const void* data, size_t size) {
  if (state_ != State::Connected || pendingSendError_ != 0) return 0;
  if (size == 0) return 0;
  // Keeps the count within the int result. The system may take less than was offered, and the
  // caller must offer the rest again.
  if (size > 0x7FFFFFFF) size = 0x7FFFFFFF;
  for (;;) {
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // ends the process by default.
    ssize_t r = ::send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (r >= 0) return static_cast<int>(r);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return -1;
    // No handler runs inside a send. Further sends return 0 until Poll reports this code and
    // closes the socket.
    pendingSendError_ = errno;
    return 0;
  }
}

std::string TcpSocket::ReceiveText() {
  std::string out;
  // Empties received_ in the same step, so no byte is handed out twice; this part also works after
  // the socket has closed.
  out.swap(received_);
  if (state_ == State::Connected && fd_ >= 0) {
    // Take what arrived since the last Poll as well; a close or failure found
    // here is reported by the next Poll.
    char buf[16384];
    while (out.size() < kMaxReadPerPoll) {
      ssize_t r = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
      if (r > 0) {
        out.append(buf, static_cast<size_t>(r));
        continue;
      }
      if (r < 0 && errno == EINTR) continue;
      if (r == 0) {
        // Leave the close for Poll: it sees the end of stream again.
        break;
      }
      break;
    }
  }
  return out;
}

std::string TcpSocket::RemoteAddress() const {
  if (state_ != State::Connected || fd_ < 0) return {};
  sockaddr_in addr;
  socklen_t len = sizeof addr;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) < 0) return {};
  char text[INET_ADDRSTRLEN] = {};
  if (!inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text)) return {};
  return text;
}

int TcpSocket::RemotePort() const {
  if (state_ != State::Connected || fd_ < 0) return 0;
  sockaddr_in addr;
  socklen_t len = sizeof addr;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) < 0) return 0;
  return ntohs(addr.sin_port);
}

// Needs only an open descriptor, so it can answer while still connecting, unlike the remote
// queries.
int TcpSocket::LocalPort() const {
  if (fd_ < 0) return 0;
  sockaddr_in addr;
  socklen_t len = sizeof addr;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) < 0) return 0;
  return ntohs(addr.sin_port);
}

TcpListener::~TcpListener() { Close(); }

void TcpListener::Listen(const std::string& address, int port, int backlog) {
  Close();
  sockaddr_in addr;
  if (!MakeAddress(address, port, addr)) throw SocketError(SocketErrorKind::Accept, EINVAL);
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw SocketError(SocketErrorKind::Accept, errno);
  // Lets the port be bound again while old connections on it linger in TIME_WAIT.
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) < 0 || ::listen(fd, backlog) < 0) {
    int code = errno;
    ::close(fd);
    throw SocketError(SocketErrorKind::Accept, code);
  }
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  sockaddr_in bound;
  socklen_t len = sizeof bound;
  // Asks for the real port, since the system chooses one when port is 0. The members are set only
  // from here on, so a throw above leaves the listener closed.
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
  fd_ = fd;
  port_ = ntohs(bound.sin_port);
}

std::unique_ptr<TcpSocket> TcpListener::Accept() {
  if (fd_ < 0) return nullptr;
  for (;;) {
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      auto s = std::make_unique<TcpSocket>();
      s->Adopt(fd);
      return s;
    }
    // ECONNABORTED means that a queued peer gave up, so the next one is tried. Other errors,
    // including an empty queue, give nullptr.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    return nullptr;
  }
}

void TcpListener::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  port_ = 0;
}

}  // namespace platform
