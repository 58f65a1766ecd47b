// The midwife's due-date question (0xA4 0x03): the server answers with the
// pregnancy dates page (191/63), two 8-byte dates.
#include <cstring>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string MidwifeDate(double days) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &days, 8);
  return s;
}

}  // namespace

bool LoopbackServer::AnswerMidwife(const Message& m) {
  if (m.code != 0xA4 || m.payload.size() != 1 || m.payload[0] != '\x03') return false;
  SendShort(0xBF, std::string(1, '\x3F') + MidwifeDate(kPregnancyStart) + MidwifeDate(kPregnancyDue));
  return true;
}

}  // namespace loopback
