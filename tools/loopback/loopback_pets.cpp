// The demo role's Q-pet answers: the pet window's request for the pet's data
// (0x97 0x19) is answered with the whole state of the current pet (code 183,
// sub-code 24); a feed (0x97 0x0D) of a food the role carries takes it out
// of the bag (0x6B), says that the pet ate (183/17) and sends the state
// again, the pet's satiety raised.
#include <algorithm>
#include <string>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void PetStateLong(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void LoopbackServer::SendPetFood() {
  // Item id, second word, item byte, count.
  PetFoodLeft = kPetFoodCount;
  std::string p = PackWord(kPetFood) + PackWord(0);
  p.push_back('\0');
  p.push_back(static_cast<char>(kPetFoodCount));
  SendShort(0x77, p);
}

bool LoopbackServer::AnswerPets(const Message& m) {
  if (m.code != 0x97 || m.payload.empty()) return false;
  if (m.payload[0] == 0x0D) {
    if (m.payload.size() < 3) return true;
    const uint16_t food =
        static_cast<uint16_t>(static_cast<uint8_t>(m.payload[1]) | (static_cast<uint8_t>(m.payload[2]) << 8));
    if (food != kPetFood || PetFoodLeft == 0) return true;
    --PetFoodLeft;
    ++PetFeeds;
    PetSatiety = static_cast<uint8_t>(std::min(100, PetSatiety + kPetFeedSatiety));
    // The item taken: id, second word, item byte, count.
    std::string taken = PackWord(food) + PackWord(0);
    taken.push_back('\0');
    taken.push_back('\1');
    SendShort(0x6B, taken);
    SendShort(0xB7, std::string{17, 1});
  } else if (m.payload[0] != 0x19) {
    return false;
  }
  // Tameness, growth, satiety, fatigue, learning, strength, stamina, speed,
  // mood, sickness, growth points, kind, profession and the six life-skill
  // proficiencies, then the name.
  std::string p(1, static_cast<char>(24));
  p.push_back(static_cast<char>(60));
  PetStateLong(p, 12000);
  p.push_back(static_cast<char>(PetSatiety));
  for (uint8_t v : {20, 30, 40, 35, 25, 70, 0, 3}) p.push_back(static_cast<char>(v));
  p.push_back(static_cast<char>(kDemoPetKind & 0xFF));
  p.push_back(static_cast<char>(kDemoPetKind >> 8));
  PetStateLong(p, 0);
  for (int i = 0; i < 6; ++i) PetStateLong(p, 15 * (i + 1));
  p += "旺财";
  SendShort(0xB7, p);
  return true;
}

}  // namespace loopback
