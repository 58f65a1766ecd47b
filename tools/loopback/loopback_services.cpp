// The player services' requests: a master's teaching, the alchemy furnace's
// portions and the steps of an advanced repair deal.
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

constexpr uint8_t kServicesTeachFamily = 0xB9;   // code 185
constexpr uint8_t kServicesSkillFamily = 0xBD;   // code 189
constexpr uint32_t kServicesRepairPartner = 20002;

void ServicesPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void ServicesPutLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t ServicesWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

}  // namespace

void LoopbackServer::SendRepairDeal() {
  std::string p(1, '\x0B');
  ServicesPutLong(p, kServicesRepairPartner);
  ServicesPutLong(p, 0);
  SendShort(kServicesSkillFamily, p);
}

bool LoopbackServer::AnswerServices(const Message& m) {
  if (m.payload.empty()) return false;
  const auto sub = static_cast<uint8_t>(m.payload[0]);
  const std::string rest = m.payload.substr(1);
  if (m.code == 0x99 && (sub == 0x14 || sub == 0x0C)) {
    if (sub == 0x0C) {
      // Pairs of art id and level replace the levels of the list.
      for (size_t at = 0; at + 4 <= rest.size(); at += 4) {
        const uint16_t art = ServicesWordAt(rest, at), level = ServicesWordAt(rest, at + 2);
        bool known = false;
        for (auto& [id, taught] : ServiceTeachList)
          if (id == art) taught = level, known = true;
        if (!known) ServiceTeachList.emplace_back(art, level);
      }
    }
    std::string list(1, '\x0C');
    for (const auto& [art, level] : ServiceTeachList) {
      ServicesPutWord(list, art);
      ServicesPutWord(list, level);
    }
    SendShort(kServicesTeachFamily, list);
    if (sub == 0x14) SendShort(kServicesTeachFamily, std::string(1, '\x0F') + ServiceTeachIntro);
    return true;
  }
  if (m.code != 0xA0) return false;
  switch (sub) {
    case 0x1D:
      // The batch starts: the furnace's progress period runs from now.
      SendShort(kServicesSkillFamily, std::string(1, '\x23'));
      return true;
    case 0x1E: {
      // A progress period ended: one portion, its product, one piece.
      ++ServiceRefinePortions;
      std::string result(1, '\x24');
      ServicesPutWord(result, ServiceRefineProduct);
      ServicesPutWord(result, 0);
      result.push_back('\0');
      result.push_back('\1');
      SendShort(kServicesSkillFamily, result);
      return true;
    }
    case 0x0C:
    case 0x0D:
      // The item or crystal placed, echoed with ok 1.
      if (rest.size() < 5) return true;
      SendShort(kServicesSkillFamily, std::string(1, sub == 0x0C ? '\x0C' : '\x0D') + rest.substr(0, 5) + '\1');
      return true;
    case 0x10:
      if (rest.size() < 4) return true;
      SendShort(kServicesSkillFamily, std::string(1, '\x10') + rest.substr(0, 4));
      return true;
    case 0x11: {
      if (rest.empty()) return true;
      std::string state(1, '\x11');
      ServicesPutLong(state, kServicesRepairPartner);
      state.push_back(rest[0] == 1 ? '\1' : '\2');
      SendShort(kServicesSkillFamily, state);
      return true;
    }
    default: return false;
  }
}

}  // namespace loopback
