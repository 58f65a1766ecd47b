// The loopback server's map objects of the skills around a point: two camp
// fires (184/20), a sand castle (184/92) with its growth (184/91), the
// wishing tree of the map lit by a recent wish (184/162), four resource
// zones of the given owner (189/2: ore, trees, fish, seeds) and a placed
// stall with a sign (189/46).
#include <string>

#include "base/qm_bytes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

std::string MapObjectBytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

std::string MapObjectZone(uint16_t code, uint32_t owner, uint16_t zone, int32_t x, int32_t y) {
  return PackWord(code) + PackLong(owner) + PackWord(zone) + PackWord(static_cast<uint16_t>(x)) +
         PackWord(static_cast<uint16_t>(y)) + MapObjectBytes({1});
}

std::string MapObjectText(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

}  // namespace

void LoopbackServer::SendSkillMapObjects(uint32_t owner, int32_t x, int32_t y) {
  const auto at = [](int32_t v) { return PackWord(static_cast<uint16_t>(v)); };
  // Fires: a big one with fish on the grill, a small one without a grill.
  SendShort(0xB8, MapObjectBytes({20}) + PackLong(kMapObjectFire) + at(x - 150) + at(y + 60) + MapObjectBytes({3, 0}) +
                      PackLong(kMapObjectFire + 1) + at(x + 170) + at(y + 110) + MapObjectBytes({0, 2}));
  // The castle of kMapObjectFire's organisation, grown to 45.
  SendShort(0xB8, MapObjectBytes({92}) + PackLong(kMapObjectFire) + at(x - 60) + at(y - 40) + MapObjectBytes({2}));
  SendShort(0xB8, MapObjectBytes({91}) + PackLong(kMapObjectFire) + MapObjectBytes({45}));
  // The tree, wished on 5 seconds ago.
  SendShort(0xB8, MapObjectBytes({162}) + PackWord(OwnMap) + at(x + 300) + at(y - 20) + PackWord(5));
  // The zones.
  SendShort(0xBD, MapObjectBytes({2}) + MapObjectZone(59002, owner, kMapObjectZone, x + 40, y - 60) +
                      MapObjectZone(59301, owner, kMapObjectZone + 1, x - 280, y - 60) +
                      MapObjectZone(59511, owner, kMapObjectZone + 2, x + 200, y - 200) +
                      MapObjectZone(59605, owner, kMapObjectZone + 3, x - 250, y + 150));
  // A placed stall of style 3 with two sign lines.
  SendShort(0xBD, MapObjectBytes({46}) + PackLong(kMapObjectFire) + PackLong(static_cast<uint32_t>(x + 40)) +
                      PackLong(static_cast<uint32_t>(y + 190)) + MapObjectBytes({2, 3, 0, 2}) +
                      MapObjectText("Fresh fish") + MapObjectText("Cheap") + MapObjectText("Stall"));
}

}  // namespace loopback
