#include "loopback/loopback_server.h"

#include <utility>

namespace loopback {

LoopbackServer::LoopbackServer(int port) { listener_.Listen("127.0.0.1", port); }

LoopbackServer::~LoopbackServer() = default;

void LoopbackServer::DropClient() {
  client_.reset();
  input_.clear();
  output_.clear();
}

void LoopbackServer::Poll() {
  if (client_ && !client_->Connected()) DropClient();
  if (!client_) {
    client_ = listener_.Accept();
    if (!client_) return;
    ++accepted_;
    input_.clear();
    client_->OnRead = [this](platform::TcpSocket&) { ReadClient(); };
    client_->OnError = [](platform::TcpSocket&, platform::SocketErrorKind, int& code) { code = 0; };
  }
  Flush();
  if (client_) client_->Poll();
  if (client_) Flush();
}

void LoopbackServer::Flush() {
  if (!client_ || output_.empty()) return;
  int r = client_->SendBuf(output_.data(), output_.size());
  if (r > 0) output_.erase(0, static_cast<size_t>(r));
}

void LoopbackServer::ReadClient() {
  input_ += client_->ReceiveText();
  size_t pos = 0;
  while (input_.size() - pos >= 2) {
    size_t n = static_cast<uint8_t>(input_[pos]) | (static_cast<uint8_t>(input_[pos + 1]) << 8);
    if (input_.size() - pos < n + 2) break;
    std::string block = input_.substr(pos + 2, n);
    pos += n + 2;
    Decode(std::move(block));
  }
  input_.erase(0, pos);
}

void LoopbackServer::Decode(std::string block) {
  qm_frame::Unscramble(block);
  auto m = qm_frame::ReadClientFrame(block, place_);
  if (!m && !(previousPlace_ == place_)) m = qm_frame::ReadClientFrame(block, previousPlace_);
  if (!m) {
    ++BadBlocks;
    return;
  }
  Received.push_back(Message{m->code, std::move(m->payload), m->longForm});
}

void LoopbackServer::SendShort(uint8_t code, std::string_view payload) {
  SendFrame(qm_frame::ServerShortFrame(code, payload));
}

void LoopbackServer::SendLong(uint8_t code, std::string_view payload) {
  SendFrame(qm_frame::ServerLongFrame(code, payload));
}

void LoopbackServer::SendGreeting(uint8_t code, std::string_view payload) {
  SendFrame(qm_frame::ServerGreetingFrame(code, payload));
}

void LoopbackServer::SendSessionValue(qm_frame::SessionPlace place) {
  SendShort(qm_frame::kSessionValueCode, qm_frame::SessionValuePayload(place));
  previousPlace_ = place_;
  place_ = place;
}

void LoopbackServer::SendFrame(std::string frame) { output_ += qm_frame::MakeBlock(std::move(frame)); }

void LoopbackServer::SendRaw(std::string bytes) { output_ += bytes; }

}  // namespace loopback
