// Drives the builders that choose their layout from a sub-code, mode or
// kind, with texts of any length: each call either queues messages of its
// family's code or stops with a range error having queued nothing.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/qm_msgsender.h"
#include "protocol/requests/account.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/stall.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/travel.h"

namespace {

// Cuts the input into calls: a selector, a sub-code, a 32-bit value and two texts, from which the
// switch makes one request. Input hands out the bytes front to back and yields zeros or empty text
// once they run out, so a short input still makes a complete call. The sender's callback collects
// the queued messages in a list, which the loop checks against the code set for the chosen
// builder.
struct Input {
  const uint8_t* p;
  size_t n;
  uint8_t Byte() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  // High byte first: 00 00 01 02 gives 258, and FF FF FF FF gives -1.
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return static_cast<int32_t>(v);
  }
  std::string Text() {
    size_t len = Byte();
    // A length byte of 255 takes a second byte: 255 then 10 asks for 220 bytes. The cut below
    // keeps the copy within the input.
    if (len == 255) len = 200 + Byte() * 2;  // up to 710 bytes
    if (len > n) len = n;
    std::string s(reinterpret_cast<const char*>(p), len);
    p += len;
    n -= len;
    return s;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  std::vector<std::string> sent;
  Tqm_MsgSender s([&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  while (in.n > 0) {
    sent.clear();
    // Taking this byte shrinks n, so the loop ends for any input. A byte of 45 picks case 5.
    const uint8_t which = in.Byte() % 20;
    const uint8_t sub = in.Byte();
    const int32_t value = in.Int();
    const std::string text = in.Text(), text2 = in.Text();
    uint8_t code = 0;
    try {
      switch (which) {
        case 0: code = 0x98; SendGameAction(s, sub, text); break;
        case 1: code = 0x94; SendActivityRequest(s, sub, value, in.Byte(), text); break;
        case 2: code = 0x93; SendHqRequest(s, sub, static_cast<uint16_t>(value), text); break;
        case 3: code = 0x92; SendOrgHqRequest(s, sub, in.Byte(), value); break;
        case 4: code = 0x4F; SendOrgMerge(s, sub, text, value); break;
        case 5: code = 0xA1; SendFactionRequest(s, sub, text); break;
        case 6: code = 0x97; SendPetBankRequest(s, sub, text, value); break;
        case 7: code = 0x97; SendPetErrand(s, sub, value, text); break;
        case 8: code = 0x97; SendPetCommand(s, sub, text, in.Byte(), in.Byte()); break;
        case 9: code = 0x98; SendMahjongAction(s, sub, in.Byte(), text); break;
        case 10: code = 0x9C; SendBoatRequest(s, sub, text); break;
        case 11: code = 0xA0; SendStallRequest(s, sub, text); break;
        case 12: code = 0xA3; SendCoupleRequest(s, sub, text); break;
        case 13: code = 0x99; SendTeleportRequest(s, sub, in.Byte()); break;
        case 14: code = 0x96; SendPlayerValueQuery(s, sub, value); break;
        case 15: code = 0x97; SendPetBuy(s, sub, in.Byte()); break;
        case 16: code = 0x98; SendSkyLantern(s, value, sub, text); break;
        case 17: code = 0x33; SendPasswordCheck(s, text, text2); break;
        case 18: code = 0x64; SendBountyPost(s, text, value); break;
        case 19: code = 0x99; SendLeaveMasterCodes(s, text, text2); break;
      }
    } catch (const std::out_of_range&) {
      if (!sent.empty()) std::abort();  // a refused request queued something
      continue;
    }
    // A call that returns without queuing anything passes, since there is no message to compare.
    for (const std::string& m : sent)
      if (m.empty() || static_cast<uint8_t>(m[0]) != code) std::abort();
  }
  return 0;
}
