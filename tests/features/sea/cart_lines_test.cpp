// The cart and ferry lines: the shared route table, the built-in line
// tables, the legs of each schedule step, the line files read within their
// bounds and the lookups between steps, stations and map entries.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_stagethings.h"
#include "gamedata/cart_lines.h"

namespace cart_lines_test {

using cartlines::CartPathRec;
using cartlines::CartPoint;
using cartlines::CartRouteRec;
using cartlines::CartStationRec;

std::string CountField(int32_t n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(n) >> (8 * i)) & 0xFF);
  return s;
}

// A route record of line `line` whose stops are the shared table's stations,
// stop n arriving at 30 (n - 1) and leaving 5 minutes later.
CartRouteRec SharedRoute(int line) {
  CartRouteRec r;
  r.StopCount = CartLines::StopCount(line);
  for (int n = 1; n <= r.StopCount; ++n) {
    auto& s = r.Stops[static_cast<size_t>(n - 1)];
    s.StationId = CartLines::StationAt(line, n);
    s.ArriveMinute = 30 * (n - 1);
    s.LeaveMinute = n == 1 ? 0 : s.ArriveMinute + 5;
  }
  return r;
}

TEST(CartLinesTable, PositionsNamesAndTicketWords) {
  EXPECT_EQ(CartLines::PositionOf(1, 17), 9);
  EXPECT_EQ(CartLines::PositionOf(2, 17), 2);
  EXPECT_EQ(CartLines::PositionOf(3, 17), 0);
  EXPECT_EQ(CartLines::PositionOf(4, 6), 11);
  EXPECT_EQ(CartLines::PositionOf(1, 1), 1);  // never the return position
  EXPECT_EQ(CartLines::PositionOf(5, 14), 1);
  EXPECT_EQ(CartLines::PositionOf(5, 16), 2);
  EXPECT_EQ(CartLines::PositionOf(7, 1), 0);
  EXPECT_EQ(CartLines::StopName(4, 12), CartLines::StopName(4, 1));
  EXPECT_EQ(CartLines::StopName(3, 4), CartLines::StationName(3));
  EXPECT_EQ(CartLines::StopName(4, 13), "");
  // Ports end in their harbour word, markets in theirs.
  EXPECT_EQ(CartLines::StationName(14).substr(CartLines::StationName(14).size() - 2), "港");
  EXPECT_EQ(CartLines::StationName(18).substr(CartLines::StationName(18).size() - 4), "市集");
  EXPECT_EQ(CartLines::StationName(20), "");
  EXPECT_EQ(CartLines::RoutesSoldAt(14), (std::vector<int>{5, 6}));
  EXPECT_EQ(CartLines::RoutesSoldAt(7), (std::vector<int>{1, 2, 3, 4}));
  struct Word {
    uint16_t word;
    uint8_t boarding, passengers, destination;
  } words[] = {{0x3908, 1, 1, 7}, {0x6720, 4, 7, 12}};
  for (const Word& w : words) {
    SCOPED_TRACE(w.word);
    const CartLines::TicketWord t = CartLines::DecodeTicketWord(w.word);
    EXPECT_EQ(t.Boarding, w.boarding);
    EXPECT_EQ(t.Passengers, w.passengers);
    EXPECT_EQ(t.Destination, w.destination);
    EXPECT_EQ(CartLines::EncodeTicketWord(t), w.word & 0xFFF8);
  }
}

TEST(CartLineTables, LegsOfEachStepAndTheirBases) {
  struct Row {
    int line, step;
    std::vector<cartlines::StepLeg> legs;  // leg, stop, entry
  } rows[] = {
      {1, 2, {{1, 0, 1}, {2, 0, 2}, {3, 2, 0}}},
      {1, 8, {{10, 5, 0}}},
      {1, 10, {{11, 0, 7}, {12, 0, 8}, {13, 0, 9}, {14, 6, 0}}},
      {1, 18, {{25, 0, 17}, {26, 0, 18}, {27, 10, 0}}},
      {2, 4, {{4, 0, 3}, {5, 0, 4}, {6, 0, 5}, {7, 3, 0}}},
      {2, 12, {{18, 7, 0}}},
      {3, 2, {{1, 2, 0}}},
      {3, 22, {{21, 0, 11}, {22, 0, 12}, {23, 12, 0}}},
      {4, 22, {{23, 12, 0}}},
      {5, 4, {{5, 0, 4}, {6, 0, 5}, {7, 0, 6}, {8, 3, 0}}},
      {1, 3, {}},
      {1, 20, {}},
      {7, 2, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.line) + "/" + std::to_string(r.step));
    const auto legs = cartlines::StepLegs(r.line, r.step);
    ASSERT_EQ(legs.size(), r.legs.size());
    for (size_t i = 0; i < legs.size(); ++i) {
      EXPECT_EQ(legs[i].Leg, r.legs[i].Leg);
      EXPECT_EQ(legs[i].Stop, r.legs[i].Stop);
      EXPECT_EQ(legs[i].Entry, r.legs[i].Entry);
    }
  }
  // Within a step no two legs lie in one scene.
  for (int line = 1; line <= 6; ++line)
    for (int step = 2; step < 2 * cartlines::StopCount(line); step += 2) {
      std::vector<uint16_t> scenes;
      for (const auto& l : cartlines::StepLegs(line, step)) scenes.push_back(cartlines::LegScene(line, l.Leg));
      for (size_t i = 0; i < scenes.size(); ++i)
        for (size_t j = i + 1; j < scenes.size(); ++j) EXPECT_NE(scenes[i], scenes[j]) << line << "/" << step;
    }
  EXPECT_EQ(cartlines::LegNumber(1, 5, 6), 3);
  EXPECT_EQ(cartlines::LegNumber(1, 45, 46), 27);
  EXPECT_EQ(cartlines::LegNumber(1, 46, 47), 0);
  EXPECT_TRUE(cartlines::IsEntryNode(1, 3));
  EXPECT_FALSE(cartlines::IsEntryNode(1, 4));
  EXPECT_TRUE(cartlines::IsStationNode(4, 35));
  EXPECT_EQ(cartlines::SeatPosition(5, 20), (CartPoint{530, 550}));
  EXPECT_EQ(cartlines::SeatPosition(1, 21), (CartPoint{}));
  EXPECT_EQ(cartlines::CaveStopPosition(4, 11), (CartPoint{454, 2335}));
}

TEST(CartLineFiles, RecordsAreTakenWithinTheirBounds) {
  // Paths: 200 records of which 150 are taken; line 2 leg 9 fills the list
  // of its leg 15-16 with entries 1..3.
  CartPathRec leg9{2, 9, {{10, 20}, {30, 40}, {50, 60}}};
  std::string paths = CountField(200);
  paths += cartlines::PathRecordBytes(leg9);
  for (int i = 1; i < 200; ++i) paths += cartlines::PathRecordBytes(CartPathRec{1, static_cast<uint8_t>(1 + i % 27), {{i, i}}});
  paths[4 + 6] = 9;  // entry 0 carries bytes that are not read
  const auto read = cartlines::ReadPaths(paths);
  EXPECT_EQ(read.size(), 150u);
  EXPECT_EQ(read[0].Waypoints, (std::vector<CartPoint>{{10, 20}, {30, 40}, {50, 60}}));
  TDrel_CartManager::BuildPaths(read);
  EXPECT_EQ(cartlines::LegAt(2, 9).From, 15);
  EXPECT_EQ(cartlines::LegWaypoints.Of(2, 9), read[0].Waypoints);
  EXPECT_TRUE(cartlines::LegWaypoints.Of(2, 10).empty());
  cartlines::LegWaypoints.Clear();

  struct FileCase {
    const char* name;
    std::string bytes;
    size_t records;
  };
  std::string waypoints99 = cartlines::PathRecordBytes(CartPathRec{3, 1, std::vector<CartPoint>(49, CartPoint{7, 8})});
  waypoints99[3] = 99;
  const FileCase pathCases[] = {
      {"count above what the file holds", CountField(5) + cartlines::PathRecordBytes(leg9) + "xx", 1},
      {"negative count", CountField(-3) + cartlines::PathRecordBytes(leg9), 0},
      {"a waypoint count above 49", CountField(1) + waypoints99, 1},
  };
  for (const FileCase& c : pathCases) {
    SCOPED_TRACE(c.name);
    const auto r = cartlines::ReadPaths(c.bytes);
    ASSERT_EQ(r.size(), c.records);
    if (!r.empty()) {
      EXPECT_LE(r[0].Waypoints.size(), 49u);
    }
  }
  EXPECT_THROW(cartlines::ReadPaths("ab"), std::exception);
  // A path record of another line or an unknown leg keeps nothing.
  EXPECT_FALSE(cartlines::LegWaypoints.Set(7, 1, {{1, 1}}));
  EXPECT_FALSE(cartlines::LegWaypoints.Set(5, 9, {{1, 1}}));

  // Routes: stop and entry counts are cut to 30; stations beyond 200 and
  // routes beyond 150 are not taken.
  CartRouteRec route = SharedRoute(1);
  std::string routeBytes = cartlines::RouteRecordBytes(route);
  routeBytes[26] = 60;                                    // stop count 60
  routeBytes[328] = static_cast<char>(0xFF);              // entry count -1
  routeBytes[329] = routeBytes[330] = routeBytes[331] = static_cast<char>(0xFF);
  auto routes = cartlines::ReadRoutes(CountField(1) + routeBytes);
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(routes[0].StopCount, 30);
  EXPECT_EQ(routes[0].EntryCount, 0);
  routeBytes[328] = 45;
  routeBytes[329] = routeBytes[330] = routeBytes[331] = 0;
  EXPECT_EQ(cartlines::ReadRoutes(CountField(1) + routeBytes)[0].EntryCount, 30);
  std::string manyRoutes = CountField(160);
  for (int i = 0; i < 160; ++i) manyRoutes += cartlines::RouteRecordBytes(route);
  EXPECT_EQ(cartlines::ReadRoutes(manyRoutes).size(), 150u);
  std::string stations = CountField(300);
  for (int i = 0; i < 210; ++i) stations += cartlines::StationRecordBytes(CartStationRec{static_cast<uint16_t>(i), {1, 2}, {3, 4}, {5, 6}, {7, 8}});
  const auto st = cartlines::ReadStations(stations);
  ASSERT_EQ(st.size(), 200u);
  EXPECT_EQ(st[199].Id, 199);
  EXPECT_EQ(st[5].D, (CartPoint{7, 8}));
}

TEST(CartLineLookups, StepsStationsAndMapEntries) {
  TDrel_CartManager m;
  for (uint16_t id : {1, 10, 2, 3, 18, 4, 19, 5, 17}) m.Stations.push_back(CartStationRec{id, {}, {}, {}, {}});
  CartRouteRec line1 = SharedRoute(1);
  line1.EntryCount = 3;
  line1.Entries[0].ExitMinute = 10;
  line1.Entries[1].ExitMinute = 20;
  line1.Entries[2].ExitMinute = 50;
  m.Routes = {line1};
  // The home station is stop 1 up to two entries passed, then stop 10.
  for (uint8_t entries : {0, 1, 2}) EXPECT_EQ(m.StepOfStation(1, 1, entries), 1) << int(entries);
  for (uint8_t entries : {3, 9}) EXPECT_EQ(m.StepOfStation(1, 1, entries), 19) << int(entries);
  EXPECT_EQ(m.StepOfStation(2, 1, 0), 5);
  EXPECT_EQ(m.StepOfStation(13, 1, 0), 0);
  EXPECT_EQ(m.StepOfStation(1, 2, 0), 0);  // no route record for line 2
  // Steps 5 and 6 are stop 3; step 7 the next one.
  EXPECT_EQ(m.StationOfStep(5, 1), 2);
  EXPECT_EQ(m.StationOfStep(6, 1), 2);
  EXPECT_EQ(m.StationOfStep(7, 1), 3);
  // A stop whose station has no record gives station 1.
  m.Routes[0].Stops[2].StationId = 13;
  EXPECT_EQ(m.StationOfStep(5, 1), 1);
  EXPECT_EQ(m.StationIndex(10), 2);
  EXPECT_EQ(m.StationIndex(13), -1);
  // Entries passed when leaving stop n (leave minute 35 for stop 2).
  EXPECT_EQ(m.MapEntryIndex(1, 0, 0), 0);
  EXPECT_EQ(m.MapEntryIndex(1, 3, 0), 2);
  EXPECT_EQ(m.MapEntryIndex(1, 0, 2), 2);
  EXPECT_EQ(m.MapEntryIndex(1, 0, 3), 3);  // every exit at or below: the count
  EXPECT_EQ(m.MapEntryIndex(4, 1, 0), 0);
}

}  // namespace cart_lines_test
