// The demo role's Q-pet answers: the pet window's request for the pet's data
// (0x97 0x19) is answered with the whole state of the current pet (code 183,
// sub-code 24).
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void PetStateLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool LoopbackServer::AnswerPets(const Message& m) {
  if (m.code != 0x97 || m.payload.empty() || m.payload[0] != 0x19) return false;
  // Tameness, growth, satiety, fatigue, learning, strength, stamina, speed,
  // mood, sickness, growth points, kind, profession and the six life-skill
  // proficiencies, then the name.
  std::string p(1, static_cast<char>(24));
  p.push_back(static_cast<char>(60));
  PetStateLong(p, 12000);
  for (uint8_t v : {80, 20, 30, 40, 35, 25, 70, 0, 3}) p.push_back(static_cast<char>(v));
  p.push_back(static_cast<char>(kDemoPetKind & 0xFF));
  p.push_back(static_cast<char>(kDemoPetKind >> 8));
  PetStateLong(p, 0);
  for (int i = 0; i < 6; ++i) PetStateLong(p, 15 * (i + 1));
  p += "旺财";
  SendShort(0xB7, p);
  return true;
}

}  // namespace loopback
