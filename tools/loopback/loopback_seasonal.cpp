// The loopback server's seasonal events: the lantern riddles with their
// quiz, a firework text, a cash-gift show and a zodiac draw. For a demo the
// chat lines "/lanterns", "/firetext", "/gifts" and "/zodiac" send them
// near the own character.
#include <string>
#include <string_view>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string SeasonalBytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

}  // namespace

void LoopbackServer::SendLanternsStart() { SendShort(0xB5, SeasonalBytes({17})); }

void LoopbackServer::SendLanternRiddles() {
  std::string p = SeasonalBytes({19});
  for (uint16_t n = 1; n <= 20; ++n) p += PackWord(n);
  SendShort(0xB5, p);
}

void LoopbackServer::SendFireText(uint32_t x, uint32_t y, uint8_t colour, std::string_view text) {
  SendShort(0xB1, SeasonalBytes({2}) + PackLong(x) + PackLong(y) + SeasonalBytes({colour, 0}) + std::string(text));
}

void LoopbackServer::SendCashGifts(uint8_t style, const std::vector<std::array<uint16_t, 3>>& gifts) {
  std::string p = SeasonalBytes({4, style});
  for (const auto& g : gifts) p += PackWord(g[0]) + PackWord(g[1]) + PackWord(g[2]);
  SendShort(0xB8, p);
}

void LoopbackServer::SendZodiacDraw(uint8_t sign) { SendShort(0xA9, SeasonalBytes({212, 2, sign})); }

bool LoopbackServer::AnswerSeasonal(const Message& m) {
  const std::string_view p = m.payload;
  if (m.code == 0x94 && p.size() == 2 && static_cast<uint8_t>(p[0]) == 0x0F) {
    SendShort(0xB5, SeasonalBytes({22, static_cast<uint8_t>(p[1]), kLanternAnswerCode}));
    return true;
  }
  if (m.code == 0x94 && p.size() == 3 && static_cast<uint8_t>(p[0]) == 0x10) {
    LanternAnswers.emplace_back(p);
    SendShort(0xB5, SeasonalBytes({24, 1}));
    return true;
  }
  if (m.code != 0x02 && m.code != 0x04) return false;  // a channel line or a line to those nearby
  if (p.find("/lanterns") != std::string_view::npos) {
    SendLanternsStart();
    SendLanternRiddles();
  } else if (p.find("/firetext") != std::string_view::npos) {
    SendFireText(OwnX, OwnY, 3, "\xd0\xc2\xc4\xea\xbf\xec\xc0\xd6");  // 新年快乐
  } else if (p.find("/gifts") != std::string_view::npos) {
    SendCashGifts(1, {{{1001, static_cast<uint16_t>(OwnX - 80), static_cast<uint16_t>(OwnY + 40)},
                       {1002, static_cast<uint16_t>(OwnX + 80), static_cast<uint16_t>(OwnY + 40)},
                       {1001, OwnX, static_cast<uint16_t>(OwnY + 90)}}});
  } else if (p.find("/zodiac") != std::string_view::npos) {
    SendZodiacDraw(5);
  } else {
    return false;
  }
  return true;
}

}  // namespace loopback
