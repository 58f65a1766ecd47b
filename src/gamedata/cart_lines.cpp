/*
 * Answers questions about six fixed coach and ferry routes from tables built into the program;
 * nothing here changes at run time. Each position lookup goes through RouteView, which turns a
 * route number into its stop list, and StationAt, HomeStation and StopName build on one another
 * from there. Positions count from 1, so 0 can mean that there is no such stop. Names are a base
 * text from const_texts plus a suffix chosen by the station or route number.
 */
#include "gamedata/cart_lines.h"

#include <array>
#include <string_view>

#include "gamedata/const_texts.h"

namespace CartLines {

namespace {

// Stop order of each route by station code; the last stop repeats the first.
constexpr std::array<uint8_t, 10> kCartRoute1 = {1, 10, 2, 3, 18, 4, 19, 5, 17, 1};
// Route 1 driven backwards, as route 4 is route 3 backwards. A stop changed in one list of a pair
// must change in the other too, or the two directions no longer match.
constexpr std::array<uint8_t, 10> kCartRoute2 = {1, 17, 5, 19, 4, 18, 3, 2, 10, 1};
constexpr std::array<uint8_t, 12> kCartRoute3 = {4, 6, 7, 3, 8, 11, 12, 10, 1, 13, 9, 4};
constexpr std::array<uint8_t, 12> kCartRoute4 = {4, 9, 13, 1, 10, 12, 11, 8, 3, 7, 6, 4};
constexpr std::array<uint8_t, 3> kCartRoute5 = {14, 16, 14};
constexpr std::array<uint8_t, 3> kCartRoute6 = {14, 15, 14};

// Stops points into the constant arrays above, so a view stays valid for the whole run. Count
// includes the return stop.
struct CartRouteView {
  const uint8_t* Stops;
  int Count;
};

// An unknown route gives a null pointer with a count of 0; callers compare with Count before they
// read, so the null is never followed.
CartRouteView RouteView(int route) {
  switch (route) {
    case 1: return {kCartRoute1.data(), static_cast<int>(kCartRoute1.size())};
    case 2: return {kCartRoute2.data(), static_cast<int>(kCartRoute2.size())};
    case 3: return {kCartRoute3.data(), static_cast<int>(kCartRoute3.size())};
    case 4: return {kCartRoute4.data(), static_cast<int>(kCartRoute4.size())};
    case 5: return {kCartRoute5.data(), static_cast<int>(kCartRoute5.size())};
    case 6: return {kCartRoute6.data(), static_cast<int>(kCartRoute6.size())};
    default: return {nullptr, 0};
  }
}

constexpr std::array<std::string_view, 12> kDoubleHours = {"子", "丑", "寅", "卯", "辰", "巳",
                                                          "午", "未", "申", "酉", "戌", "亥"};

// The number of characters of a GBK text (a byte of 0x80 or more starts a
// double-byte character).
std::vector<std::string> CartNameCharacters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    // A high byte takes the next byte with it, but as the last byte of the text it stands alone.
    // Two double-byte characters and a digit (5 bytes) give three entries.
    const size_t n = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

int StopCount(int route) { return RouteView(route).Count; }

uint8_t StationAt(int route, int position) {
  const CartRouteView v = RouteView(route);
  // On route 1, position 2 reads Stops[1], station 10; position 10 is station 1 again and position
  // 11 gives 0.
  return position >= 1 && position <= v.Count ? v.Stops[position - 1] : 0;
}

int PositionOf(int route, int station) {
  const CartRouteView v = RouteView(route);
  // Stops before the last entry, so station 1 on route 1 is found at position 1 and not at 10.
  for (int i = 0; i + 1 < v.Count; ++i)
    if (v.Stops[i] == station) return i + 1;
  return 0;
}

uint8_t HomeStation(int route) { return StationAt(route, 1); }

std::vector<int> RoutesSoldAt(int station) {
  switch (station) {
    case 2:
    case 5: return {1, 2};
    case 14: return {5, 6};
    case 15: return {6};
    case 16: return {5};
    // This case does not look at the stop lists: station 6 lies on routes 3 and 4 only and still
    // gets all four.
    default: return {1, 2, 3, 4};
  }
}

uint16_t TicketItemOf(int route) { return static_cast<uint16_t>(38000 + route); }

bool IsPort(int station) { return station >= 14 && station <= 16; }

std::string StationName(int station) {
  if (station < 1 || station > kStationCount) return {};
  std::string name(gamedata::StationNames[static_cast<size_t>(station)]);
  // Ports must be tested before the lower bounds below: 14 would also pass the test for 10 and
  // lose its suffix. Only 10 to 13 keep the bare name.
  if (IsPort(station)) return name + "港";
  if (station >= 17) return name + "市集";
  if (station >= 10) return name;
  return name + "站";
}

std::string RouteName(int route) {
  if (route < 1 || route > kRouteCount) return {};
  std::string name(gamedata::LineNames[static_cast<size_t>(route)]);
  if (route == 1 || route == 4) return name + "上行线";
  if (route == 2 || route == 3) return name + "下行线";
  return name + "线";
}

std::string RouteShortName(int route) {
  if (route != 1 && route != 2) return {};
  std::vector<std::string> chars = CartNameCharacters(RouteName(route));
  // Drops the closing 线 as a whole character; cutting one byte would leave half of it. RouteName
  // is never empty for routes 1 and 2, so there is an entry to remove.
  chars.pop_back();
  std::string out;
  for (const std::string& c : chars) out += c;
  return out;
}

std::string StopName(int route, int position) {
  const uint8_t station = StationAt(route, position);
  if (station == 0) return {};
  const std::string name = StationName(station);
  if (route != 1 && route != 2) return name;
  const std::vector<std::string> chars = CartNameCharacters(name);
  if (chars.size() != 3) return name;
  return chars[0] + " " + chars[1] + " " + chars[2];
}

std::string TicketKindName(int kind) {
  if (kind == 0) return "个人票";
  if (kind == 1) return "七人团体票";
  return {};
}

std::string DoubleHourName(int index) {
  return index >= 0 && index < 12 ? std::string(kDoubleHours[static_cast<size_t>(index)]) : std::string();
}

// Boarding is in bits 3 to 7, passengers in bits 8 to 10 and destination in bits 11 to 15; the
// lowest three bits are ignored. The word 11024 gives boarding 2, passengers 3 and destination 5
// (16 + 768 + 10240).
TicketWord DecodeTicketWord(uint16_t word) {
  return {static_cast<uint8_t>((word >> 3) & 0x1F), static_cast<uint8_t>((word >> 8) & 0x07),
          static_cast<uint8_t>((word >> 11) & 0x1F)};
}

uint16_t EncodeTicketWord(const TicketWord& t) {
  // The masks keep a large value out of its neighbour's bits: 8 passengers are stored as 0. The
  // lowest three bits are always written as 0.
  return static_cast<uint16_t>((t.Boarding & 0x1F) << 3 | (t.Passengers & 0x07) << 8 | (t.Destination & 0x1F) << 11);
}

}  // namespace CartLines
