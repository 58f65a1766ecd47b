// The network of scheduled coaches and ferries: the stations, the stop order
// of the six routes, their names and ticket items. One table serves the
// ticket office, the boarding and timetable windows and the moving carts
// (whose line files under dat must list the same stops; the sample data
// generator checks that they do).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace CartLines {

constexpr int kRouteCount = 6;
constexpr int kStationCount = 19;

// Positions of the route (10, 10, 12, 12, 3, 3); 0 for another route. The
// last position is the return to the first station.
int StopCount(int route);
// The station code at a position 1..StopCount; 0 outside.
uint8_t StationAt(int route, int position);
// The position 1..StopCount - 1 of the station on the route; 0 when the route
// does not stop there (the return position is never the answer).
int PositionOf(int route, int station);
// The route's first (and last) station; 0 for another route.
uint8_t HomeStation(int route);
// The routes a ticket office at the station lists, in order.
std::vector<int> RoutesSoldAt(int station);
uint16_t TicketItemOf(int route);
bool IsPort(int station);

// Names (GBK). A station's name by code 1..19, a route's by 1..6, the short
// names of routes 1 and 2, the stop names by route and position (the stop's
// station; on routes 1 and 2 a three-character name is spaced out), the two
// ticket kinds and the twelve double-hours. Empty outside the ranges.
std::string StationName(int station);
std::string RouteName(int route);
std::string RouteShortName(int route);
std::string StopName(int route, int position);
std::string TicketKindName(int kind);
std::string DoubleHourName(int index);

// A ticket's second item word: boarding position, passengers, destination.
struct TicketWord {
  uint8_t Boarding = 0;
  uint8_t Passengers = 0;
  uint8_t Destination = 0;
};
TicketWord DecodeTicketWord(uint16_t word);
uint16_t EncodeTicketWord(const TicketWord& t);

}  // namespace CartLines
