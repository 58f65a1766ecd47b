// The items' received codes of the gem sets: code 169, sub-code 209, the
// gem-set records of equipment that the item descriptions and the inlaying
// read.
#include <span>
#include <string>

#include "features/items/items_received.h"
#include "gamedata/suit_stone_table.h"

// 209: whole 47-byte gem-set records; each replaces the record of its set
// id or is added while the table has room.
void OnGemSetRecords(const std::string& rest) {
  for (size_t at = 0; at + gamedata::kSocketRecordSize <= rest.size(); at += gamedata::kSocketRecordSize) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(rest.data() + at);
    const std::span<const uint8_t> record(bytes, gamedata::kSocketRecordSize);
    const uint16_t key = static_cast<uint16_t>(record[0] | (record[1] << 8));
    if (gamedata::FindSuitStoneEntry(key) < 0 && gamedata::SocketCount >= gamedata::kSocketCapacity) continue;
    gamedata::StoreSocketRecord(record);
  }
}
