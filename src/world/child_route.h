// The fixed routes children walk: the route lines of dat\ChildLine.dat
// (twenty waypoints each, walked forwards or backwards by the route code)
// and the per-city point lists of dat\CityChild.dat. A child walks 130
// pixels a second.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TChild_Route {
 public:
  static constexpr int kWaypoints = 20;
  static constexpr size_t kLineRecordSize = 86;
  static constexpr size_t kCitySlots = 100;
  static constexpr size_t kCityRecordSize = 8 * kCitySlots;
  static constexpr int kCities = 5;
  static constexpr int32_t kPixelsPerSecond = 130;

  struct Point {
    uint16_t X = 0, Y = 0;
    bool operator==(const Point&) const = default;
  };
  struct CityPoint {
    uint32_t MapId = 0;
    uint16_t X = 0, Y = 0;
  };
  // A route line as read, and a route as GetLine gives it: the line with its
  // waypoints in walking order and the direction digit of the code.
  struct Line {
    uint8_t LineNo = 0;
    uint16_t Key = 0;
    uint16_t Word = 0;
    std::array<Point, kWaypoints> Waypoints{};
    uint8_t Byte = 0;
    uint8_t Direction = 0;
  };

  // loadFiles: reads both files from the data folder (a missing one leaves
  // its table empty; a damaged one is logged and read as far as it holds
  // whole records).
  explicit TChild_Route(bool loadFiles = false);

  // The counts are bounded by what the file holds.
  void ReadLines(std::string_view file);
  void ReadCities(std::string_view file);

  // The route of a code; all zero when no line matches.
  Line GetLine(int32_t code) const;
  // The waypoint a child walking the code's line has reached after the
  // seconds; found: the code names a line.
  void LinePointAt(int32_t code, int32_t seconds, bool& found, int32_t& index) const;
  // The same on city i's point list (steps between two maps count nothing).
  void CityPointAt(int32_t city, int32_t seconds, bool& found, int32_t& index) const;
  // The three route codes of a town key, the first in place of the key;
  // another key gives 0, 0 and leaves the third as it was.
  static void GetMarketPoint(int32_t& key, int32_t& second, int32_t& third);

  std::vector<Line> Lines;
  uint16_t CityCount = 0;
  std::vector<CityPoint> CitySlots;
  std::array<std::vector<CityPoint>, kCities> CityLists;

 private:
  const Line* FindLine(int32_t code) const;
};

// The route lines of the game stage (null outside it).
extern TChild_Route* ChildRoute;
