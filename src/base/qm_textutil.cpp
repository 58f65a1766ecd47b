#include "base/qm_textutil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/qm_bytes.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/sysinfo.h"

const std::array<uint16_t, 60> SpecialDoubleByteCodes = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61,
};

bool SimplifiedChineseSystem = true;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal value of a text of digits, saturated at 10^18.
uint64_t DigitsValue(std::string_view digits) {
  constexpr uint64_t kCap = 1000000000000000000ULL;
  uint64_t v = 0;
  for (char c : digits) {
    v = v * 10 + static_cast<uint64_t>(c - '0');
    if (v >= kCap) return kCap;
  }
  return v;
}

std::string PadTo8(uint64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  return digits;
}

}  // namespace

std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string TrimBlanks(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<uint8_t>(text[first]) <= 32) ++first;
  while (last > first && static_cast<uint8_t>(text[last - 1]) <= 32) --last;
  return std::string(text.substr(first, last - first));
}

std::string RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c);
  }
  return out;
}

bool IsAllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool TryStrToInt(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToIntChecked(std::string_view text) {
  int32_t v = 0;
  if (!TryStrToInt(text, v)) RaiseConvertError(text);
  return v;
}

int32_t StrToIntOrZero(std::string_view text) {
  int32_t v = 0;
  return TryStrToInt(text, v) ? v : 0;
}

void FormatPrefixedNumber(std::string_view prefix, int32_t value, int32_t width, std::string& out) {
  if (width > 8) RaiseRangeError();
  int64_t limit = 1;
  for (int32_t i = 0; i < width + 1; ++i) limit *= 10;
  if (value >= limit) return;
  std::string digits = PadTo8(static_cast<uint64_t>(value < 0 ? -static_cast<int64_t>(value) : value));
  out = std::string(prefix) + (value < 0 ? "-" : "") + digits;
}

std::string NormalizeAccountName(std::string_view typed, std::string_view prefix) {
  std::string out(typed);
  if (IsAllDigits(typed)) {
    // Ten-digit values up to 2147483647 are sent as typed; a value beyond
    // 32 bits reads as 0.
    FormatPrefixedNumber(prefix, StrToIntOrZero(typed), 8, out);
    return out;
  }
  const std::string s = RemoveSpaces(typed);
  if (s.size() >= 10) return out;
  const size_t firstDigit = std::find_if(s.begin(), s.end(), IsDigit) - s.begin();
  const std::string_view letters = std::string_view(s).substr(0, firstDigit);
  const std::string_view digits = std::string_view(s).substr(firstDigit);
  if (!digits.empty() && IsAllDigits(digits)) out = std::string(letters) + PadTo8(DigitsValue(digits));
  return out;
}

std::string GetField(std::string_view text, int32_t n, char delimiter) {
  std::string s = std::string(text) + delimiter;
  std::string_view rest = s;
  for (int32_t i = 1;; ++i) {
    const size_t p = rest.find(delimiter);
    if (p == std::string_view::npos) return {};
    if (i == n) return std::string(rest.substr(0, p));
    if (i > n) return {};  // n below 1
    rest.remove_prefix(p + 1);
  }
}

std::string FileVersion(const std::string& path) {
  if (path.empty()) return {};
  std::error_code ec;
  if (std::filesystem::equivalent(path, "/proc/self/exe", ec)) return platform::ProgramVersionText();
  return {};
}

bool IsSimplifiedChinese() {
  SimplifiedChineseSystem = platform::IsSimplifiedChineseLocale(platform::SystemLocale());
  return SimplifiedChineseSystem;
}

std::string ReverseText(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

std::string UpperCaseLetters(std::string_view text) { return platform::UpperCaseGbk(text); }

bool IsBlankChar(uint8_t mode, uint8_t b1, uint8_t b2) {
  if (mode == 1) return b1 == 0 || b1 == 0x20;
  if (mode == 2) {
    const uint16_t code = static_cast<uint16_t>(b1 << 8 | b2);
    return std::find(SpecialDoubleByteCodes.begin(), SpecialDoubleByteCodes.end(), code) !=
           SpecialDoubleByteCodes.end();
  }
  return false;
}

std::string DateTimeToText(double dateTime) {
  const platform::LocalDateTime t = platform::FromDateTime(dateTime);
  std::string text = std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
  if (t.hour == 0 && t.minute == 0 && t.second == 0 && t.millisecond == 0) return text;
  char time[16];
  std::snprintf(time, sizeof time, " %d:%02d:%02d", t.hour, t.minute, t.second);
  return text + time;
}

void ShowSystemMessage(std::string_view text) { platform::ShowMessageDialog(std::string(text)); }

std::string JoinText(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (std::string_view part : parts) text.append(part);
  return text;
}

std::string PaddedNumber(int64_t n, size_t width, char fill) {
  const std::string digits = std::to_string(n);
  if (digits.size() >= width) return digits;
  std::string text(width - digits.size(), fill);
  text += digits;
  return text;
}

void AppendPadded(std::string& text, std::string_view field, size_t width) {
  text += field;
  if (field.size() < width) text.append(width - field.size(), ' ');
}

std::string CutAtCharacter(std::string_view text, size_t limit, bool dropHalfAtEnd) {
  return std::string(text.substr(0, CutLengthAtCharacter(text, limit, dropHalfAtEnd)));
}

size_t CutLengthAtCharacter(std::string_view text, size_t limit, bool dropHalfAtEnd) {
  size_t end = 0;
  while (end < text.size()) {
    const auto b = static_cast<uint8_t>(text[end]);
    size_t step = b >= 0x81 && b <= 0xFE ? 2 : 1;
    if (end + step > text.size()) {
      if (dropHalfAtEnd) break;
      step = 1;
    }
    if (end + step > limit) break;
    end += step;
  }
  return end;
}
