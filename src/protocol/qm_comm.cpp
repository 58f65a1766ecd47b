#include "protocol/qm_comm.h"

#include <utility>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "base/qm_wipe.h"
#include "protocol/qm_frame.h"
#include "protocol/request_hooks.h"

Tqm_Commute* Commute = nullptr;

namespace {

const char* const kNetDataError = "网路资料接收错误！！";
const char* const kGreetingError = "message receive error !";

uint8_t Byte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

bool StartsShort(std::string_view s) {
  return s.size() >= 2 && Byte(s, 0) == qm_frame::kShortMark0 && Byte(s, 1) == qm_frame::kShortMark1;
}
bool StartsLong(std::string_view s) {
  return s.size() >= 2 && Byte(s, 0) == qm_frame::kLongMark0 && Byte(s, 1) == qm_frame::kLongMark1;
}

}  // namespace

Tqm_Commute::Tqm_Commute() {
  GameSocket.OnConnect = [this](platform::TcpSocket&) { Connected = true; };
  GameSocket.OnDisconnect = [this](platform::TcpSocket&) { Connected = false; };
  GameSocket.OnError = [](platform::TcpSocket&, platform::SocketErrorKind, int& code) { code = 0; };
  GameSocket.OnRead = [this](platform::TcpSocket& socket) { ClientSocketRead(socket); };
}

Tqm_Commute::~Tqm_Commute() {
  ClearQueues();
  if (outputHoldsSecret_) WipeText(Output);
}

// ---- the link ---------------------------------------------------------------

void Tqm_Commute::Connect(const std::string& address, int32_t port) {
  GameSocket.SetAddress(address);
  GameSocket.SetPort(port);
  GameSocket.Open();
}

void Tqm_Commute::Disconnect() {
  if (Connected) {
    // Requests queued just before leaving (the logout among them) go out too.
    auto frameAll = [this](std::deque<std::string>& queue) {
      while (!queue.empty()) {
        std::string m = TakeFront(queue);
        const bool secret = CarriesSecret(m);
        try {
          std::string frame = Frame(std::move(m));
          AppendOutput(frame, secret);
        } catch (const std::exception&) {
          // A message too long for any frame is dropped; the rest still leave.
        }
      }
    };
    frameAll(PriorityQueue);
    frameAll(NormalQueue);
    FlushOutput();
  }
  GameSocket.Close();
}

// ---- moving to another game server ------------------------------------------

bool Tqm_Commute::IsDottedIPv4(std::string_view text) {
  if (text.empty() || text.size() > 15) return false;
  int parts = 0;
  size_t i = 0;
  while (true) {
    size_t digits = 0;
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + (text[i] - '0');
      ++digits;
      ++i;
      if (digits > 3) return false;
    }
    // A leading zero could be read as octal by some resolvers: refused.
    if (digits == 0 || value > 255 || (digits > 1 && text[i - digits] == '0')) return false;
    ++parts;
    if (i == text.size()) return parts == 4;
    if (text[i] != '.' || parts == 4) return false;
    ++i;
  }
}

bool Tqm_Commute::RequestMove(std::string_view address, int32_t port) {
  if (!IsDottedIPv4(address) || port < 1 || port > 65535) return false;
  MoveAddress = std::string(address);
  MovePort = port;
  SwitchPending = 0;
  MoveRequested = true;
  // A connected socket reports its disconnect before Close returns.
  if (Connected) Disconnect();
  else GameSocket.Close();
  Connected = false;
  SwitchPending = 1;
  return true;
}

void Tqm_Commute::ResetSession() {
  ClearQueues();
  if (outputHoldsSecret_) WipeText(Output);
  Output.clear();
  outputHoldsSecret_ = false;
  RawInput.clear();
  FrameInput.clear();
  RecvTypes.clear();
  RecvPayloads.clear();
  Greeting = true;
  ReceiveErrorRun = 0;
  ReceiveFailed = false;
  BlockHeld = false;
  LastMessageTime = qm_NowTime;
  SessionRow = 0;
  SessionColumn = 0;
  SendDebt = 0;
  // A new connection starts under the alternate server's limits again until
  // the server lifts them.
  Jailed = 0;
}

void Tqm_Commute::Poll() { GameSocket.Poll(); }

std::string Tqm_Commute::GetRemoteAddress() const {
  if (!Connected) return {};
  return GameSocket.RemoteAddress();
}

void Tqm_Commute::SetOnConnect(SocketHandler handler) { GameSocket.OnConnect = std::move(handler); }
void Tqm_Commute::SetOnDisconnect(SocketHandler handler) { GameSocket.OnDisconnect = std::move(handler); }
void Tqm_Commute::SetOnError(SocketErrorHandler handler) { GameSocket.OnError = std::move(handler); }

// ---- sending ------------------------------------------------------------------

int32_t Tqm_Commute::Send(const std::string& message) {
  if (message.empty()) RaiseRangeError();
  uint8_t code = Byte(message, 0);
  if (code >= 2 && code <= 4)
    PriorityQueue.push_back(message);
  else
    NormalQueue.push_back(message);
  return static_cast<int32_t>(message.size());
}

bool Tqm_Commute::CarriesSecret(std::string_view message) {
  if (message.empty()) return false;
  switch (Byte(message, 0)) {
    case 0x01: case 0x14: case 0x33: case 0x58: case 0x67:
      return true;
    case 0x99:
      // The strong box's apply, take-out and stop carry its code.
      if (message.size() < 2) return false;
      return Byte(message, 1) == 0x24 || Byte(message, 1) == 0x26 || Byte(message, 1) == 0x2C;
    default:
      return false;
  }
}

std::string Tqm_Commute::Frame(std::string message) const {
  if (CarriesSecret(message)) {
    // Header and length go in front without the buffer moving (a move
    // would leave the old buffer behind unwiped).
    std::string framed;
    framed.reserve(message.size() + 32);
    framed.append(message);
    WipeText(message);
    EncodeHeader(framed);
    EncryptFrame(framed);
    return framed;
  }
  EncodeHeader(message);
  EncryptFrame(message);
  return message;
}

std::string Tqm_Commute::TakeFront(std::deque<std::string>& queue) {
  std::string m = std::move(queue.front());
  // A short text moves by copy: what stays behind is overwritten.
  if (CarriesSecret(m)) WipeText(queue.front());
  queue.pop_front();
  return m;
}

void Tqm_Commute::ClearQueues() {
  for (std::deque<std::string>* queue : {&PriorityQueue, &NormalQueue}) {
    for (std::string& m : *queue)
      if (CarriesSecret(m)) WipeText(m);
    queue->clear();
  }
}

void Tqm_Commute::AppendOutput(std::string& frame, bool secret) {
  if (!secret && !outputHoldsSecret_) {
    Output += frame;
    return;
  }
  const size_t needed = Output.size() + frame.size();
  if (Output.capacity() < needed) {
    std::string grown;
    grown.reserve(needed * 2);
    grown.append(Output);
    WipeText(Output);
    Output = std::move(grown);
  }
  Output.append(frame);
  if (secret) {
    WipeText(frame);
    outputHoldsSecret_ = true;
  }
}

void Tqm_Commute::WipeSentOutput() {
  if (outputHoldsSecret_ && Output.empty()) {
    WipeText(Output);
    outputHoldsSecret_ = false;
  }
}

bool Tqm_Commute::OfferOutput() {
  size_t n = Output.size();
  if (n == 0 || !Connected) return true;
  int r = GameSocket.SendBuf(Output.data(), n);
  if (r == -1) return false;
  if (r < 0) return true;
  if (static_cast<size_t>(r) < n)
    Output.erase(0, static_cast<size_t>(r));
  else
    Output.clear();
  WipeSentOutput();
  return true;
}

int64_t Tqm_Commute::SendCost(const std::string& m) const {
  uint8_t code = Byte(m, 0);
  switch (code) {
    case 0x07: case 0x1A: case 0x24: case 0x2E: case 0x2F: case 0x72:
      return 0;
    case 0x15:
      if (m.size() >= 2 && Byte(m, 1) == 0x37) return 0;
      break;
    default:
      break;
  }
  return code > 200 ? ShortCost : NormalCost;
}

bool Tqm_Commute::WholeQueueMode() {
  if (requesthooks::FightRunning()) return true;
  return requesthooks::OwnCharacter().AboardShip != 0;
}

void Tqm_Commute::FlushSendQueue() {
  if (!PriorityQueue.empty()) {
    std::string m = TakeFront(PriorityQueue);
    const bool secret = CarriesSecret(m);
    std::string frame = Frame(std::move(m));
    AppendOutput(frame, secret);
    if (!OfferOutput()) return;
  }
  if (NormalQueue.empty()) return;

  if (WholeQueueMode()) {
    while (!NormalQueue.empty()) {
      std::string m = TakeFront(NormalQueue);
      const bool secret = CarriesSecret(m);
      std::string frame = Frame(std::move(m));
      AppendOutput(frame, secret);
    }
    OfferOutput();
    return;
  }

  int64_t cost = SendCost(NormalQueue.front());
  uint32_t now = qm_NowTime;
  // The clock difference is taken modulo 2^32, so a wrapped clock or a long
  // quiet time never blocks the queue.
  uint32_t elapsed = now - LastSendTime;
  if (static_cast<int64_t>(elapsed) + 1000 < static_cast<int64_t>(SendDebt) + cost) return;
  SendDebt = SendDebt >= elapsed ? SendDebt - elapsed : 0;
  LastSendTime = now;
  SendDebt = static_cast<uint32_t>(static_cast<int64_t>(SendDebt) + cost);
  std::string m = TakeFront(NormalQueue);
  const bool secret = CarriesSecret(m);
  std::string frame = Frame(std::move(m));
  AppendOutput(frame, secret);
  OfferOutput();
}

void Tqm_Commute::SendPending() {
  if (Output.empty()) return;
  int r = GameSocket.SendBuf(Output.data(), Output.size());
  if (r >= 1 && static_cast<size_t>(r) < Output.size())
    Output.erase(0, static_cast<size_t>(r));
  else if (r >= 1)
    Output.clear();
  WipeSentOutput();
}

void Tqm_Commute::FlushOutput() {
  while (!Output.empty() && Connected) {
    int r = GameSocket.SendBuf(Output.data(), Output.size());
    if (r <= 0) break;
    Output.erase(0, static_cast<size_t>(r));
  }
  Output.clear();
  WipeSentOutput();
}

// ---- the frame layer ------------------------------------------------------------

void Tqm_Commute::EncodeHeader(std::string& message) const {
  qm_frame::EncodeHeader(message, SessionRow, SessionColumn);
}

void Tqm_Commute::EncryptFrame(std::string& frame) { qm_frame::EncryptFrame(frame); }

void Tqm_Commute::DecryptFrame(std::string& block) { qm_frame::Unscramble(block); }

std::string Tqm_Commute::GetMarker(int kind) const {
  return std::string(qm_frame::GetMarker(kind, SessionRow, SessionColumn));
}

void Tqm_Commute::TakeSeededType(std::string& text, int position) { qm_frame::TakeSeededType(text, position); }

void Tqm_Commute::AddMessage(int32_t code, std::string payload) {
  RecvPayloads.push_back(std::move(payload));
  RecvTypes.push_back(code);
  ReceiveErrorRun = 0;
  LastMessageTime = qm_NowTime;
}

void Tqm_Commute::ReportReceiveError(const char* text) {
  ++ReceiveErrors;
  AddErrorLog(text);
  if (++ReceiveErrorRun >= kReceiveErrorLimit) ReceiveFailed = true;
}

// ---- receiving ------------------------------------------------------------------

void Tqm_Commute::ClientSocketRead(platform::TcpSocket& socket) { ReceiveBytes(socket.ReceiveText()); }

void Tqm_Commute::ReceiveBytes(std::string_view bytes) {
  // A link given up on takes nothing more.
  if (ReceiveFailed) return;
  RawInput.append(bytes);
  const bool took = ProcessBlocks();
  if (ReceiveFailed) {
    RawInput.clear();
    FrameInput.clear();
  }
  // A block begun in this read (or the first bytes of one) waits from now;
  // one that was waiting before and saw no block end keeps its start.
  if (RawInput.empty()) {
    BlockHeld = false;
  } else if (!BlockHeld || took) {
    BlockHeld = true;
    BlockHeldSince = qm_NowTime;
  }
}

bool Tqm_Commute::StartsPlainFrame(std::string_view block) {
  std::string t(block);
  DecryptFrame(t);
  return StartsShort(t) || StartsLong(t);
}

bool Tqm_Commute::ProcessBlocks() {
  size_t pos = 0;
  // Consumed blocks leave RawInput however the loop ends.
  struct Consume {
    std::string& raw;
    size_t& pos;
    ~Consume() { raw.erase(0, pos); }
  } consume{RawInput, pos};

  while (!ReceiveFailed && RawInput.size() - pos >= 2) {
    size_t n = Byte(RawInput, pos) | (Byte(RawInput, pos + 1) << 8);
    if (RawInput.size() - pos < n + 2) break;
    size_t start = pos + 2;
    pos += n + 2;
    try {
      if (Greeting && !(n == 6 && StartsPlainFrame(std::string_view(RawInput).substr(start, n)))) {
        HandleGreeting(RawInput.substr(start, n));
      } else {
        // A 6-byte block that holds a frame while the greeting is awaited is
        // taken as a plain frame; the greeting goes on.
        size_t old = FrameInput.size();
        FrameInput.append(RawInput, start, n);
        qm_frame::Unscramble(FrameInput.data() + old, n);
        // A block that neither begins a frame nor goes on with one begun:
        // the stream is out of step.
        const bool outOfStep = !Greeting && old == 0 && !StartsShort(FrameInput) && !StartsLong(FrameInput);
        // Past the greeting, held bytes of 4 or more were looked through by
        // the last call.
        ProcessFrames(FrameInput, !Greeting && old >= 4 ? old : 0);
        // (A block the frame layer already reported is one error, not two.)
        if (outOfStep) ReportReceiveError(kNetDataError);
      }
    } catch (const ENetReceiveError& e) {
      ReportReceiveError(e.what());
    }
  }
  return pos > 0;
}

void Tqm_Commute::ProcessFrames(std::string& b, size_t scanned) {
  size_t pos = 0;
  bool took = false;
  for (;;) {
    std::string_view rest(b.data() + pos, b.size() - pos);
    bool isShort = rest.size() >= 4 && StartsShort(rest);
    bool isLong = rest.size() >= 4 && StartsLong(rest);
    size_t frameLength = 0;
    if (isShort) frameLength = Byte(rest, 2);
    if (isLong) frameLength = Byte(rest, 2) | (Byte(rest, 3) << 8);
    bool complete = (isShort || isLong) && frameLength <= rest.size();

    if (took && !complete) {
      // One block carries whole frames: what follows the last complete frame
      // is dropped.
      size_t left = rest.size();
      b.clear();
      if (left > qm_frame::kJunkLimit) throw ENetReceiveError(kNetDataError);
      return;
    }
    if (rest.size() < 4) return;

    if (isShort) {
      if (!complete) return;  // the rest of the frame is still to come
      uint8_t code = Byte(rest, 3);
      std::string payload;
      if (frameLength > 4) payload.assign(rest.substr(4, frameLength - 4));
      bool sessionValue = code == qm_frame::kSessionValueCode && payload.size() >= 5 &&
                          Byte(payload, 0) == qm_frame::kSessionValueSub;
      qm_frame::SessionPlace place;
      if (sessionValue) place = qm_frame::SessionFromValue(std::string_view(payload).substr(1, 4));
      AddMessage(code, std::move(payload));
      took = true;
      if (sessionValue) {
        SessionRow = place.row;
        SessionColumn = place.column;
      }
      if (frameLength < 4) {
        // A length below the header: nothing tells where the next frame is.
        b.clear();
        return;
      }
      pos += frameLength;
      if (pos == b.size()) {
        b.clear();
        return;
      }
      continue;
    }

    if (isLong) {
      if (!complete) return;
      if (frameLength < 5) {
        // The length field is below the header's size: a corrupt buffer.
        b.clear();
        throw ENetReceiveError(kNetDataError);
      }
      uint8_t code = Byte(rest, 4);
      AddMessage(code, std::string(rest.substr(5, frameLength - 5)));
      took = true;
      pos += frameLength;
      if (pos == b.size()) {
        b.clear();
        return;
      }
      continue;
    }

    // Neither marker at the head (nothing was taken yet, so pos is 0).
    size_t first = b.find_first_of(std::string_view("\x44\xB3", 2), scanned < b.size() ? scanned : 0);
    if (first != std::string::npos) {
      size_t tail = b.size() - first;
      b.clear();
      if (tail >= qm_frame::kJunkLimit) throw ENetReceiveError(kNetDataError);
      return;
    }
    if (b.size() > qm_frame::kJunkLimit) {
      // Junk past the limit goes; only a last byte that could begin a frame
      // stays, so the buffer never grows with what the server sends.
      const uint8_t last = Byte(b, b.size() - 1);
      const bool mayStart = last == qm_frame::kShortMark0 || last == qm_frame::kLongMark0;
      b.erase(0, mayStart ? b.size() - 1 : b.size());
      throw ENetReceiveError(kNetDataError);
    }
    return;
  }
}

void Tqm_Commute::HandleGreeting(std::string block) {
  if (!FrameInput.empty()) {
    // Held bytes of a greeting cut short: when they and this block make no
    // frame, the held bytes go (a receive error) and the block is taken on
    // its own, so that one bad block never spoils the ones after it.
    std::string joined = FrameInput + block;
    DecryptFrame(joined);
    if (!StartsShort(joined) && !StartsLong(joined)) {
      FrameInput.clear();
      ReportReceiveError(kGreetingError);
    }
  }
  std::string s = FrameInput + block;
  size_t n = s.size();
  if (n < 7) {
    FrameInput = std::move(s);
    return;
  }
  std::string t = s;
  DecryptFrame(t);

  if (StartsShort(t)) {
    size_t length = Byte(t, 2);
    if (n < length) {
      FrameInput = std::move(s);
      return;
    }
    uint8_t code = Byte(t, 3);
    std::string payload;
    if (length > 4) payload = t.substr(4, length - 4);
    AddMessage(code, std::move(payload));
    FrameInput = length < n ? s.substr(length) : std::string();
    bool refusedLogin = code == 1 && Byte(t, 4) == 0;
    if (refusedLogin || code == 5 || code == 0x92) return;  // the greeting goes on
    Greeting = false;
    if (!FrameInput.empty()) {
      DecryptFrame(FrameInput);
      ProcessFrames(FrameInput);
    }
    return;
  }

  if (StartsLong(t)) {
    size_t length = Byte(t, 2) | (Byte(t, 3) << 8);
    TakeSeededType(t, 5);
    if (n < length) {
      FrameInput = std::move(s);
      return;
    }
    if (length < 6) {
      // The length field is below the greeting header's size.
      FrameInput.clear();
      throw ENetReceiveError(kNetDataError);
    }
    uint8_t code = Byte(t, 4);
    AddMessage(code, t.substr(5, length - 6));
    FrameInput = length < n ? s.substr(length) : std::string();
    Greeting = false;
    if (!FrameInput.empty()) {
      DecryptFrame(FrameInput);
      ProcessFrames(FrameInput);
    }
    return;
  }

  throw ENetReceiveError(kGreetingError);
}
