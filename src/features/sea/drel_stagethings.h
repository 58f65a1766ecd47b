// The six scheduled cart and ferry lines: the tables built into the client
// (legs, station and entry nodes, stop and entry legs, cave stops, seats, the
// scenes of the legs, the travelling legs of each step) and the records of
// the line files under dat (stations, routes, waypoints of the legs).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cartlines {

constexpr int kLineCount = 6;
constexpr int kMaxStations = 200;
constexpr int kMaxRoutes = 150;
constexpr int kMaxPaths = 150;
constexpr int kMaxRouteStops = 30;
constexpr int kMaxMapEntries = 30;
constexpr int kMaxWaypoints = 49;
constexpr size_t kStationRecordSize = 36;
constexpr size_t kRouteRecordSize = 572;
constexpr size_t kPathRecordSize = 256;

struct CartPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const CartPoint&) const = default;
};

// A leg: the pair of nodes (from, to) it joins.
struct CartLeg {
  uint8_t From = 0, To = 0;
};
// A leg with the facing 0..7 the vehicle shows on it.
struct CartLegFacing {
  CartLeg Leg;
  uint8_t Facing = 0;
};

// ---- the built-in tables (line 1..6; anything else finds nothing) -------------
// Stops of the line (10, 10, 12, 12, 3, 3).
int StopCount(int line);
int NodeCount(int line);
// Legs of the line (27, 27, 23, 23, 8, 8) and leg k (1-based).
int LegCount(int line);
CartLeg LegAt(int line, int k);
// The 1-based number of the leg (from, to) of the line; 0 when none.
int LegNumber(int line, uint8_t from, uint8_t to);
bool IsStationNode(int line, uint8_t node);
// The first node of one of the line's entry legs: the vehicle runs on.
bool IsEntryNode(int line, uint8_t node);
// The leg on which the vehicle leaves stop n (1..StopCount) and its facing.
CartLegFacing StopLeg(int line, int n);
// Map entries of the line's built-in table, and the leg starting at entry j.
int EntryLegCount(int line);
CartLegFacing EntryLeg(int line, int j);
// Stop positions of lines 3 and 4 by stop ordinal.
CartPoint CaveStopPosition(int line, int n);
// Where a passenger of the line stands on seat 1..20 in the interior scene.
CartPoint SeatPosition(int line, int seat);
// The scene of leg k of the line; 0 when none.
uint16_t LegScene(int line, int k);
// The node of stop n: the first node of its departing leg, the line's last
// node for its last stop.
uint8_t StopNode(int line, int n);
// The legs of the even step 2s (the journey from stop s to stop s + 1), and
// per leg its base: the stop ordinal it ends at (its ArriveMinute) or the
// map entry j whose ExitMinute it ends at.
struct StepLeg {
  int Leg = 0;        // 1-based leg number
  int Stop = 0;       // the stop the leg ends at, else 0
  int Entry = 0;      // the map entry the leg ends at, else 0
};
std::vector<StepLeg> StepLegs(int line, int step);
// The leg of step `step` that lies in the scene; Leg 0 when none.
StepLeg StepLegInScene(int line, int step, uint16_t scene);
// Game minute of the departure of vehicle `number` of the line.
int32_t DepartureMinute(int line, int number);
// The station id at which the line starts and ends.
uint8_t HomeStation(int line);
// The interior scene that a passenger of the line sees.
const char* InteriorScene(int line);
bool IsFerryLine(int line);

// The waypoints of every leg of the six lines (lists of a line's legs
// 1..LegCount), filled from dat\CartPath.dat when a cart manager is made
// and kept for every vehicle after; empty lists before.
class CartLegWaypoints {
 public:
  const std::vector<CartPoint>& Of(int line, int leg) const;
  // Replaces the list of the leg; false (nothing kept) for a line or leg
  // outside the tables.
  bool Set(int line, int leg, std::vector<CartPoint> points);
  void Clear();

 private:
  std::array<std::vector<std::vector<CartPoint>>, kLineCount + 1> lists_;
};
extern CartLegWaypoints LegWaypoints;

// ---- the line files -----------------------------------------------------------
struct CartStationRec {
  uint16_t Id = 0;
  CartPoint A, B, C, D;
};
struct CartRouteStop {
  uint16_t StationId = 0;
  int32_t ArriveMinute = 0;
  int32_t LeaveMinute = 0;
};
struct CartMapEntry {
  uint16_t SceneId = 0;
  uint16_t ExitMinute = 0;
  uint16_t X = 0, Y = 0;
};
struct CartRouteRec {
  int32_t StopCount = 0;   // 0..30
  std::array<CartRouteStop, kMaxRouteStops> Stops{};
  int32_t EntryCount = 0;  // 0..30
  std::array<CartMapEntry, kMaxMapEntries> Entries{};
};
struct CartPathRec {
  uint8_t Line = 0;
  uint8_t Leg = 0;
  std::vector<CartPoint> Waypoints;  // entries 1..n, n at most 49
};

// The records of a file: an i32 count, then the records. At most the
// capacity and what the file holds are taken; a negative count is none.
// A file shorter than its count field raises the reader's error.
std::vector<CartStationRec> ReadStations(std::string_view file);
std::vector<CartRouteRec> ReadRoutes(std::string_view file);
std::vector<CartPathRec> ReadPaths(std::string_view file);

// Encoding of the records, for the data generator and the tests.
std::string StationRecordBytes(const CartStationRec& r);
std::string RouteRecordBytes(const CartRouteRec& r);
std::string PathRecordBytes(const CartPathRec& r);

}  // namespace cartlines
