// Writes the seed files of the fuzz corpus of the social tables' messages
// with the loopback server's writers:
//   falrenne_playerseeds <corpus folder>   (writes the files into it)
// A seed is the fuzz target's input: messages of a code byte, a 16-bit
// length and the payload.
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "loopback/loopback_players.h"

namespace {

using Messages = std::vector<std::pair<uint8_t, std::string>>;

// Puts the messages back to back into one file, with no count or end mark, so a reader finds each
// next message only through the length before it. A payload must stay within 65535 bytes, the most
// that two length bytes can state.
bool Write(const std::string& folder, const std::string& name, const Messages& messages) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  for (const auto& [code, payload] : messages) {
    out.put(static_cast<char>(code));
    // Low byte first: a payload of 300 bytes gives 0x2C, then 0x01.
    out.put(static_cast<char>(payload.size() & 0xFF));
    out.put(static_cast<char>(payload.size() >> 8 & 0xFF));
    out << payload;
  }
  // A failed open or write leaves the stream in a failed state, so one test here covers the steps
  // above.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  using namespace loopback;
  const std::string dir = argv[1];
  DemoCrowd crowd(1001, 500, 400);
  // Copies the first four looks, so the crowd must hold at least four; the new ids below leave the
  // crowd's own looks as they are.
  std::vector<ManLook> looks(crowd.Looks().begin(), crowd.Looks().begin() + 4);
  for (size_t i = 0; i < looks.size(); ++i) looks[i].id = 1000 + static_cast<uint32_t>(i);
  // &= does not short-circuit: after a failed write the remaining files are still tried.
  bool ok = true;
  ok &= Write(dir, "demo.bin", DemoSocialMessages(crowd.Looks()));
  ok &= Write(dir, "tables_small.bin", DemoSocialMessages(looks));
  // The first message lists 1001 and 1002 before later ones refer to them; 1000 is used without
  // being listed.
  ok &= Write(dir, "party_life.bin",
              {{0x40, Players({{1001, "Lin", "", 2, 1, 0, 0, 0}, {1002, "Zhao", "nick", 130, 128, 101, 300, 0}})},
               {0x2A, PartyFormed(1001, 9, "band")},
               {0x2F, PartyAndTitles(1, PlayerId(1002) + PlayerId(1001))},
               {0x2F, PartyAndTitles(1, PlayerId(1000) + PlayerId(1001))},
               {0x2E, PlayerId(1001)},
               {0x2C, PlayerId(1002)},
               {0x2D, PlayerId(1001)},
               {0x2A, PartyFormed(1002, 10, "two")},
               {0x2B, PlayerId(1002)},
               {0x62, PlayerId(1001)}});
  // The explicit lengths keep zero bytes in the payloads: without the 2, "\x65\x00" would end
  // after one byte.
  ok &= Write(dir, "titles.bin",
              {{0x2F, PartyAndTitles(4, PlayerId(0) + PlayerId(1001))},
               {0x2F, PartyAndTitles(5, std::string("\x02\x21\x02", 3) + PlayerId(1) + PlayerId(1001) +
                                            std::string("\x65\x00", 2) + PlayerId(7))},
               {0x2F, PartyAndTitles(6, std::string(1, '\1'))},
               {0x2F, PartyAndTitles(7, std::string("\x01\x0F\x00", 3))},
               {0x2F, PartyAndTitles(8, std::string(1, '\1'))},
               {0x2F, PartyAndTitles(8, std::string(1, '\0'))},
               {0x2F, PartyAndTitles(11, PlayerId(1) + PlayerId(2))},
               {0x2F, PartyAndTitles(12, PlayerId(2) + PlayerId(2))}});
  // 1003 is listed by the 0x60 message before the 0x32 message names it.
  ok &= Write(dir, "values.bin",
              {{0x96, PlayerValue(1001, 7)},
               {0x8A, PlayerValues({{1001, 9}, {1002, 10}})},
               {0x60, Players({{1003, "Wei", "", 1, 1, 0, 0, 0}})},
               {0x7C, std::string(1, '\1')},
               {0x7C, std::string(1, '\2')},
               {0x32, DuelChallenge(1003)}});
  if (!ok) {
    std::fprintf(stderr, "cannot write the seeds into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
