// The map objects of the demo town: a ground item the own character can
// pick up, the pick-up answers, and a companion and a horse following the
// own character, until it is left at a stable.
#include <algorithm>
#include <string>

#include "loopback/loopback_server.h"

namespace loopback {

namespace {

void Word(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void Long(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t WordAt(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

// The 9-byte ground-item record: id, value, kind, x, y.
std::string Record(uint16_t id, uint16_t value, uint8_t kind, uint16_t x, uint16_t y) {
  std::string r;
  Word(r, id);
  Word(r, value);
  r.push_back(static_cast<char>(kind));
  Word(r, x);
  Word(r, y);
  return r;
}

}  // namespace

void LoopbackServer::SendMapObjects(uint16_t map) {
  std::string list;
  for (const GroundItem& g : GroundItems)
    if (g.map == map) list += Record(g.id, g.value, g.kind, g.x, g.y);
  SendShort(0x3D, list);
  if (map != kTownMap) return;
  SendPlacedStall();
  SendOwnFollowers();
}

void LoopbackServer::SendOwnFollowers() {
  std::string guard;
  Long(guard, static_cast<uint32_t>(OwnRoleId()));
  Word(guard, kCompanionKind);
  SendShort(0x86, guard);
  // A horse left at a stable stays there.
  if (HorseStabled) return;
  // The own horse (0xAC sub-code 6: character, kind 1..6, name), led on foot.
  std::string horse(1, static_cast<char>(6));
  Long(horse, static_cast<uint32_t>(OwnRoleId()));
  horse.push_back(static_cast<char>(kOwnHorseKind));
  horse += kOwnHorseName;
  SendShort(0xAC, horse);
}

bool LoopbackServer::AnswerObjects(const Message& m) {
  if (m.code == 0x9F && m.payload.size() == 1 && m.payload[0] == 0x04) {
    // The own horse left at the stable of the map the character enters.
    HorseStabled = true;
    return true;
  }
  if (m.code != 0x0F || m.payload.size() < 9) return false;
  // x, y, kind, item, value.
  const uint16_t x = WordAt(m.payload, 0), y = WordAt(m.payload, 2);
  const auto kind = static_cast<uint8_t>(m.payload[4]);
  const uint16_t id = WordAt(m.payload, 5), value = WordAt(m.payload, 7);
  ++PickUps;
  const auto it = std::find_if(GroundItems.begin(), GroundItems.end(), [&](const GroundItem& g) {
    return g.map == OwnMap && g.id == id && g.value == value && g.x == x && g.y == y && g.kind == kind;
  });
  if (it == GroundItems.end()) {
    SendShort(0xA8, Record(id, value, kind, x, y));
    return true;
  }
  GroundItems.erase(it);
  SendShort(0x10, Record(id, value, kind, x, y));
  return true;
}

}  // namespace loopback
