/*
 * Converts map-move destinations between their fixed-size file records and PlaceRecord values.
 * LoadMoveMaps reads the file and hands its bytes to LoadFromBytes, which builds a new list before
 * replacing the held one. EncodePlaceRecord writes the same field offsets for a single record,
 * without the leading count.
 */
#include "gamedata/plugin_common.h"

#include <algorithm>

#include "gamedata/byte_field.h"
#include "gamedata/data_file.h"
#include "platform/dialog.h"

namespace gamedata {

const std::array<std::string_view, 4> AssistantResourceNames = {"木材", "石头", "钢铁", "炭火"};

std::array<std::uint8_t, kMoveMapRecordSize> EncodePlaceRecord(const PlaceRecord& rec) {
  // Bytes from 273 on are not written below and stay zero.
  std::array<std::uint8_t, kMoveMapRecordSize> b{};
  PutU8(b, 0, rec.shown);
  PutI32(b, 1, rec.number);
  PutShortString(b, 5, 255, rec.name);
  PutU32(b, 261, rec.first);
  PutI32(b, 265, rec.second);
  PutI32(b, 269, rec.third);
  return b;
}

void TPlugIn_Common::LoadFromBytes(std::span<const std::uint8_t> file) {
  std::int32_t stated = file.size() >= 4 ? GetI32(file, 0) : 0;
  std::size_t held = file.size() >= 4 ? (file.size() - 4) / kMoveMapRecordSize : 0;
  // A stated count of 10 in a file of 1246 bytes gives 3, since (1246 - 4) / 414 = 3; a negative
  // count gives an empty list.
  std::size_t n = stated <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(stated), held);
  std::vector<PlaceRecord> places(n);
  for (std::size_t i = 0; i < n; ++i) {
    auto rec = file.subspan(4 + i * kMoveMapRecordSize, kMoveMapRecordSize);
    PlaceRecord& p = places[i];
    p.shown = GetU8(rec, 0);
    // The stored number at offset 1 is ignored in favour of the index.
    p.number = static_cast<std::int32_t>(i);
    p.name = GetShortString(rec, 5, 255);
    p.first = GetU32(rec, 261);
    p.second = GetI32(rec, 265);
    p.third = GetI32(rec, 269);
  }
  places_ = std::move(places);
}

bool TPlugIn_Common::LoadMoveMaps(const std::string& path) {
  auto bytes = ReadDataFile(path);
  if (!bytes) {
    platform::ShowMessageDialog("PlugIn_MoveMap.dat Not Found");
    return false;
  }
  LoadFromBytes(*bytes);
  return true;
}

}  // namespace gamedata
