// The practice answers: each practice request (0x63: skill, kind index,
// serial, practice item) is answered with a practice step (0x70: learning
// points, essence, skill, level, proficiency).
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void PracticeWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

uint16_t PracticeWordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

}  // namespace

bool LoopbackServer::AnswerPractice(const Message& m) {
  if (m.code != 0x63 || m.payload.size() < 9) return false;
  PracticeRequest r;
  r.skill = PracticeWordAt(m.payload, 0);
  r.kind = static_cast<uint8_t>(m.payload[2]);
  r.item = PracticeWordAt(m.payload, 7);
  PracticeRequests.push_back(r);
  if (PracticePoints > 0) --PracticePoints;
  if (PracticeEssence > 0) --PracticeEssence;
  uint32_t& proficiency = PracticeProficiency[r.skill];
  proficiency += 10;
  std::string p;
  PracticeWord(p, PracticePoints);
  PracticeWord(p, PracticeEssence);
  PracticeWord(p, r.skill);
  PracticeWord(p, static_cast<uint16_t>(1 + proficiency / 100));
  for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>((proficiency >> (8 * i)) & 0xFF));
  SendShort(0x70, p);
  return true;
}

}  // namespace loopback
