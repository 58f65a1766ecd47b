// Sample messages of the feature families: the sub-codes whose handlers
// are built with their whole layouts, a few whose rows are not built yet,
// and sub-codes without a row.
#include <cstring>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {
namespace {

// Takes ints so that byte values above 127, such as 131 or 255, can stand in the braces without a
// cast; each is cut to its low eight bits. The result may hold zero bytes, as its length comes
// from the list and not from a terminator.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Copies the eight bytes of the value as they lie in memory, so their order is the one of the
// machine that runs the server.
std::string Double(double value) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &value, 8);
  return s;
}

}  // namespace

// Each entry is a payload without its message code: the first byte is the sub-code, and the code
// itself is added at the end. A code without a case gives an empty list, so the caller then sends
// nothing for it.
std::vector<LoopbackServer::Sample> LoopbackServer::FamilySamples(uint8_t code) {
  std::vector<std::string> p;
  switch (code) {
    case 0x32:
      p = {B({12, 1, 2, 3}), B({62}) + "gm line", B({5}), B({10, 0}), B({2}) + PackLong(1001), B({131})};
      break;
    case 0xA9:
      // After 151 the second byte picks the layout, here 45 to 60 in turn, so those samples differ
      // only from that byte on.
      p = {B({2}),
           B({109}) + PackLong(1001) + B({3}) + PackLong(1002) + B({4}),
           B({113}),
           B({115}),
           B({116}) + PackWord(1) + PackWord(2) + PackWord(3),
           B({117, 1}),
           B({151, 45, 2}) + PackWord(9),
           B({151, 46, 255, 0, 255, 0, 255}),
           B({151, 47}) + PackWord(12) + B({1}),
           B({151, 48}) + std::string(15, '\x02'),
           B({151, 49, 2, 7}) + PackWord(70),
           B({151, 50, 1}),
           B({151, 51}),
           B({151, 52}) + std::string(800, '\x55'),
           B({151, 53}) + PackWord(6400),
           B({151, 54}) + std::string(50, '\x0F'),
           B({151, 55}) + PackWord(400),
           B({151, 56, 0}),
           B({151, 57, 1, 2, 3, 4, 5, 6, 7}),
           B({151, 58}) + PackWord(28001),
           B({151, 59, 0}),
           B({151, 60}) + Double(46000.25),
           B({186}) + std::string(48, '\x01'),
           B({187}) + PackLong(1001) + B({2}),
           B({188}) + PackLong(1002) + B({1}),
           B({195}),
           B({208}) + PackLong(1001) + PackLong(1002),
           B({3, 1}),
           B({14, 0}),
           B({216})};
      break;
    case 0xB8:
      p = {B({1, 0}), B({20}) + std::string(10, '\x01'), B({100, 1}), B({198, 36}), B({211})};
      break;
    case 0xBC:
      p = {B({1}) + PackLong(5), B({16, 1, 2, 3}), B({34, 1}), B({33}), B({99, 1}) + PackWord(125), B({100})};
      break;
    case 0xBD:
      p = {B({61, 1}), B({61, 2}),        B({62, 1}), B({65}) + PackLong(77), B({71, 0}),
           B({71, 1}), B({72}) + PackWord(3), B({74}) + PackWord(120), B({21, 0}), B({70}),
           B({20, 1}) + PackLong(1001) + PackLong(5) + B({24}) + PackLong(100301234) + PackLong(2)};
      break;
    default:
      break;
  }
  std::vector<Sample> samples;
  // The strings are moved out, so p must not be read after this loop. The samples keep the order
  // in which they are listed above.
  for (std::string& payload : p) samples.push_back({code, std::move(payload)});
  return samples;
}

void LoopbackServer::SendFamilySamples() {
  for (uint8_t code : kFamilyCodes)
    for (const Sample& s : FamilySamples(code))
      if (s.payload.size() + 1 < 240) {
        // Reached by payloads of up to 238 bytes, since the size plus one must stay below 240.
        SendShort(s.code, s.payload);
      } else {
        // Among the samples above, the one starting 151, 52 comes here: two bytes and 800 of
        // filler make 802.
        SendLong(s.code, s.payload);
      }
}

}  // namespace loopback
