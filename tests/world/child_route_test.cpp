// The children's route lines: route codes to lines and walking order, the
// waypoint reached after some seconds on a line or a city list, the town
// route codes and the files read within what they hold.
#include <gtest/gtest.h>

#include <string>

#include "world/child_route.h"

namespace child_route_test {

void RoutePut16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// A route line record whose waypoint i is at (x0 + dx i, y0).
std::string RouteLineRecord(uint8_t lineNo, uint16_t key, int32_t x0, int32_t dx) {
  std::string s(1, static_cast<char>(lineNo));
  RoutePut16(s, key);
  RoutePut16(s, 0xBEEF);
  for (int i = 0; i < TChild_Route::kWaypoints; ++i) {
    RoutePut16(s, static_cast<uint32_t>(x0 + dx * i));
    RoutePut16(s, 500);
  }
  s.push_back('\x07');
  return s;
}

std::string RouteLines(uint16_t count, const std::string& records) {
  std::string s;
  RoutePut16(s, count);
  return s + records;
}

TEST(ChildRoute, CodesNameALineAndItsWalkingOrder) {
  TChild_Route r;
  r.ReadLines(RouteLines(3, RouteLineRecord(3, 5000, 100, 130) + RouteLineRecord(1, 9852, 1000, 10) +
                                RouteLineRecord(2, 5000, 0, 1)));
  ASSERT_EQ(r.Lines.size(), 3u);
  struct Case {
    int32_t code;
    uint8_t lineNo;
    uint16_t key;
    uint16_t firstX;
    uint8_t direction;
  } cases[] = {
      {531, 3, 5000, 100, 1},
      {532, 3, 5000, static_cast<uint16_t>(100 + 130 * 19), 2},
      {9812, 1, 9852, 1000 + 190, 2},
      {9811, 1, 9852, 1000, 1},
      {541, 0, 0, 0, 0},  // no line 4 of key 5000: all zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const TChild_Route::Line l = r.GetLine(c.code);
    EXPECT_EQ(l.LineNo, c.lineNo);
    EXPECT_EQ(l.Key, c.key);
    EXPECT_EQ(l.Waypoints[0].X, c.firstX);
    EXPECT_EQ(l.Direction, c.direction);
    EXPECT_EQ(l.Word, c.lineNo ? 0xBEEF : 0);
  }
}

TEST(ChildRoute, TheWaypointReachedAfterSomeSeconds) {
  TChild_Route r;
  r.ReadLines(RouteLines(1, RouteLineRecord(3, 5000, 100, 130)));
  struct Case {
    int32_t code, seconds;
    bool found;
    int32_t index;
  } cases[] = {{531, 3, true, 4}, {531, 18, true, 19}, {531, 500, true, 19}, {531, 0, true, 0},
               {532, 3, true, 4}, {999, 3, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " after " + std::to_string(c.seconds));
    bool found = !c.found;
    int32_t index = -1;
    r.LinePointAt(c.code, c.seconds, found, index);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(index, c.index);
  }
  // A city list: the step between two maps adds nothing.
  std::string city;
  RoutePut16(city, 1);
  const struct {
    uint32_t map;
    uint16_t x, y;
  } slots[] = {{1000, 100, 100}, {1000, 230, 100}, {2000, 900, 900}, {2000, 1030, 900}, {0, 5, 5}, {2000, 0, 7}};
  std::string body(TChild_Route::kCityRecordSize, '\0');
  for (size_t i = 0; i < std::size(slots); ++i) {
    std::string slot;
    RoutePut16(slot, slots[i].map & 0xFFFF);
    RoutePut16(slot, slots[i].map >> 16);
    RoutePut16(slot, slots[i].x);
    RoutePut16(slot, slots[i].y);
    body.replace(8 * i, 8, slot);
  }
  r.ReadCities(city + body);
  ASSERT_EQ(r.CityLists[0].size(), 4u);  // the slots without a map or an x take no part
  const struct {
    int32_t seconds, index;
  } walks[] = {{0, 1}, {1, 3}, {2, 3}};
  for (const auto& w : walks) {
    bool found = false;
    int32_t index = -1;
    r.CityPointAt(0, w.seconds, found, index);
    EXPECT_TRUE(found);
    EXPECT_EQ(index, w.index) << w.seconds;
  }
  bool found = true;
  int32_t index = -1;
  r.CityPointAt(1, 3, found, index);
  EXPECT_FALSE(found);
  EXPECT_EQ(index, 0);
}

TEST(ChildRoute, FilesAreReadOnlyAsFarAsTheyHoldWholeRecords) {
  TChild_Route r;
  r.ReadLines(RouteLines(40, RouteLineRecord(1, 1000, 0, 1) + RouteLineRecord(2, 1000, 0, 1) + "abc"));
  EXPECT_EQ(r.Lines.size(), 2u);
  std::string cities;
  RoutePut16(cities, 9);
  r.ReadCities(cities + std::string(TChild_Route::kCityRecordSize + 10, '\0'));
  EXPECT_EQ(r.CityCount, 1);
  EXPECT_THROW(r.ReadLines("x"), std::exception);
  // A missing file leaves its table empty: every code gives the zero record.
  TChild_Route empty;
  bool found = true;
  int32_t index = 5;
  empty.LinePointAt(531, 3, found, index);
  EXPECT_FALSE(found);
  EXPECT_EQ(empty.GetLine(531).Key, 0);
}

TEST(ChildRoute, TownKeysGiveThreeRouteCodes) {
  struct Case {
    int32_t key;
    int32_t first, second, third;
  } cases[] = {{1000, 121, 642, 691}, {9351, 311, 312, 371}, {9353, 531, 532, 551},
               {9852, 9811, 9812, 9851}, {4000, 421, 342, 371}, {1234, 0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    int32_t key = c.key, second = -1, third = -1;
    TChild_Route::GetMarketPoint(key, second, third);
    EXPECT_EQ(key, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(third, c.third);
  }
}

}  // namespace child_route_test
