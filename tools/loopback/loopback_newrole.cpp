// The loopback server's role-creation path: the login result that leads the
// client into the role-choice stage, the base attributes and their reroll,
// the name check, and the role record that login step 1 carries.
#include "loopback/loopback_server.h"

namespace loopback {

std::string LoopbackServer::RoleCreationLoginAnswer() const {
  std::string a;
  a.push_back('\1');
  a.append(4, '\0');  // reserved
  a.push_back(static_cast<char>(kRoleCreationName.size()));
  a += kRoleCreationName;
  a.push_back('\0');      // a skipped text, empty
  a.append(7, '\0');      // account information
  const auto id = static_cast<uint32_t>(loginReply_.loginId);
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
    bool taken = false;
    for (const std::string& t : TakenNames) taken = taken || t == name;
    SendShort(0x25, std::string(1, taken ? '\1' : '\0'));
    return true;
  }
  if (m.code == 0x19 && m.payload.size() > 1) {
    RoleRecords.push_back(m.payload.substr(1));
    SendLong(0x1E, EnterGamePayload());
    EnterWorld();
    return true;
  }
  return false;
}

}  // namespace loopback
