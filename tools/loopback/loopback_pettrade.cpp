// The second trader of a Q-pet trade: a trade request for a player (0x97
// 0x15) opens the trade with the own character as the pet's owner (code 183,
// sub-code 27). When the own pet is offered (0x97 0x17) the server lists it
// (28), and the second trader lists its items (28), names its price (29) and
// confirms (31, state 1). The own confirmation (0x97 0x16 1) completes the
// trade (30); cancelling (0) ends it (31, state 0) and taking the
// confirmation back (2) is told with state 3.
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void PetTradeLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PetTradeWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

uint32_t PetTradeLongAt(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return v;
}

}  // namespace

bool LoopbackServer::AnswerPetTrade(const Message& m) {
  if (m.code != 0x97 || m.payload.size() < 2) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  const uint32_t ownId = OwnRoleId();
  auto state = [&](uint8_t s, uint32_t who) {
    std::string p{static_cast<char>(31), static_cast<char>(s)};
    PetTradeLong(p, who);
    SendShort(0xB7, p);
  };
  if (sub == 0x15 && m.payload.size() >= 5) {
    PetTradeBuyer = PetTradeLongAt(m.payload, 1);
    std::string p(1, static_cast<char>(27));
    PetTradeLong(p, ownId);
    PetTradeLong(p, PetTradeBuyer);
    p.push_back(static_cast<char>(60));
    PetTradeLong(p, 12000);
    for (uint8_t v : {80, 20, 30, 40, 35, 25, 70, 0, 3}) p.push_back(static_cast<char>(v));
    PetTradeWord(p, kDemoPetKind);
    SendShort(0xB7, p);
    return true;
  }
  if (PetTradeBuyer == 0) return false;
  if (sub == 0x17) {
    // The own offer is listed as it came; the second trader then answers it.
    std::string listed(1, static_cast<char>(28));
    PetTradeLong(listed, ownId);
    listed += m.payload.substr(1);
    SendShort(0xB7, listed);
    if (static_cast<uint8_t>(m.payload[1]) != 1) return true;
    std::string items(1, static_cast<char>(28));
    PetTradeLong(items, PetTradeBuyer);
    items.push_back(1);
    for (int i = 0; i < kPetTradeItemCount; ++i) {
      PetTradeWord(items, kDemoPotion);
      PetTradeWord(items, 0);
      items.push_back(0);
      items.push_back(1);
    }
    SendShort(0xB7, items);
    std::string money(1, static_cast<char>(29));
    PetTradeLong(money, PetTradeBuyer);
    PetTradeLong(money, kPetTradePrice);
    SendShort(0xB7, money);
    state(1, PetTradeBuyer);
    return true;
  }
  if (sub == 0x16) {
    const uint8_t step = static_cast<uint8_t>(m.payload[1]);
    if (step == 1) {
      SendShort(0xB7, std::string(1, static_cast<char>(30)));
      PetTradeBuyer = 0;
    } else if (step == 0) {
      state(0, ownId);
      PetTradeBuyer = 0;
    } else if (step == 2) {
      state(3, ownId);
    }
    return true;
  }
  return false;
}

}  // namespace loopback
