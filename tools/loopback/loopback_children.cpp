// The own child (code 191): the own-child record (68), which the demo role
// gets on every map it is moved to, and the child's life skills (73), which
// open the child care window; the equip and unequip
// requests of its equipment page (0xA4 0x0A, 0x0B) are answered with the
// item put on or taken off (71, 72).
#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

constexpr uint32_t kChildOffset = 30000000;

std::string ChildName16(const std::string& text) {
  std::string out(1, static_cast<char>(text.size()));
  out += text;
  out.resize(17, '\0');
  return out;
}

}  // namespace

void LoopbackServer::SendOwnChild(int32_t ownId) {
  SendOwnChildRecord(ownId);
  // Logging at level 12, fishing at 3.
  std::string skills;
  static constexpr uint32_t kSkills[4][3] = {{1, 12, 3400}, {6, 0, 0}, {9, 0, 0}, {10, 3, 75}};
  for (const auto& s : kSkills)
    skills += std::string{static_cast<char>(s[0]), static_cast<char>(s[1])} + PackLong(s[2]);
  SendShort(0xBF, std::string(1, '\x49') + skills);
}

void LoopbackServer::SendOwnChildRecord(int32_t ownId) {
  ChildParentId = ownId;
  std::string record(1777, '\0');
  const auto put = [&record](size_t at, const std::string& bytes) { record.replace(at, bytes.size(), bytes); };
  const uint32_t parent = static_cast<uint32_t>(ownId);
  put(11, PackLong(kChildOffset + parent));
  put(15, PackLong(kChildSpouseId));
  put(19, PackLong(parent));
  put(23, PackLong(parent));
  put(28, std::string{3, 1});
  // Beside the own character, on its map.
  const uint16_t map = OwnMap != 0 ? OwnMap : kTownMap;
  put(38, PackWord(OwnMap != 0 ? OwnX : kStartX) + PackWord(OwnMap != 0 ? OwnY : kStartY) + PackWord(map));
  put(44, ChildName16("Bao") + ChildName16("Papa") + ChildName16("Mama"));
  put(95, PackLong(34560 * 3 + 2880 * 4));
  put(144, PackWord(ChildBagItem) + PackWord(1) + std::string(1, '\0'));
  put(1750, PackLong(100) + PackLong(200));
  SendLong(0xBF, std::string(1, '\x44') + record);
}

bool LoopbackServer::AnswerChildren(const Message& m) {
  if (m.code != 0xA4 || m.payload.size() < 7) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub != 0x0A && sub != 0x0B) return false;
  // Child id, item id, count, kind, slot.
  const std::string answer = std::string(1, sub == 0x0A ? '\x47' : '\x48') +
                             PackLong(kChildOffset + static_cast<uint32_t>(ChildParentId)) + m.payload.substr(1, 5) +
                             m.payload.substr(6, 1);
  SendShort(0xBF, answer);
  return true;
}

}  // namespace loopback
