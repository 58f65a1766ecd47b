// Texts that show a duration to the player (GBK).
#pragma once
#include <cstdint>
#include <string>

// Every non-zero part: days, hours, minutes, seconds and, with withMs, the
// milliseconds ("1天1时1分1秒500毫秒"). Empty for zero or a negative duration.
std::string DurationText(int64_t ms, bool withMs);
// The two largest parts: days and hours when either is set; otherwise
// minutes, seconds and (withMs) milliseconds.
std::string ShortDurationText(int64_t ms, bool withMs);
// Days, hours and minutes of a number of seconds ("1小时1分"); seconds are
// not shown.
std::string SecondsToText(int32_t seconds);
// Days, hours, minutes and seconds of a number of seconds, each part that
// is not 0 ("1天2小时3分4秒"); "无" for 0 or less.
std::string RemainingTimeText(int64_t seconds);
