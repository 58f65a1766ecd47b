// The player homes' plots and stalls (code 0x9E): buying a plot is answered
// with the purchase (188/1) and the plot's new record (188/34) owned by
// HomeOwnId; the own plots (0x18) with their list (188/31); the two stall
// buttons (0x0A 1 and 2) with the purchase stall's orders (188/17) and the
// selling stall's goods (188/24); a purchase from the selling stall (0x17)
// with its end (188/28).
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string HomeWord(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string HomeLong(uint32_t v) {
  return HomeWord(static_cast<uint16_t>(v & 0xFFFF)) + HomeWord(static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool LoopbackServer::AnswerHome(const Message& m) {
  if (m.code != 0x9E || m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  switch (sub) {
    case 0x01: {
      if (m.payload.size() < 4) return true;
      const uint16_t map = static_cast<uint16_t>(static_cast<uint8_t>(m.payload[1]) | static_cast<uint8_t>(m.payload[2]) << 8);
      const uint8_t plot = static_cast<uint8_t>(m.payload[3]);
      HomeMoney = HomeMoney >= kHomePlotPrice ? HomeMoney - kHomePlotPrice : 0;
      HomePlots.push_back({map, plot});
      SendShort(0xBC, std::string(1, '\x01') + HomeWord(map) + static_cast<char>(plot) + '\x01' + HomeLong(HomeMoney));
      std::string land = HomeLong(HomeOwnId) + HomeLong(0) + static_cast<char>(plot) + std::string(4, '\0');
      land.resize(30, '\0');
      SendShort(0xBC, std::string(1, '\x22') + HomeWord(map) + land);
      return true;
    }
    case 0x18: {
      std::string p(1, '\x1F');
      for (const auto& [map, plot] : HomePlots) p += HomeWord(map) + static_cast<char>(plot) + '\0';
      SendShort(0xBC, p);
      return true;
    }
    case 0x0A:
      if (m.payload.size() >= 2 && m.payload[1] == 1) SendShort(0xBC, std::string(1, '\x11') + HomePurchaseOrders);
      if (m.payload.size() >= 2 && m.payload[1] == 2) SendShort(0xBC, std::string(1, '\x18') + HomeSalesGoods);
      return true;
    case 0x17:
      ++HomePurchases;
      SendShort(0xBC, std::string(1, '\x1C'));
      return true;
    default:
      return false;
  }
}

}  // namespace loopback
