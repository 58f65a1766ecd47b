// The daily-login reward table dat\DayLoginItem.dat: a 32-bit count and
// 16-byte records (day number, three rewards of an item id and a count).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gamedata {

inline constexpr std::size_t kDayLoginRecordSize = 16;

struct DayLoginReward {
  std::uint16_t itemId = 0;
  std::uint16_t count = 0;
  bool Empty() const { return itemId == 0 || count == 0; }
};

struct DayLoginItemRec {
  std::int32_t day = 0;
  std::array<DayLoginReward, 3> rewards{};
};

class TDayLoginItemTBManager {
 public:
  // Missing file: shows "DayLoginItem.Dat Not Found" and returns false.
  // Otherwise reads the records (a stated count is clamped to the records the
  // file holds), sets MaxDay and returns true.
  bool LoadFromFile(const std::string& path);
  void LoadFromBytes(std::span<const std::uint8_t> file);
  // The record of that day; null for day 0 or a day without a record.
  const DayLoginItemRec* FindByDay(std::int32_t day) const;
  std::int32_t MaxDay() const { return maxDay_; }
  const std::vector<DayLoginItemRec>& Records() const { return records_; }

 private:
  std::vector<DayLoginItemRec> records_;
  std::int32_t maxDay_ = 0;
};

// The file form of one record.
std::array<std::uint8_t, kDayLoginRecordSize> EncodeDayLoginRecord(const DayLoginItemRec& rec);

// Created and loaded by the main window's creation.
extern std::unique_ptr<TDayLoginItemTBManager> DayLoginItemTB;

}  // namespace gamedata
