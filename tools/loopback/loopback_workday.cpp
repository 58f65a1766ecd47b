// The working day: the tools handed over after entering the game (a mining
// pick and tongs), the gathering work at the country's mine (each cycle of
// digging gives an ore) and the town's strong box (the fee of a piece, the
// store, the box's list and the take-out with the box's code).
#include <string>

#include "base/qm_bytes.h"
#include "gendata/events_scripts.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

uint16_t WorkdayWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

std::string WorkdaySub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

// A 7-byte item record: id, second word, item byte, count.
std::string WorkdayItem(uint16_t id, uint16_t word, uint8_t itemByte, uint16_t count) {
  return PackWord(id) + PackWord(word) + std::string(1, static_cast<char>(itemByte)) + PackWord(count);
}

}  // namespace

void LoopbackServer::SendWorkKit() {
  for (const uint16_t tool : {kMiningPick, kSmeltingTongs}) {
    std::string p = PackWord(tool) + PackWord(0);
    p.push_back('\0');
    p.push_back('\1');
    SendShort(0x77, p);
  }
  // The digging spots that hold ore (109): spot kind 3, one pair.
  SendShort(0x6D, std::string{3, 1, static_cast<char>(kMineSpot), 1});
}

void LoopbackServer::SendStrongBoxList() {
  std::string list = WorkdaySub(36);
  for (const BankStored& s : StrongBoxItems) list += WorkdayItem(s.id, s.word, s.itemByte, s.count);
  SendShort(0xB9, list);
}

bool LoopbackServer::AnswerWorkday(const Message& m) {
  if (m.code == 0x5A && m.payload.size() >= 8) {
    // Serial, then action, work kind, spot, tool id, word, byte.
    const size_t at = m.payload.size() - 8;
    const uint8_t action = static_cast<uint8_t>(m.payload[at]), kind = static_cast<uint8_t>(m.payload[at + 1]);
    const uint8_t spot = static_cast<uint8_t>(m.payload[at + 2]);
    GatherRequests.push_back(GatherRequest{action, kind, spot, WorkdayWordAt(m.payload, at + 3)});
    // The own character's posture follows the work (code 0x82: id, state,
    // sub-state): digging (5) from the first step of the mine's work, standing
    // (0) when the work stops.
    const std::string own = PackLong(static_cast<uint32_t>(OwnRoleId()));
    if (action == 1 && kind == 3) SendShort(0x82, own + std::string{5, 0});
    if (action == 3) SendShort(0x82, own + std::string(2, '\0'));
    // Each further cycle of digging gives an ore (code 100: product,
    // count, two values, no skill).
    if (action == 2 && kind == 3) {
      std::string result = PackWord(kMineOre);
      result += std::string{1, 0, 0};
      result += PackLong(0xFFFFFFFFu);
      SendShort(0x64, result);
    }
    return true;
  }
  if (m.code != 0x99 || m.payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(m.payload[0]);
  if (sub == 0x27 && m.payload.size() >= 6) {
    // The fee of a piece (185/37): the item, the fee and two spare bytes.
    SendShort(0xB9, WorkdaySub(37) + m.payload.substr(1, 2) + PackLong(kStrongBoxFee) + std::string(2, '\0'));
    return true;
  }
  if (sub == 0x25 && m.payload.size() >= 7) {
    const uint16_t id = WorkdayWordAt(m.payload, 1), word = WorkdayWordAt(m.payload, 3);
    const uint8_t itemByte = static_cast<uint8_t>(m.payload[5]), count = static_cast<uint8_t>(m.payload[6]);
    ++StrongBoxStores;
    const uint32_t fee = kStrongBoxFee * count;
    if (count == 0 || fee > ShopMoney) return true;
    ShopMoney -= fee;
    StrongBoxItems.push_back(BankStored{id, word, itemByte, count});
    // 185/35: the money left, the items that left the bag.
    SendShort(0xB9, WorkdaySub(35) + PackLong(ShopMoney) + WorkdayItem(id, word, itemByte, count));
    return true;
  }
  if (sub == 0x26 && m.payload.size() >= 2) {
    // The code, then the item and the quantity.
    const size_t length = static_cast<uint8_t>(m.payload[1]);
    if (m.payload.size() < 2 + length + 6) return true;
    const std::string code = m.payload.substr(2, length);
    const size_t at = 2 + length;
    const uint16_t id = WorkdayWordAt(m.payload, at), word = WorkdayWordAt(m.payload, at + 2);
    const uint8_t itemByte = static_cast<uint8_t>(m.payload[at + 4]), count = static_cast<uint8_t>(m.payload[at + 5]);
    ++StrongBoxTakes;
    if (code != gendata::kStrongBoxCode) return true;
    for (auto it = StrongBoxItems.begin(); it != StrongBoxItems.end(); ++it) {
      if (it->id != id || it->word != word || it->itemByte != itemByte) continue;
      const uint16_t taken = count < it->count ? count : it->count;
      it->count = static_cast<uint16_t>(it->count - taken);
      if (it->count == 0) StrongBoxItems.erase(it);
      SendShort(0xB9, WorkdaySub(38) + WorkdayItem(id, word, itemByte, taken));
      break;
    }
    return true;
  }
  return false;
}

}  // namespace loopback
