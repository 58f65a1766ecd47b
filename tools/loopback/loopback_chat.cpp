// The loopback server's chat: every chat request of the client comes back as
// the chat message (0x04) of its channel, in both server modes. Lines of the
// channels are repeated by the bystander 20002; whispers are answered by
// their target. An emote made at a character (0x11) is answered by that
// character with the same emote at the own one. Requests too short for
// their fields are ignored.
#include <cstdint>
#include <string>
#include <string_view>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

constexpr uint32_t kBystander = 20002;

uint32_t LongAt(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return v;
}

// The chat message: type, speaker, the attached-item block, the text.
std::string ChatPayload(uint8_t type, uint32_t speaker, std::string_view items, std::string_view text) {
  std::string p(1, static_cast<char>(type));
  for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>(speaker >> (8 * i)));
  p += items;
  p += text;
  return p;
}

// The attached-item block at `at` (a count byte, five bytes per item): its
// length, or npos when the payload is too short for it.
size_t ItemBlockLength(std::string_view s, size_t at) {
  if (at >= s.size()) return std::string_view::npos;
  const size_t n = 1 + 5 * static_cast<uint8_t>(s[at]);
  return at + n <= s.size() ? n : std::string_view::npos;
}

}  // namespace

void LoopbackServer::AnswerChat(const Message& m) {
  const std::string_view p = m.payload;
  const auto relay = [&](uint8_t type, uint32_t speaker, size_t itemsAt) {
    const size_t n = ItemBlockLength(p, itemsAt);
    if (n == std::string_view::npos) return;
    SendShort(0x04, ChatPayload(type, speaker, p.substr(itemsAt, n), p.substr(itemsAt + n)));
  };
  switch (m.code) {
    case 0x02:  // kind, items, text
      if (!p.empty() && p[0] != static_cast<char>(0xFF)) relay(static_cast<uint8_t>(p[0]), kBystander, 1);
      break;
    case 0x03:  // target, items, text: the target whispers back
      if (p.size() >= 4) relay(3, LongAt(p, 0), 4);
      break;
    case 0x04: {
      if (p.empty()) break;
      if (p[0] == static_cast<char>(0xFF)) {  // friends: 0xFF, count, ids, items, text
        if (p.size() < 2) break;
        relay(12, kBystander, 2 + 4 * static_cast<size_t>(static_cast<uint8_t>(p[1])));
      } else {  // nearby: count, ids, items, text
        relay(7, kBystander, 1 + 4 * static_cast<size_t>(static_cast<uint8_t>(p[0])));
      }
      break;
    }
    case 0x31:
      if (p.size() >= 2 && p[0] == 0x2E) {  // the alternate server's channels: 1 world, 2 table, 3 party
        static constexpr uint8_t kTypes[4] = {0, 1, 7, 6};
        const auto channel = static_cast<uint8_t>(p[1]);
        if (channel >= 1 && channel <= 3) SendShort(0x04, ChatPayload(kTypes[channel], kBystander, std::string(1, '\0'), p.substr(2)));
      } else if (p.size() >= 5 && p[0] == 0x2F) {  // its whisper
        SendShort(0x04, ChatPayload(3, LongAt(p, 1), std::string(1, '\0'), p.substr(5)));
      }
      break;
    case 0x11:  // target, emote, the ids in view
      if (p.size() >= 5 && LongAt(p, 0) != 0 && LongAt(p, 0) != static_cast<uint32_t>(OwnRoleId())) {
        std::string back;
        for (int i = 0; i < 4; ++i) back.push_back(p[static_cast<size_t>(i)]);
        for (int i = 0; i < 4; ++i) back.push_back(static_cast<char>(OwnRoleId() >> (8 * i)));
        back.push_back(p[4]);
        SendShort(0x13, back);
      }
      break;
    default:
      break;
  }
}

}  // namespace loopback
