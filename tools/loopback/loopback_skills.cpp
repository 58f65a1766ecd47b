// The demo role's martial-art switches: a skill-select request (0x61: the
// slot, then the art's word) is answered with the switch (0x6E) of that slot
// to that art, as the server confirms a switch it accepts.
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

bool LoopbackServer::AnswerSkillSwitch(const Message& m) {
  if (m.code != 0x61 || m.payload.size() < 3) return false;
  ++SkillSwitches;
  SendShort(0x6E, m.payload.substr(0, 3));
  return true;
}

}  // namespace loopback
