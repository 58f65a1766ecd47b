/*
 * Splits a duration into units by whole division and joins the non-zero parts, largest first,
 * through Append. The two millisecond functions share Split; the two that take seconds do their
 * own division.
 */
#include "base/qm_duration.h"

namespace {

struct Parts {
  int64_t days, hours, minutes, seconds, rest;
};

// For 90061500 ms the total is 90061 s: 1 day leaves 3661, 1 hour leaves 61, then 1 minute, 1
// second and a rest of 500 ms.
Parts Split(int64_t ms) {
  Parts p{};
  int64_t total = ms / 1000;
  p.days = total / 86400;
  total -= p.days * 86400;
  p.hours = total / 3600;
  total -= p.hours * 3600;
  p.minutes = total / 60;
  p.seconds = total - p.minutes * 60;
  p.rest = ms - (p.days * 86400 + p.hours * 3600 + p.minutes * 60 + p.seconds) * 1000;
  return p;
}

void Append(std::string& text, int64_t n, const char* unit) {
  // Dropping negative parts as well as zeros is what makes a negative duration come out empty.
  if (n > 0) text += std::to_string(n) + unit;
}

}  // namespace

std::string DurationText(int64_t ms, bool withMs) {
  const Parts p = Split(ms);
  std::string text;
  Append(text, p.days, "天");
  Append(text, p.hours, "时");
  Append(text, p.minutes, "分");
  Append(text, p.seconds, "秒");
  if (withMs) Append(text, p.rest, "毫秒");
  return text;
}

std::string ShortDurationText(int64_t ms, bool withMs) {
  const Parts p = Split(ms);
  std::string text;
  Append(text, p.days, "天");
  Append(text, p.hours, "时");
  // One hour and five minutes shows only the hour.
  if (p.days != 0 || p.hours != 0) return text;
  Append(text, p.minutes, "分");
  Append(text, p.seconds, "秒");
  if (withMs) Append(text, p.rest, "毫秒");
  return text;
}

// Anything under 60 seconds gives an empty text.
std::string SecondsToText(int32_t seconds) {
  std::string text;
  Append(text, seconds / 86400, "天");
  Append(text, (seconds % 86400) / 3600, "小时");
  Append(text, (seconds % 3600) / 60, "分");
  return text;
}

std::string RemainingTimeText(int64_t seconds) {
  if (seconds <= 0) return "无";
  const int64_t minutes = seconds / 60;
  const int64_t hours = minutes / 60;
  const int64_t days = hours / 24;
  std::string text;
  Append(text, days, "天");
  // 93784 s is 1563 whole minutes and 26 whole hours; the remainders leave 1 day, 2 hours, 3
  // minutes, 4 seconds.
  Append(text, hours % 24, "小时");
  Append(text, minutes % 60, "分");
  Append(text, seconds % 60, "秒");
  return text;
}
