// The loopback server's scheduled carts in the demo town: the timetable of
// three vehicles, cart 103's arrival at its stop with the own character
// boarding, its departure with the own character aboard, the answer to a
// leave request (the passenger leaves, the cart departs) and the own
// character boarding the ferry.
#include <string>
#include <string_view>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string CartsSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

std::string CartsPassenger(uint32_t id, uint8_t seat) { return PackLong(id) + std::string(1, static_cast<char>(seat)); }

}  // namespace

void LoopbackServer::StartDemoCarts() {
  // Vehicle records: id, step, passenger count, passengers.
  std::string list = CartsSub(1);
  list += PackWord(kDemoCart) + std::string{2, 0};
  list += PackWord(kStandingCart) + std::string{3, 1} + CartsPassenger(20001, 3);
  list += PackWord(kDemoFerry) + std::string{1, 0};
  SendShort(0xB9, list);
}

void LoopbackServer::ArriveDemoCart() {
  SendShort(0xB9, CartsSub(2) + PackWord(kDemoCart) + std::string(1, static_cast<char>(kCartStation)));
  SendShort(0xB9, CartsSub(4) + PackWord(kDemoCart) + std::string(1, '\0') + CartsPassenger(static_cast<uint32_t>(OwnRoleId()), kCartSeat));
}

void LoopbackServer::DepartDemoCart() {
  SendShort(0xB9, CartsSub(3) + PackWord(kDemoCart) + std::string(1, static_cast<char>(kCartStation)));
}

void LoopbackServer::BoardDemoFerry() {
  SendShort(0xB9, CartsSub(4) + PackWord(kDemoFerry) + std::string(1, '\0') + CartsPassenger(static_cast<uint32_t>(OwnRoleId()), 1));
}

bool LoopbackServer::AnswerCarts(const Message& m) {
  if (m.code == 0x02 || m.code == 0x04) {
    if (m.payload.find("/carts") == std::string::npos) return false;
    StartDemoCarts();
    return true;
  }
  if (m.code != 0x99 || m.payload.size() < 4) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub != 0x02 && sub != 0x04) return false;
  CartLeaves.push_back(m.payload);
  const uint16_t vehicle = static_cast<uint16_t>(static_cast<uint8_t>(m.payload[1]) | static_cast<uint8_t>(m.payload[2]) << 8);
  SendShort(0xB9, CartsSub(5) + PackWord(vehicle) + PackLong(static_cast<uint32_t>(OwnRoleId())));
  SendShort(0xB9, CartsSub(3) + PackWord(vehicle) + std::string(1, m.payload[3]));
  return true;
}

}  // namespace loopback
