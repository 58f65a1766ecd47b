// The loopback server's role-creation path: the login result that leads the
// client into the role-choice stage, the base attributes and their reroll,
// the name check, and the role record that login step 1 carries.
#include <algorithm>

#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "loopback/loopback_server.h"

namespace loopback {

const std::array<LoopbackServer::StartPlace, 4> LoopbackServer::kStartPlaces{{
    {1305, kTownMap, kStartX, kStartY},
    {3304, kCountryMap, 168, 1464},
    {2802, kTownMap, 1500, 720},
    {8105, kCountryMap, 400, 1464},
}};

LoopbackServer::StartPlace LoopbackServer::DemoStartOf(uint16_t place) {
  for (const StartPlace& s : kStartPlaces)
    if (s.place == place) return s;
  return StartPlace{place, kTownMap, kStartX, kStartY};
}

std::string LoopbackServer::RoleCreationLoginAnswer() const {
  std::string a;
  a.push_back('\1');
  a.append(4, '\0');  // reserved
  a.push_back(static_cast<char>(kRoleCreationName.size()));
  a += kRoleCreationName;
  a.push_back('\0');      // a skipped text, empty
  a.append(7, '\0');      // account information
  const auto id = static_cast<uint32_t>(OwnRoleId());
  for (int i = 0; i < 4; ++i) a.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
  a.push_back('\0');      // unused
  a.push_back(static_cast<char>(loginReply_.serverMode));
  return a;
}

void LoopbackServer::SendBaseAttributes() {
  if (BaseAttributeSets.empty()) return;
  const std::array<uint8_t, 7>& set = BaseAttributeSets[baseSet_ % BaseAttributeSets.size()];
  std::string p(1, '\3');
  for (uint8_t v : set) p.push_back(static_cast<char>(v));
  SendShort(0x5A, p);
}

bool LoopbackServer::AnswerRoleCreation(const Message& m) {
  if (m.code == 0x76 && m.payload.size() == 1 && m.payload[0] == 3) {
    ++Rerolls;
    ++baseSet_;
    SendBaseAttributes();
    return true;
  }
  if (m.code == 0x20 && !m.payload.empty()) {
    const std::string name = m.payload.substr(1);
    NameChecks.push_back(name);
    if (!AnswerNameChecks) return true;
    bool taken = false;
    for (const std::string& t : TakenNames) taken = taken || t == name;
    SendShort(0x25, std::string(1, taken ? '\1' : '\0'));
    return true;
  }
  if (m.code == 0x19 && m.payload.size() > 1) {
    RoleRecords.push_back(m.payload.substr(1));
    // The record: the start place (word), the name and the nickname (each a
    // length byte and its bytes), then the attributes. A client in the
    // simplified mode writes the name in BIG5.
    const std::string& record = RoleRecords.back();
    if (record.size() >= 3) {
      const auto place =
          static_cast<uint16_t>(static_cast<uint8_t>(record[0]) | (static_cast<uint8_t>(record[1]) << 8));
      RoleStart = DemoStartOf(place);
      const size_t n = std::min<size_t>(static_cast<uint8_t>(record[2]), record.size() - 3);
      const std::string wire = record.substr(3, n);
      if (!wire.empty()) RoleName = IsSimplifiedMode(false) ? Big5ToGb(wire) : wire;
    }
    EnterGame();
    return true;
  }
  return false;
}

}  // namespace loopback
