// The loopback server's slot machines: the prize-group machine (the choice
// opens it, its one spin wins the first item chosen) and the three-reel
// machine whose lever stops the reels on SlotReelPrize.
#include <string>
#include <string_view>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string SlotWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

}  // namespace

bool LoopbackServer::AnswerSlots(const Message& m) {
  const std::string_view p = m.payload;
  if (m.code != 0x31 || p.empty()) return false;
  switch (static_cast<uint8_t>(p[0])) {
    case 0x3F:  // the nine ids chosen
      SlotChoice.clear();
      for (size_t at = 1; at + 2 <= p.size(); at += 2)
        SlotChoice.push_back(static_cast<uint16_t>(static_cast<uint8_t>(p[at]) | (static_cast<uint8_t>(p[at + 1]) << 8)));
      SendShort(0x32, std::string("\x60\x01", 2));
      return true;
    case 0x40:  // the spin
      SendShort(0x32, std::string(1, '\x61') + SlotWord(SlotChoice.empty() ? 0 : SlotChoice.front()));
      return true;
    case 0x41:  // the take
    case 0x42:  // the close
      return true;
    case 0x88:  // the lever of the kind-4 machine
      SendShort(0xBE, std::string(1, '\x10') + SlotWord(SlotReelPrize));
      return true;
    default:
      return false;
  }
}

}  // namespace loopback
