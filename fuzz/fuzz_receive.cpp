// The receive path of the connection: any bytes, cut into read events at any
// places, must never crash, hang or read out of bounds.
//
// Input: byte 0 bit 0 = the greeting is still awaited; byte 1 seeds the cut
// sizes; the rest is the stream from the server.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/qm_comm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Tqm_Commute c;
  c.Greeting = (data[0] & 1) != 0;
  uint32_t state = data[1] * 2654435761u + 1;
  std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);
  size_t pos = 0;
  while (pos < stream.size()) {
    state = state * 134775813u + 1u;
    size_t cut = 1 + (state >> 24) % 64;
    if ((state >> 8 & 3) == 0) cut = stream.size();  // sometimes all at once
    if (cut > stream.size() - pos) cut = stream.size() - pos;
    c.ReceiveBytes(stream.substr(pos, cut));
    pos += cut;
    if (c.RecvTypes.size() != c.RecvPayloads.size()) std::abort();
    if (c.SessionRow < 0 || c.SessionRow >= 10 || c.SessionColumn < 0 || c.SessionColumn >= 110) std::abort();
    // What was received is framed with the current markers without failing.
    std::string probe(1, '\x40');
    c.EncodeHeader(probe);
  }
  while (!c.RecvTypes.empty()) {
    c.RecvTypes.pop_front();
    c.RecvPayloads.pop_front();
  }
  return 0;
}
