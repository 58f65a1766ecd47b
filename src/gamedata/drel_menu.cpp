/*
 * Reads integers out of message strings, turns game times into dates and texts, and works out the
 * direction between two points. Both date routines split a count of quarter hours by division and
 * remainder. Drel_Menu counts the year from 1 and refuses late times, while GameCalendar counts it
 * from 0 and sets no upper limit.
 */
#include "gamedata/drel_menu.h"

#include "gamedata/const_texts.h"

namespace Drel_Menu {

uint16_t UnpackWord(std::string_view text) { return WordAt(text, 1); }

int32_t UnpackLong(std::string_view text) { return ReadIntAt(text, 1); }

int32_t UnpackLongAt(std::string_view text, int32_t position) { return ReadIntAt(text, position); }

std::string GameDateText(uint32_t quarters) {
  if (quarters > kLastGameTime) RaiseRangeError();
  // Each remainder feeds the next smaller unit. For 37545 the year index is 1 with 2985 left, the
  // month index 1 with 105 left, the day index 1 with 9 left, which is double hour 1 and quarter
  // 1.
  const uint32_t year = quarters / kQuartersPerYear;
  uint32_t r = quarters % kQuartersPerYear;
  const uint32_t month = r / kQuartersPerMonth;
  r %= kQuartersPerMonth;
  const uint32_t day = r / kQuartersPerDay;
  r %= kQuartersPerDay;
  return "玄穹" + std::to_string(year + 1) + "年" + std::to_string(month + 1) + "月" + std::to_string(day + 1) + "日" +
         std::string(gamedata::DoubleHourNames[r / 8]) + "时" + std::to_string(r % 8) + "刻";
}

namespace {

// The sign of a test value, as the rules below compare it.
int DrelSign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

int32_t OctantOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  constexpr double k = 0.41421;  // tan 22.5 degrees, as five digits
  const double dx = static_cast<double>(x1) - x2;
  const double dy = static_cast<double>(y2) - y1;  // positive: point 1 above point 2
  // The four signs tell on which side of each dividing line between octants point 1 lies. With
  // point 1 ten units to the left, dx = -10 and dy = 0 make all four -1, and only the rule for 2
  // holds.
  const int a = DrelSign(k * dx - dy), b = DrelSign(dx - k * dy), c = DrelSign(dx + k * dy), d = DrelSign(k * dx + dy);
  int32_t result = 0;
  // Each rule pairs a strict test with an inclusive one, so a direction on a dividing line falls
  // to one octant. Equal points make every sign 0, no rule holds and the initial 0 stays.
  if (c >= 0 && b < 0) result = 0;
  if (d >= 0 && c < 0) result = 1;
  if (a <= 0 && d < 0) result = 2;
  if (b <= 0 && a > 0) result = 3;
  if (c <= 0 && b > 0) result = 4;
  if (d <= 0 && c > 0) result = 5;
  if (a >= 0 && d > 0) result = 6;
  if (b >= 0 && a < 0) result = 7;
  return result;
}

int32_t FacingTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return (OctantOf(x1, y1, x2, y2) + 4) % 8; }

}  // namespace Drel_Menu

namespace GameCalendar {

using Drel_Menu::kQuartersPerDay;
using Drel_Menu::kQuartersPerMonth;
using Drel_Menu::kQuartersPerYear;

GameDate SplitGameDate(uint32_t quarters) {
  GameDate d;
  d.Year = quarters / kQuartersPerYear;
  // A year is exactly 12 months of 2880 quarters, so the day below can be taken from the full
  // count without removing the year first.
  d.Month = static_cast<int32_t>(quarters % kQuartersPerYear / kQuartersPerMonth) + 1;
  d.Day = static_cast<int32_t>(quarters % kQuartersPerMonth / kQuartersPerDay) + 1;
  return d;
}

std::string PadGameNumber(uint32_t n) { return (n < 10 ? " " : "") + std::to_string(n); }

std::string GameDateText(uint32_t quarters, uint8_t part) {
  const GameDate d = SplitGameDate(quarters);
  // The remainder is at most 95, so hour is at most 11 and stays within the twelve double-hour
  // names.
  const uint32_t hour = quarters % kQuartersPerDay / 8, quarter = quarters % 8;
  const std::string monthDay =
      PadGameNumber(static_cast<uint32_t>(d.Month)) + "月" + PadGameNumber(static_cast<uint32_t>(d.Day)) + "日";
  switch (part) {
    case 1: return monthDay;
    case 2: return std::to_string(d.Year);
    case 3: return PadGameNumber(static_cast<uint32_t>(d.Month));
    case 4: return PadGameNumber(static_cast<uint32_t>(d.Day));
    case 5: return PadGameNumber(hour);
    case 6: return PadGameNumber(quarter);
    default: return monthDay + std::string(gamedata::DoubleHourNames[hour]) + "时" + std::to_string(quarter) + "刻";
  }
}

}  // namespace GameCalendar
