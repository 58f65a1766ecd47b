// The use request of an item (0x0B): the server takes one of the item out of
// the role's bag (0x0B back with the count 1) and, for the demo potion,
// gives the role the qi its description names, up to the maximum
// (attribute 24, through 0x7B).
#include <algorithm>

#include "gendata/tables_items.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

constexpr uint8_t kItemUseQiCode = 24;

}  // namespace

bool LoopbackServer::AnswerItemUse(const Message& m) {
  if (m.code != 0x0B) return false;
  // Item id (2), data word (2), data byte (1), count (1), serial, target.
  if (m.payload.size() < 6) return true;
  ++ItemUses;
  std::string taken = m.payload.substr(0, 5);
  taken.push_back('\1');
  SendShort(0x0B, taken);
  const uint16_t id =
      static_cast<uint16_t>(static_cast<uint8_t>(m.payload[0]) | (static_cast<uint8_t>(m.payload[1]) << 8));
  if (id == kDemoPotion) {
    RoleLife = std::min(RoleMaxLife, RoleLife + static_cast<int32_t>(gendata::kDemoPotionQi));
    SendRoleAttributes({{kItemUseQiCode, static_cast<uint32_t>(RoleLife)}});
  }
  return true;
}

void LoopbackServer::SendSpareMedicine() {
  // Item id, data word, data byte, count.
  std::string p;
  p.push_back(static_cast<char>(kDemoPotion & 0xFF));
  p.push_back(static_cast<char>(kDemoPotion >> 8));
  p += std::string(3, '\0');
  p.push_back(static_cast<char>(kSpareMedicineCount));
  SendShort(0x77, p);
}

}  // namespace loopback
