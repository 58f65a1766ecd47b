// The loopback server's dice tables: a house table round and a party table
// round in which the own player leads and one scripted member plays along.
#include <string>
#include <string_view>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// Sends the low 32 bits only; a balance of -100 becomes 9C FF FF FF.
std::string DiceLong(int64_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

std::string DiceSub(uint8_t sub, const std::string& fields = "") { return std::string(1, static_cast<char>(sub)) + fields; }

// Stops at the end of the payload and leaves missing bytes zero, so a stake request without its
// value sets a stake of 0.
uint32_t DiceLongAt(std::string_view p, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < p.size(); ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[at + i])) << (8 * i);
  return v;
}

}  // namespace

bool LoopbackServer::AnswerDice(const Message& m) {
  const std::string_view p = m.payload;
  const uint8_t sub = p.empty() ? 0 : static_cast<uint8_t>(p[0]);
  const uint32_t own = static_cast<uint32_t>(OwnRoleId());
  if (m.code == 0x7D) {
    if (sub == 1) SendShort(0x9A, DiceSub(1));
    if (sub == 2) SendShort(0x9A, DiceSub(3));
    return sub <= 2;
  }
  if (m.code == 0x7E) {
    // Zone index and a 16-bit stake for every bet.
    int64_t laid = 0, back = 0;
    // Three bytes per bet; an incomplete one at the end is ignored.
    for (size_t at = 0; at + 3 <= p.size(); at += 3) {
      const int64_t bet = static_cast<uint8_t>(p[at + 1]) | (static_cast<uint8_t>(p[at + 2]) << 8);
      laid += bet;
      // Only zone 17 pays, twice the bet. With 100 on 17 and 50 elsewhere, 150 is laid and 200
      // comes back, so DiceMoney rises by 50.
      if (static_cast<uint8_t>(p[at]) == 17) back += 2 * bet;
    }
    DiceMoney += back - laid;
    SendShort(0x9B, std::string("\3\4\5", 3) + DiceLong(DiceMoney));
    return true;
  }
  if (m.code != 0x87) return false;
  switch (sub) {
    case 1:
    case 5:
      // Kept for sub-code 4, which pays out this amount. Sub-code 5 just confirms it, while 1 also
      // brings in the scripted member.
      DiceStake = static_cast<int32_t>(DiceLongAt(p, 1));
      if (sub == 5) {
        SendShort(0xAB, DiceSub(10, std::string(1, '\1') + DiceLong(DiceStake)));
        return true;
      }
      SendShort(0xAB, DiceSub(4, DiceLong(DiceStake)));
      SendShort(0xAB, DiceSub(1, DiceLong(kDiceMember)));
      return true;
    case 3:
      SendShort(0xAB, DiceSub(3, DiceLong(own) + std::string("\2\5", 2)));
      return true;
    case 4:
      SendShort(0xAB, DiceSub(3, DiceLong(kDiceMember) + std::string("\1\3", 2)));
      // Added before the next message, which reports the new total. Every such request pays the
      // stake again.
      DiceMoney += DiceStake;
      SendShort(0xAB, DiceSub(5, DiceLong(DiceMoney)));
      SendShort(0xAB, DiceSub(9));
      return true;
    default:
      // Sub-code 2 is accepted without an answer; the rest is left to other handlers.
      return sub == 2;
  }
}

}  // namespace loopback
