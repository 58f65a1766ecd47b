// Crafting: the kit of materials the demo role crafts with (also handed
// over for the chat line "/ore", the demo's way to the town's spinning
// wheel), and the craft request (0x1B), which takes the recipe's material
// and gives its product: the spinning wheel's thread and the furnace's iron.
#include <string>

#include "base/qm_bytes.h"
#include "gendata/recipes.h"
#include "loopback/loopback_server.h"

namespace loopback {

namespace {

// An item added to the bag (0x77): id, second word, item byte, count.
std::string CraftItemPayload(uint16_t id, uint8_t count) {
  std::string p;
  p.push_back(static_cast<char>(id & 0xFF));
  p.push_back(static_cast<char>(id >> 8));
  p += std::string(3, '\0');
  p.push_back(static_cast<char>(count));
  return p;
}

}  // namespace

void LoopbackServer::SendCraftKit() { SendShort(0x77, CraftItemPayload(kCraftKitMaterial, kCraftKitCount)); }

bool LoopbackServer::AnswerCraft(const Message& m) {
  if ((m.code == 0x02 || m.code == 0x04) && m.payload.find("/ore") != std::string::npos) {
    SendCraftKit();
    return true;
  }
  if (m.code != 0x1B) return false;
  CraftRequests.push_back(m.payload);
  // Record number (2) first; the rest names the piece of an upgrade.
  if (m.payload.size() < 2) return true;
  const uint16_t record =
      static_cast<uint16_t>(static_cast<uint8_t>(m.payload[0]) | (static_cast<uint8_t>(m.payload[1]) << 8));
  // The material leaves the bag as the use of an item does.
  const auto take = [this](uint16_t material) {
    std::string taken = CraftItemPayload(material, 1).substr(0, 5);
    taken.push_back('\1');
    SendShort(0x0B, taken);
  };
  if (record == kCraftKitRecord) {
    take(kCraftKitMaterial);
    SendShort(0x77, CraftItemPayload(kCraftKitProduct, 1));
  } else if (record == gendata::kSmeltingRecord) {
    // The furnace answers as a smelting skill's work does (189/19: the
    // product, its second word and count, no skill change), which names
    // what was made in the message log.
    take(gendata::kIronOre);
    SendShort(0xBD, std::string(1, '\x13') + PackWord(gendata::kSmeltedIron) + PackWord(0) + std::string(1, '\1'));
  }
  return true;
}

}  // namespace loopback
