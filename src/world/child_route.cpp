/*
 * Loads two tables of walking routes, the lines between places and the point lists inside cities,
 * and answers where a walker is after a number of seconds. A route code is split into key, line
 * number and direction; FindLine matches the first two, and GetLine uses the direction to order
 * the waypoints. LinePointAt and CityPointAt then add up leg lengths at kPixelsPerSecond until the
 * elapsed time is passed. The tables are filled by ReadLines and ReadCities, so lookups find
 * nothing until those have run.
 */
#include "world/child_route.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/data_file.h"
#include "graphics/mrgfile.h"

TChild_Route* ChildRoute = nullptr;

namespace {

struct RouteCode {
  uint16_t Key = 0;
  uint8_t LineNo = 0;
  uint8_t Direction = 0;
};

RouteCode ParseRouteCode(int32_t code) {
  RouteCode r;
  r.LineNo = static_cast<uint8_t>((code / 10) % 10);
  r.Direction = static_cast<uint8_t>(code % 10);
  // These four share one key that the formula cannot give: 9811 would make 98000, which does not
  // fit in 16 bits. Line number and direction still come from the digits.
  if (code == 9811 || code == 9812 || code == 9851 || code == 9852) r.Key = 9852;
  else r.Key = static_cast<uint16_t>((code / 100) * 1000);
  return r;
}

int32_t RouteStep(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const int32_t dx = x1 - x0, dy = y1 - y0;
  // Widened to double before multiplying, since the square of a large 16-bit difference overflows
  // int32_t. The fraction is dropped for each leg: 10 by 10 counts as 14.
  return static_cast<int32_t>(std::trunc(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy)));
}

std::optional<std::string> RouteFileBytes(const char* name) {
  auto bytes = gamedata::ReadDataFile(MrgResolveName(name));
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

TChild_Route::TChild_Route(bool loadFiles) {
  if (!loadFiles) return;
  try {
    if (auto bytes = RouteFileBytes("dat\\ChildLine.dat")) ReadLines(*bytes);
  } catch (const std::exception& e) {
    LogWarning(e.what());
  }
  // A try of its own, so a line table that fails to parse does not keep the cities from loading.
  try {
    if (auto bytes = RouteFileBytes("dat\\CityChild.dat")) ReadCities(*bytes);
  } catch (const std::exception& e) {
    LogWarning(e.what());
  }
}

void TChild_Route::ReadLines(std::string_view file) {
  const FieldReader r(file, "dat\\ChildLine.dat");
  // The stored count is capped by the whole records that the file's size has room for.
  const size_t count = std::min<size_t>(r.U16(0, "line count"), (r.Size() - 2) / kLineRecordSize);
  Lines.assign(count, Line{});
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 2 + i * kLineRecordSize;
    Line& l = Lines[i];
    l.LineNo = r.U8(at, "line number");
    l.Key = r.U16(at + 1, "key");
    l.Word = r.U16(at + 3, "word");
    for (size_t k = 0; k < kWaypoints; ++k)
      l.Waypoints[k] = {r.U16(at + 5 + 4 * k, "waypoint x"), r.U16(at + 7 + 4 * k, "waypoint y")};
    l.Byte = r.U8(at + 85, "byte");
  }
}

void TChild_Route::ReadCities(std::string_view file) {
  const FieldReader r(file, "dat\\CityChild.dat");
  CityCount = static_cast<uint16_t>(std::min<size_t>(r.U16(0, "city count"), (r.Size() - 2) / kCityRecordSize));
  CitySlots.assign(static_cast<size_t>(CityCount) * kCitySlots, CityPoint{});
  for (size_t i = 0; i < CitySlots.size(); ++i) {
    const size_t at = 2 + 8 * i;
    CitySlots[i] = {r.U32(at, "map id"), r.U16(at + 4, "x"), r.U16(at + 6, "y")};
  }
  for (auto& list : CityLists) list.clear();
  for (size_t c = 0; c < std::min<size_t>(CityCount, kCities); ++c)
    for (size_t s = 0; s < kCitySlots; ++s) {
      const CityPoint& p = CitySlots[c * kCitySlots + s];
      // Unused slots are skipped, so an index into CityLists is not a slot number in CitySlots.
      if (p.MapId != 0 && p.X != 0) CityLists[c].push_back(p);
    }
}

const TChild_Route::Line* TChild_Route::FindLine(int32_t code) const {
  const RouteCode rc = ParseRouteCode(code);
  for (const Line& l : Lines)
    if (l.Key == rc.Key && l.LineNo == rc.LineNo) return &l;
  return nullptr;
}

TChild_Route::Line TChild_Route::GetLine(int32_t code) const {
  const Line* l = FindLine(code);
  if (!l) return {};
  Line out = *l;
  const RouteCode rc = ParseRouteCode(code);
  // Lines are stored in the order of direction 1; any other digit walks them backwards. The copy
  // is reversed, never the table.
  if (rc.Direction != 1) std::reverse(out.Waypoints.begin(), out.Waypoints.end());
  out.Direction = rc.Direction;
  return out;
}

void TChild_Route::LinePointAt(int32_t code, int32_t seconds, bool& found, int32_t& index) const {
  found = FindLine(code) != nullptr;
  index = 0;
  if (seconds <= 0 || !found) return;
  const Line l = GetLine(code);
  int32_t total = 0;
  for (int i = 0; i + 1 < kWaypoints; ++i) {
    total += RouteStep(l.Waypoints[static_cast<size_t>(i)].X, l.Waypoints[static_cast<size_t>(i)].Y,
                       l.Waypoints[static_cast<size_t>(i + 1)].X, l.Waypoints[static_cast<size_t>(i + 1)].Y);
    // Whole seconds are compared, and the index given is the end of the leg being walked. Past the
    // last leg it stays on the final waypoint.
    if (total / kPixelsPerSecond > seconds) {
      index = i + 1;
      return;
    }
  }
  index = kWaypoints - 1;
}

void TChild_Route::CityPointAt(int32_t city, int32_t seconds, bool& found, int32_t& index) const {
  index = 0;
  found = false;
  if (city < 0 || city >= std::min<int32_t>(CityCount, kCities)) return;
  const std::vector<CityPoint>& list = CityLists[static_cast<size_t>(city)];
  found = true;
  index = static_cast<int32_t>(list.size()) - 1;
  if (list.size() < 2) {
    // An empty list still counts as found, with index 0.
    index = std::max(index, 0);
    return;
  }
  int32_t total = 0;
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    const CityPoint& a = list[i];
    const CityPoint& b = list[i + 1];
    // A step between two maps costs no time, as their coordinates are not comparable.
    if (a.MapId == b.MapId) total += RouteStep(a.X, a.Y, b.X, b.Y);
    if (total / kPixelsPerSecond > seconds) {
      index = static_cast<int32_t>(i) + 1;
      return;
    }
  }
}

// key goes in as a place and comes out as the first of three route codes. For an unknown place key
// and second become 0 while third keeps the caller's value.
void TChild_Route::GetMarketPoint(int32_t& key, int32_t& second, int32_t& third) {
  struct MarketRow {
    int32_t Codes[3];
  };
  MarketRow row{};
  switch (key) {
    case 1000: row = {{121, 642, 691}}; break;
    case 2000: row = {{241, 521, 551}}; break;
    case 3000:
    case 9351: row = {{311, 312, 371}}; break;
    case 4000: row = {{421, 342, 371}}; break;
    case 5000:
    case 9151:
    case 9350:
    case 9353: row = {{531, 532, 551}}; break;
    case 6000:
    case 9352:
    case 9354:
    case 9355: row = {{631, 632, 691}}; break;
    case 7000: row = {{731, 811, 861}}; break;
    case 8000: row = {{821, 822, 861}}; break;
    case 9000: row = {{931, 112, 691}}; break;
    case 9852: row = {{9811, 9812, 9851}}; break;
    default:
      key = 0;
      second = 0;
      return;
  }
  key = row.Codes[0];
  second = row.Codes[1];
  third = row.Codes[2];
}
