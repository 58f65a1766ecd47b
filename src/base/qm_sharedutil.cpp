#include "base/qm_sharedutil.h"

#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "platform/clock.h"
#include "platform/sysinfo.h"

std::string GetLocalIPList() {
  const std::vector<std::string> addresses = platform::LocalIPv4Addresses();
  return addresses.empty() ? std::string() : addresses.back();
}

namespace {

int32_t Number(std::string_view number, size_t from1, size_t count) {
  const std::string_view part = from1 - 1 < number.size() ? number.substr(from1 - 1, count) : std::string_view();
  return StrToIntChecked(part);
}

bool IsLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

char IdentityCheckChar(std::string_view number) {
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[] = "10X98765432";
  int32_t sum = 0;
  for (size_t i = 0; i < 17; ++i) {
    const std::string_view digit = i < number.size() ? number.substr(i, 1) : std::string_view();
    const int32_t d = StrToIntChecked(digit);
    if (d < 0 || d > 9) RaiseConvertError(digit);
    sum += d * kWeights[i];
  }
  return kCheck[sum % 11];
}

int32_t CheckIdentityCardNo(std::string_view number) {
  if (number.size() != 18) return 1;
  const int32_t century = Number(number, 7, 2);
  if (century != 18 && century != 19 && century != 20) return 2;
  const int32_t year = Number(number, 7, 4);
  const int32_t month = Number(number, 11, 2);
  const int32_t day = Number(number, 13, 2);
  char last = number[17];
  if (last == 'x') last = 'X';
  if (month < 1 || month > 12) return 3;
  switch (month) {
    case 4: case 6: case 9: case 11:
      if (day < 1 || day > 30) return 5;
      break;
    case 2:
      if (day < 1 || day > (IsLeapYear(year) ? 29 : 28)) return 6;
      break;
    default:
      if (day < 1 || day > 31) return 4;
  }
  if (last != IdentityCheckChar(number)) return 7;
  const platform::LocalDateTime today = platform::LocalNow();
  const bool ofAge = today.year > year + 18 ||
                     (today.year == year + 18 && (today.month > month || (today.month == month && today.day > day)));
  return ofAge ? 0 : 8;
}

uint8_t PercentBandCode(uint8_t value) {
  if (value <= 24) return 3;
  if (value <= 49) return 4;
  if (value <= 75) return 0;
  if (value <= 100) return 2;
  return 0;
}

bool FirstByteIsOne(std::string_view text) {
  if (text.empty()) RaiseRangeError();
  return text[0] == 1;
}

void SetBitField(std::span<uint8_t> buffer, uint16_t mask, uint32_t bit, uint8_t value) {
  const size_t at = bit / 8;
  if (buffer.size() < 2 || at > buffer.size() - 2) RaiseRangeError();
  const unsigned s = bit % 8;
  const uint16_t w = static_cast<uint16_t>(buffer[at] | buffer[at + 1] << 8);
  const uint16_t m = static_cast<uint16_t>(mask << s);
  const uint16_t v = static_cast<uint16_t>(value << s);
  const uint16_t result = static_cast<uint16_t>((w & ~m) | (v & m));
  buffer[at] = static_cast<uint8_t>(result & 0xFF);
  buffer[at + 1] = static_cast<uint8_t>(result >> 8);
}
