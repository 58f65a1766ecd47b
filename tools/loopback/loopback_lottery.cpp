// The loopback server's six-number lottery. An own-numbers purchase is
// answered with the issue on sale (151/37 case 1), the bought group with
// its count and the money left (151/31), then at once the draw of that
// issue (151/37 case 4: 3, 15, 22, 31, 40, 45 and the special 7). The issue
// query that the draw's announcement sends is answered with the own groups
// bought (151/38 kind 1, with its count record).
#include <string>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string LottoBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

bool LoopbackServer::AnswerLottery(const Message& m) {
  if (m.code != 0xA2 || m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub == 0x15 && m.payload.size() >= 7) {
    const std::string group = m.payload.substr(1, 6);
    LottoGroups.push_back(group);
    const uint16_t count = static_cast<uint16_t>(LottoGroups.size());
    SendShort(0x97, LottoBytes({37, 1}) + PackWord(kLottoIssue));
    SendShort(0x97, LottoBytes({31}) + PackWord(count) + PackLong(1000000 - 2000u * count) + group);
    SendShort(0x97, LottoBytes({37, 4}) + PackWord(kLottoIssue) + LottoBytes({3, 15, 22, 31, 40, 45, 7}));
    return true;
  }
  if (sub == 0x1B && m.payload.size() >= 3) {
    std::string records;
    for (const std::string& g : LottoGroups) records += g;
    records += std::string(32, '\0');  // no wins yet
    SendShort(0x97, LottoBytes({38}) + m.payload.substr(1, 2) + LottoBytes({1}) +
                        PackWord(static_cast<uint16_t>(LottoGroups.size())) + records);
    return true;
  }
  return false;
}

}  // namespace loopback
