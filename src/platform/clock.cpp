#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace platform {
namespace {
FakeClock* g_fake = nullptr;

int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

constexpr int64_t kDelphiEpochDays = -25569;  // 1899-12-30 relative to 1970-01-01
constexpr double kMinDateTime = -693593.0;          // 0001-01-01
constexpr double kMaxDateTime = 2958465.99999999;   // 9999-12-31 23:59:59.999
}  // namespace

uint64_t MonotonicMs() {
  if (g_fake) return g_fake->Ms();
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t TickCount() { return static_cast<uint32_t>(MonotonicMs()); }

LocalDateTime LocalNow() {
  if (g_fake) return g_fake->Wall();
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  // The time zone's conversion is made once a second: within one second of
  // the system clock only the milliseconds differ, and a change of the zone's
  // offset falls on a whole second.
  static std::time_t lastSecs = 0;
  static bool converted = false;
  static LocalDateTime last;
  const std::time_t secs = static_cast<std::time_t>(ms / 1000);
  if (!converted || secs != lastSecs) {
    std::tm tm{};
    localtime_r(&secs, &tm);
    last.year = tm.tm_year + 1900;
    last.month = tm.tm_mon + 1;
    last.day = tm.tm_mday;
    last.hour = tm.tm_hour;
    last.minute = tm.tm_min;
    last.second = tm.tm_sec;
    last.dayOfWeek = tm.tm_wday;
    lastSecs = secs;
    converted = true;
  }
  LocalDateTime t = last;
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

double ToDateTime(const LocalDateTime& t) {
  const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) - kDelphiEpochDays;
  const double frac = (t.hour * 3600000.0 + t.minute * 60000.0 + t.second * 1000.0 + t.millisecond) / 86400000.0;
  // Before the epoch the time of day counts away from zero (-1.25 is
  // 1899-12-29 06:00), as the run time's date-time values do.
  return days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
}

LocalDateTime FromDateTime(double dt) {
  LocalDateTime t;
  // Values from outside (files, the server) may be anything: keep them to
  // the years 1..9999, a value that is no number reads as the epoch.
  if (!std::isfinite(dt)) dt = 0;
  dt = std::clamp(dt, kMinDateTime, kMaxDateTime);
  // The whole part is the day, the fraction's size the time of day, for
  // values on either side of the epoch.
  const double whole = std::trunc(dt);
  int64_t msOfDay = static_cast<int64_t>(std::llround(std::fabs(dt - whole) * 86400000.0));
  int64_t days = static_cast<int64_t>(whole);
  if (msOfDay >= 86400000) {
    msOfDay -= 86400000;
    days += dt < 0 ? -1 : 1;
  }
  CivilFromDays(days + kDelphiEpochDays, t.year, t.month, t.day);
  t.hour = static_cast<int>(msOfDay / 3600000);
  t.minute = static_cast<int>(msOfDay / 60000 % 60);
  t.second = static_cast<int>(msOfDay / 1000 % 60);
  t.millisecond = static_cast<int>(msOfDay % 1000);
  const int64_t unixDays = days + kDelphiEpochDays;
  t.dayOfWeek = static_cast<int>(((unixDays % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return t;
}

double NowAsDateTime() { return ToDateTime(LocalNow()); }

void SleepMs(uint32_t ms) {
  if (g_fake) {
    g_fake->Advance(ms);
    return;
  }
  if (ms) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

FakeClock::FakeClock(uint64_t startMs, LocalDateTime wall) : ms_(startMs), wall_(wall), wallBaseMs_(startMs) { g_fake = this; }
FakeClock::~FakeClock() {
  if (g_fake == this) g_fake = nullptr;
}
void FakeClock::Advance(uint64_t ms) { ms_ += ms; }
LocalDateTime FakeClock::Wall() const {
  const double base = ToDateTime(wall_);
  return FromDateTime(base + static_cast<double>(ms_ - wallBaseMs_) / 86400000.0);
}

}  // namespace platform
