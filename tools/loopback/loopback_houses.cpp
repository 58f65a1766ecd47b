// The own house: its plot in the land list of its village (code 188/16),
// the start of furnishing, the commit of a new layout and the
// house layout message that follows it (code 187); the headquarters' layout,
// arranging and commit alike (code 180).
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

void LoopbackServer::SendOwnHouseLand() {
  const uint32_t owner = static_cast<uint32_t>(OwnRoleId());
  std::string land{static_cast<char>(0x10), static_cast<char>(kHouseVillage & 0xFF),
                   static_cast<char>(kHouseVillage >> 8)};
  for (int i = 0; i < 4; ++i) land.push_back(static_cast<char>((owner >> (8 * i)) & 0xFF));
  land.append(4, '\0');  // no tenant
  // Plot, house style, the two doors open, no signboard, the owner's name.
  for (uint8_t v : {kHousePlot, HouseStyle, uint8_t{1}, uint8_t{1}, uint8_t{0}}) land.push_back(static_cast<char>(v));
  const std::string name = RoleName.substr(0, 29);
  land.push_back(static_cast<char>(name.size()));
  land += name;
  land.resize(3 + 30, '\0');
  SendShort(0xBC, land);
}

void LoopbackServer::SendHouseLayout(const std::string& records) {
  std::string p{static_cast<char>(3), static_cast<char>(HouseStyle), static_cast<char>(0)};
  SendShort(0xBB, p + records);
}

bool LoopbackServer::AnswerHouses(const Message& m) {
  if (m.code != 0x9D || m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub == 1) {
    std::string p{static_cast<char>(1), static_cast<char>(HouseMap & 0xFF), static_cast<char>(HouseMap >> 8),
                  static_cast<char>(1), static_cast<char>(HouseStock.size())};
    for (const auto& [group, count] : HouseStock) {
      p.push_back(static_cast<char>(group));
      p.push_back(static_cast<char>(count & 0xFF));
      p.push_back(static_cast<char>(count >> 8));
    }
    SendShort(0xBB, p);
    return true;
  }
  if (sub == 2) {
    HouseLayout = m.payload.substr(1);
    ++HouseCommits;
    SendShort(0xBB, std::string{static_cast<char>(2), static_cast<char>(1)});
    SendHouseLayout(HouseLayout);
    return true;
  }
  return sub == 3;
}

void LoopbackServer::SendHqLayout(const std::string& records) { SendShort(0xB4, std::string(1, '\x08') + records); }

bool LoopbackServer::AnswerHeadquarters(const Message& m) {
  if (m.code != 0x93 || m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub == 4) {
    std::string p{static_cast<char>(5), static_cast<char>(1)};
    for (const auto& [kind, count] : HqStock) {
      p.push_back(static_cast<char>(kind));
      p.push_back(static_cast<char>(count & 0xFF));
      p.push_back(static_cast<char>(count >> 8));
    }
    SendShort(0xB4, p);
    return true;
  }
  if (sub == 5 && m.payload.size() >= 3) {
    HqLayout = m.payload.substr(3);
    ++HqCommits;
    SendShort(0xB4, std::string{static_cast<char>(6), static_cast<char>(1)});
    SendHqLayout(HqLayout);
    return true;
  }
  return sub == 7;
}

}  // namespace loopback
