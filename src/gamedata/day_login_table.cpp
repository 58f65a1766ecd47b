/*
 * Decodes the daily reward table from bytes into records, answers lookups by day and encodes a
 * record back into the same layout. LoadFromFile reads the file and hands its bytes to
 * LoadFromBytes, which replaces the record list and the highest day together. The encoder and the
 * decoder must agree on every offset.
 */
#include "gamedata/day_login_table.h"

#include <algorithm>

#include "gamedata/byte_field.h"
#include "gamedata/data_file.h"
#include "platform/dialog.h"

namespace gamedata {

std::unique_ptr<TDayLoginItemTBManager> DayLoginItemTB;

std::array<std::uint8_t, kDayLoginRecordSize> EncodeDayLoginRecord(const DayLoginItemRec& rec) {
  std::array<std::uint8_t, kDayLoginRecordSize> b{};
  PutI32(b, 0, rec.day);
  for (int i = 0; i < 3; ++i) {
    PutU16(b, 4 + 4 * i, rec.rewards[i].itemId);
    PutU16(b, 6 + 4 * i, rec.rewards[i].count);
  }
  return b;
}

void TDayLoginItemTBManager::LoadFromBytes(std::span<const std::uint8_t> file) {
  std::int32_t stated = file.size() >= 4 ? GetI32(file, 0) : 0;
  // A partial record at the end is dropped: 40 bytes give (40 - 4) / 16 = 2 records.
  std::size_t held = file.size() >= 4 ? (file.size() - 4) / kDayLoginRecordSize : 0;
  std::size_t n = stated <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(stated), held);
  std::vector<DayLoginItemRec> records(n);
  std::int32_t maxDay = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t at = 4 + i * kDayLoginRecordSize;
    DayLoginItemRec& r = records[i];
    r.day = GetI32(file, at);
    for (int k = 0; k < 3; ++k) r.rewards[k] = {GetU16(file, at + 4 + 4 * k), GetU16(file, at + 6 + 4 * k)};
    maxDay = std::max(maxDay, r.day);
  }
  // Pointers from earlier FindByDay calls are invalid after this, since they point into the
  // replaced list.
  records_ = std::move(records);
  maxDay_ = maxDay;
}

bool TDayLoginItemTBManager::LoadFromFile(const std::string& path) {
  auto bytes = ReadDataFile(path);
  if (!bytes) {
    platform::ShowMessageDialog("DayLoginItem.Dat Not Found");
    return false;
  }
  LoadFromBytes(*bytes);
  return true;
}

const DayLoginItemRec* TDayLoginItemTBManager::FindByDay(std::int32_t day) const {
  if (day == 0) return nullptr;
  // If a day occurs twice, the earlier record wins.
  for (const DayLoginItemRec& r : records_)
    if (r.day == day) return &r;
  return nullptr;
}

}  // namespace gamedata
