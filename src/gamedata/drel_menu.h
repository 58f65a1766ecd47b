// The small field, calendar and facing routines shared by the list and
// service windows and their neighbours: little-endian fields inside message
// strings (positions from 1), the game calendar's date text, the facing of a
// walking figure and the item-kind groups of the role's first containers.
// Plain functions without state.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/qm_bytes.h"

namespace Drel_Menu {

// The one packer pair of the program (base/qm_bytes.h): low byte first,
// higher bits dropped.
using ::PackLong;
using ::PackWord;

// 0..65535 from bytes 1 and 2; range error for a shorter text.
uint16_t UnpackWord(std::string_view text);
// The signed 32-bit value of bytes 1..4; range error for a shorter text.
int32_t UnpackLong(std::string_view text);
// The signed 32-bit value of bytes position..position + 3 (position from 1);
// range error when they are not all there.
int32_t UnpackLongAt(std::string_view text, int32_t position);

// Quarter hours per day, month and year of the game calendar, and the last
// time whose year index fits its 8 bits.
inline constexpr uint32_t kQuartersPerDay = 96;
inline constexpr uint32_t kQuartersPerMonth = 2880;
inline constexpr uint32_t kQuartersPerYear = 34560;
inline constexpr uint32_t kLastGameTime = 256 * kQuartersPerYear - 1;

// "玄穹<y>年<m>月<d>日<double hour>时<q>刻" of a game time in quarter hours;
// year, month and day counted from 1, the quarter from 0. Range error above
// kLastGameTime.
std::string GameDateText(uint32_t quarters);


// 0..7: where point 1 lies as seen from point 2 (0 up, counter-clockwise in
// 45-degree steps; screen y grows downwards); equal points give 0.
int32_t OctantOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The facing code from point 1 towards point 2: (OctantOf + 4) mod 8.
int32_t FacingTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The item-kind groups of the role's first four containers, tested in this
// order.
inline bool IsKindBelow10(uint8_t kind) { return kind <= 9; }
inline bool IsKind10To17(uint8_t kind) { return kind >= 10 && kind <= 17; }
inline bool IsKind18To39(uint8_t kind) { return kind >= 18 && kind <= 39 && kind != 34; }
inline bool IsKind34(uint8_t kind) { return kind == 34; }

}  // namespace Drel_Menu

// The competition windows' calendar texts (the pet windows show them): the
// same game time in padded parts.
namespace GameCalendar {

// A game time split into its year (from 0), month 1..12 and day 1..30.
struct GameDate {
  uint32_t Year = 0;
  int32_t Month = 1, Day = 1;
};
GameDate SplitGameDate(uint32_t quarters);
// n in decimal, after one space when it is below 10.
std::string PadGameNumber(uint32_t n);
// The calendar texts of a game time: 1 month and day ("%2d月%2d日"), 2 the
// year, 3 the month, 4 the day, 5 the double hour (0..11), 6 the quarter
// (0..7); any other part the month, day, double-hour name and quarter
// (" 1月 1日子时0刻").
std::string GameDateText(uint32_t quarters, uint8_t part);
// (Drel_Menu::GameDateText gives the full text with the year.)

}  // namespace GameCalendar
