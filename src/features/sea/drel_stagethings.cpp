/*
 * Describes six cart lines as tables and answers questions about them, and converts three kinds of
 * data-file records to and from bytes. A line is a list of legs between numbered nodes; stops, map
 * entries, facings and scenes are further tables that refer to those legs, and StepLegs ties them
 * together for one ride between stops. Lines, legs, stops and seats count from 1, and the table
 * lookups answer a number out of range with an empty result. LegWaypoints is the part that changes
 * at run time.
 */
#include "features/sea/drel_stagethings.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/qm_fieldreader.h"
#include "gamedata/cart_lines.h"

namespace cartlines {

namespace {

struct LegRow {
  uint8_t From, To;
};
struct LegFacingRow {
  uint8_t From, To, Facing;
};

// A leg's place in its table, counted from 1, is its number. Scenes and waypoints are stored under
// that number, so a row moved or added here must be matched in the scene table. Rows 1-2 and 3-4
// are not joined: the ride goes on at node 3, an entry node. The last row must hold the highest
// node, because NodeCount reads it.
constexpr LegRow kLegs1[] = {{1, 2},   {3, 4},   {5, 6},   {6, 7},   {8, 9},   {10, 11}, {11, 12},
                             {13, 14}, {15, 16}, {16, 17}, {17, 18}, {19, 20}, {21, 22}, {23, 24},
                             {24, 25}, {26, 27}, {27, 28}, {29, 30}, {31, 32}, {33, 34}, {34, 35},
                             {36, 37}, {38, 39}, {40, 41}, {41, 42}, {43, 44}, {45, 46}};
constexpr LegRow kLegs2[] = {{1, 2},   {3, 4},   {5, 6},   {6, 7},   {8, 9},   {10, 11}, {12, 13},
                             {13, 14}, {15, 16}, {17, 18}, {19, 20}, {20, 21}, {22, 23}, {23, 24},
                             {25, 26}, {27, 28}, {29, 30}, {30, 31}, {31, 32}, {33, 34}, {35, 36},
                             {36, 37}, {38, 39}, {40, 41}, {41, 42}, {43, 44}, {45, 46}};
constexpr LegRow kLegs3[] = {{1, 2},   {2, 3},   {4, 5},   {5, 6},   {7, 8},   {9, 10},  {10, 11}, {12, 13},
                             {14, 15}, {15, 16}, {17, 18}, {18, 19}, {20, 21}, {21, 22}, {22, 23}, {24, 25},
                             {26, 27}, {27, 28}, {28, 29}, {30, 31}, {31, 32}, {33, 34}, {35, 36}};
constexpr LegRow kLegs4[] = {{1, 2},   {3, 4},   {5, 6},   {6, 7},   {8, 9},   {9, 10},  {10, 11}, {12, 13},
                             {14, 15}, {15, 16}, {16, 17}, {18, 19}, {19, 20}, {21, 22}, {22, 23}, {24, 25},
                             {26, 27}, {27, 28}, {29, 30}, {31, 32}, {32, 33}, {34, 35}, {35, 36}};
constexpr LegRow kLegs56[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {8, 9}, {10, 11}, {12, 13}, {14, 15}};

constexpr uint8_t kStationNodes1[] = {1, 6, 11, 16, 17, 24, 27, 34, 41};
constexpr uint8_t kStationNodes2[] = {1, 6, 13, 20, 23, 30, 31, 36, 41};
constexpr uint8_t kStationNodes3[] = {1, 2, 5, 10, 15, 18, 21, 22, 27, 28, 31, 36};
constexpr uint8_t kStationNodes4[] = {1, 6, 9, 10, 15, 16, 19, 22, 27, 32, 35, 36};
constexpr uint8_t kStationNodes56[] = {1, 8, 15};

// Row n belongs to stop n and gives the leg leaving it, with the facing. The last row returns to
// leg 1-2, so StopNode does not read the last stop's node from here but takes it from NodeCount.
constexpr LegFacingRow kStopLegs1[] = {{1, 2, 5},   {6, 7, 0},   {11, 12, 3}, {16, 17, 5}, {17, 18, 3},
                                       {24, 25, 6}, {27, 28, 5}, {34, 35, 5}, {41, 42, 3}, {1, 2, 1}};
constexpr LegFacingRow kStopLegs2[] = {{1, 2, 3},   {6, 7, 3},   {13, 14, 3}, {20, 21, 5}, {23, 24, 6},
                                       {30, 31, 6}, {31, 32, 7}, {36, 37, 7}, {41, 42, 6}, {1, 2, 7}};
constexpr LegFacingRow kStopLegs3[] = {{1, 2, 3},   {2, 3, 4},   {5, 6, 6},   {10, 11, 7},
                                       {15, 16, 4}, {18, 19, 2}, {21, 22, 4}, {22, 23, 7},
                                       {27, 28, 5}, {28, 29, 2}, {31, 32, 4}, {1, 2, 1}};
constexpr LegFacingRow kStopLegs4[] = {{1, 2, 6},   {6, 7, 5},   {9, 10, 2},  {10, 11, 5},
                                       {15, 16, 6}, {16, 17, 3}, {19, 20, 2}, {22, 23, 4},
                                       {27, 28, 7}, {32, 33, 2}, {35, 36, 4}, {1, 2, 6}};
constexpr LegFacingRow kStopLegs5[] = {{1, 2, 7}, {8, 9, 1}, {1, 2, 3}};
constexpr LegFacingRow kStopLegs6[] = {{1, 2, 7}, {8, 9, 3}, {1, 2, 3}};

constexpr LegFacingRow kEntryLegs1[] = {{3, 4, 4},   {5, 6, 4},   {8, 9, 0},   {10, 11, 2}, {13, 14, 2},
                                        {15, 16, 4}, {19, 20, 0}, {21, 22, 0}, {23, 24, 3}, {26, 27, 2},
                                        {29, 30, 6}, {31, 32, 6}, {33, 34, 5}, {36, 37, 5}, {38, 39, 0},
                                        {40, 41, 0}, {43, 44, 4}, {45, 46, 4}};
constexpr LegFacingRow kEntryLegs2[] = {{3, 4, 0},   {5, 6, 0},   {8, 9, 4},   {10, 11, 4}, {12, 13, 2},
                                        {15, 16, 1}, {17, 18, 3}, {19, 20, 2}, {22, 23, 6}, {25, 26, 6},
                                        {27, 28, 4}, {29, 30, 4}, {33, 34, 0}, {35, 36, 6}, {38, 39, 5},
                                        {40, 41, 4}, {43, 44, 0}, {45, 46, 7}};
constexpr LegFacingRow kEntryLegs3[] = {{4, 5, 6},   {7, 8, 4},   {9, 10, 6},  {12, 13, 3},
                                        {14, 15, 4}, {17, 18, 7}, {20, 21, 5}, {24, 25, 0},
                                        {26, 27, 0}, {30, 31, 2}, {33, 34, 1}, {35, 36, 3}};
constexpr LegFacingRow kEntryLegs4[] = {{3, 4, 6},   {5, 6, 5},   {8, 9, 6},   {12, 13, 4},
                                        {14, 15, 4}, {18, 19, 0}, {21, 22, 2}, {24, 25, 2},
                                        {26, 27, 4}, {29, 30, 0}, {31, 32, 0}, {34, 35, 2}};
constexpr LegFacingRow kEntryLegs5[] = {{3, 4, 6}, {5, 6, 6}, {7, 8, 5}, {10, 11, 0}, {12, 13, 2}, {14, 15, 2}};
constexpr LegFacingRow kEntryLegs6[] = {{3, 4, 6}, {5, 6, 6}, {7, 8, 7}, {10, 11, 2}, {12, 13, 2}, {14, 15, 2}};

// The first and last points are equal, as the round ends where it began.
constexpr CartPoint kCaveStops3[] = {{5686, 3727}, {550, 2095},  {3574, 8287}, {8422, 5359},
                                     {4438, 5647}, {2854, 6367}, {4582, 4639}, {8614, 5551},
                                     {9334, 3007}, {3766, 3103}, {5158, 1759}, {5686, 3727}};
constexpr CartPoint kCaveStops4[] = {{5926, 3823}, {5158, 1759}, {3766, 3103}, {9334, 3007},
                                     {8614, 5551}, {4582, 4639}, {2854, 6367}, {4486, 5647},
                                     {8422, 5359}, {3958, 8335}, {454, 2335},  {5926, 3823}};

constexpr CartPoint kLandSeats[] = {{491, 314}, {551, 334}, {610, 354}, {671, 373}, {431, 334},
                                    {492, 353}, {552, 373}, {612, 393}, {371, 354}, {432, 373},
                                    {492, 394}, {552, 414}, {314, 374}, {372, 393}, {432, 414},
                                    {491, 434}, {251, 394}, {312, 413}, {373, 433}, {191, 413}};
constexpr CartPoint kCaveSeats[] = {{393, 353}, {431, 374}, {469, 391}, {510, 411}, {553, 430},
                                    {354, 374}, {391, 392}, {430, 413}, {471, 431}, {513, 453},
                                    {309, 391}, {350, 411}, {391, 433}, {431, 453}, {471, 473},
                                    {269, 413}, {310, 432}, {352, 451}, {230, 433}, {276, 451}};
constexpr CartPoint kFerrySeats[] = {{610, 410},  {670, 390},  {750, 370},  {810, 350},  {870, 330},
                                     {930, 310},  {730, 550},  {790, 510},  {870, 490},  {930, 470},
                                     {990, 450},  {1050, 410}, {550, 430},  {590, 510},  {1030, 330},
                                     {1090, 350}, {650, 550},  {1130, 310}, {1190, 310}, {530, 550}};

constexpr uint16_t kLegScenes1[] = {5000, 7000, 8000, 8000, 7000, 4000, 4000, 3000, 9351,
                                    9351, 9351, 3000, 1000, 6000, 6000, 9352, 9352, 6000,
                                    1000, 2000, 2000, 5000, 9151, 9350, 9350, 9151, 5000};
constexpr uint16_t kLegScenes2[] = {5000, 9151, 9350, 9350, 9151, 5000, 2000, 2000, 1000,
                                    6000, 9352, 9352, 6000, 6000, 1000, 3000, 9351, 9351,
                                    9351, 3000, 4000, 4000, 7000, 8000, 8000, 7000, 5000};
constexpr uint16_t kLegScenes3[] = {6000, 6000, 1000, 1000, 3000, 9351, 9351, 3000, 4000, 4000, 7000, 7000,
                                    8000, 8000, 8000, 7000, 5000, 5000, 5000, 2000, 2000, 1000, 6000};
constexpr uint16_t kLegScenes4[] = {6000, 1000, 2000, 2000, 5000, 5000, 5000, 7000, 8000, 8000, 8000, 7000,
                                    7000, 4000, 4000, 3000, 9351, 9351, 3000, 1000, 1000, 6000, 6000};
constexpr uint16_t kLegScenes5[] = {9804, 9809, 9819, 9853, 9853, 9819, 9809, 9804};
constexpr uint16_t kLegScenes6[] = {9804, 9809, 9819, 9854, 9854, 9819, 9809, 9804};

// An unknown line gives an empty span, so the counts built on it become 0 and loops over it do
// nothing.
std::span<const LegRow> Legs(int line) {
  switch (line) {
    case 1: return kLegs1;
    case 2: return kLegs2;
    case 3: return kLegs3;
    case 4: return kLegs4;
    case 5:
    case 6: return kLegs56;
    default: return {};
  }
}

std::span<const uint8_t> StationNodes(int line) {
  switch (line) {
    case 1: return kStationNodes1;
    case 2: return kStationNodes2;
    case 3: return kStationNodes3;
    case 4: return kStationNodes4;
    case 5:
    case 6: return kStationNodes56;
    default: return {};
  }
}

std::span<const LegFacingRow> StopLegs(int line) {
  switch (line) {
    case 1: return kStopLegs1;
    case 2: return kStopLegs2;
    case 3: return kStopLegs3;
    case 4: return kStopLegs4;
    case 5: return kStopLegs5;
    case 6: return kStopLegs6;
    default: return {};
  }
}

std::span<const LegFacingRow> EntryLegs(int line) {
  switch (line) {
    case 1: return kEntryLegs1;
    case 2: return kEntryLegs2;
    case 3: return kEntryLegs3;
    case 4: return kEntryLegs4;
    case 5: return kEntryLegs5;
    case 6: return kEntryLegs6;
    default: return {};
  }
}

std::span<const uint16_t> LegScenes(int line) {
  switch (line) {
    case 1: return kLegScenes1;
    case 2: return kLegScenes2;
    case 3: return kLegScenes3;
    case 4: return kLegScenes4;
    case 5: return kLegScenes5;
    case 6: return kLegScenes6;
    default: return {};
  }
}

// Starts at stop 2 because stop 1 is where the line begins and no leg ends at it.
bool EndsAtStop(int line, uint8_t node) {
  for (int n = 2; n <= StopCount(line); ++n)
    if (StopNode(line, n) == node) return true;
  return false;
}

// Numbers are written low byte first whatever the machine's own order: 0x1234 becomes 34 12.
void PutCartU8(std::string& s, uint32_t v) { s.push_back(static_cast<char>(v & 0xFF)); }
void PutCartU16(std::string& s, uint32_t v) {
  PutCartU8(s, v);
  PutCartU8(s, v >> 8);
}
void PutCartU32(std::string& s, uint32_t v) {
  PutCartU16(s, v);
  PutCartU16(s, v >> 16);
}

// How many records of the file to take: its count, at most the capacity and
// what the bytes after the count hold.
size_t TakenRecords(const FieldReader& r, size_t recordSize, int capacity) {
  const int32_t count = r.I32(0, "record count");
  if (count <= 0) return 0;
  // The 4 bytes of the count are left out and a cut record is not counted: with 36-byte records, a
  // 100-byte file holds 96 / 36 = 2.
  const size_t held = (r.Size() - 4) / recordSize;
  return std::min({static_cast<size_t>(count), static_cast<size_t>(capacity), held});
}

CartPoint PointAt(const FieldReader& r, size_t at, const char* field) {
  return {r.U16(at, field), r.U16(at + 2, field)};
}

}  // namespace

CartLegWaypoints LegWaypoints;

// An unknown line or leg and a leg without points all give an empty list. The result is a
// reference into the store: a later Set for the same leg changes what it shows, and Clear ends its
// life.
const std::vector<CartPoint>& CartLegWaypoints::Of(int line, int leg) const {
  static const std::vector<CartPoint> none;
  if (line < 1 || line > kLineCount) return none;
  const auto& lists = lists_[static_cast<size_t>(line)];
  return leg >= 1 && leg <= static_cast<int>(lists.size()) ? lists[static_cast<size_t>(leg - 1)] : none;
}

bool CartLegWaypoints::Set(int line, int leg, std::vector<CartPoint> points) {
  if (line < 1 || line > kLineCount || leg < 1 || leg > LegCount(line)) return false;
  auto& lists = lists_[static_cast<size_t>(line)];
  // The first Set for a line makes room for all its legs at once. Later calls do not move the
  // lists, and legs not yet set read as empty.
  if (lists.size() < static_cast<size_t>(LegCount(line))) lists.resize(static_cast<size_t>(LegCount(line)));
  lists[static_cast<size_t>(leg - 1)] = std::move(points);
  return true;
}

void CartLegWaypoints::Clear() {
  for (auto& lists : lists_) lists.clear();
}

int StopCount(int line) { return CartLines::StopCount(line); }

int NodeCount(int line) {
  const auto legs = Legs(line);
  return legs.empty() ? 0 : legs.back().To;
}

int LegCount(int line) { return static_cast<int>(Legs(line).size()); }

CartLeg LegAt(int line, int k) {
  const auto legs = Legs(line);
  if (k < 1 || k > static_cast<int>(legs.size())) return {};
  return {legs[static_cast<size_t>(k - 1)].From, legs[static_cast<size_t>(k - 1)].To};
}

int LegNumber(int line, uint8_t from, uint8_t to) {
  const auto legs = Legs(line);
  for (size_t i = 0; i < legs.size(); ++i)
    if (legs[i].From == from && legs[i].To == to) return static_cast<int>(i) + 1;
  return 0;
}

bool IsStationNode(int line, uint8_t node) {
  const auto nodes = StationNodes(line);
  return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

bool IsEntryNode(int line, uint8_t node) {
  for (const LegFacingRow& e : EntryLegs(line))
    if (e.From == node) return true;
  return false;
}

CartLegFacing StopLeg(int line, int n) {
  const auto legs = StopLegs(line);
  if (n < 1 || n > static_cast<int>(legs.size())) return {};
  const LegFacingRow& r = legs[static_cast<size_t>(n - 1)];
  return {{r.From, r.To}, r.Facing};
}

int EntryLegCount(int line) { return static_cast<int>(EntryLegs(line).size()); }

CartLegFacing EntryLeg(int line, int j) {
  const auto legs = EntryLegs(line);
  if (j < 1 || j > static_cast<int>(legs.size())) return {};
  const LegFacingRow& r = legs[static_cast<size_t>(j - 1)];
  return {{r.From, r.To}, r.Facing};
}

CartPoint CaveStopPosition(int line, int n) {
  if (n < 1 || n > 12) return {};
  if (line == 3) return kCaveStops3[n - 1];
  if (line == 4) return kCaveStops4[n - 1];
  return {};
}

CartPoint SeatPosition(int line, int seat) {
  if (seat < 1 || seat > 20) return {};
  if (line == 1 || line == 2) return kLandSeats[seat - 1];
  if (line == 3 || line == 4) return kCaveSeats[seat - 1];
  if (line == 5 || line == 6) return kFerrySeats[seat - 1];
  return {};
}

uint16_t LegScene(int line, int k) {
  const auto scenes = LegScenes(line);
  return k >= 1 && k <= static_cast<int>(scenes.size()) ? scenes[static_cast<size_t>(k - 1)] : 0;
}

uint8_t StopNode(int line, int n) {
  if (n == StopCount(line)) return static_cast<uint8_t>(NodeCount(line));
  return StopLeg(line, n).Leg.From;
}

std::vector<StepLeg> StepLegs(int line, int step) {
  std::vector<StepLeg> out;
  const int s = step / 2;
  if (step % 2 != 0 || s < 1 || s >= StopCount(line)) return out;
  const uint8_t first = StopNode(line, s), next = StopNode(line, s + 1);
  int entry = 0;
  for (int k = 1; k <= LegCount(line); ++k) {
    const CartLeg leg = LegAt(line, k);
    const bool toStop = EndsAtStop(line, leg.To);
    if (!toStop) ++entry;
    if (leg.From < first || leg.From >= next) continue;
    StepLeg sl;
    sl.Leg = k;
    if (leg.To == next) sl.Stop = s + 1;
    else if (!toStop) sl.Entry = entry;
    out.push_back(sl);
  }
  return out;
}

// Gives the first leg of the step in the scene, or a default StepLeg when the step does not pass
// through it.
StepLeg StepLegInScene(int line, int step, uint16_t scene) {
  for (const StepLeg& sl : StepLegs(line, step))
    if (LegScene(line, sl.Leg) == scene) return sl;
  return {};
}

// The number counts from 1 and is not checked. The first departures are at minutes 120, 150 and
// 120 for the three pairs of lines, and the later ones follow at 120, 120 and 60 minutes: number 3
// gives 360, 390 and 240.
int32_t DepartureMinute(int line, int number) {
  if (line == 1 || line == 2) return 120 * number;
  if (line == 3 || line == 4) return 120 * (number - 1) + 150;
  if (line == 5 || line == 6) return 60 * (number - 1) + 120;
  return 0;
}

uint8_t HomeStation(int line) { return CartLines::HomeStation(line); }

const char* InteriorScene(int line) {
  if (line == 5 || line == 6) return "109";
  if (line == 3 || line == 4) return "61";
  return "0007";
}

bool IsFerryLine(int line) { return line == 5 || line == 6; }

// TakenRecords fixes the size first, so the loop stays within whole records. The records follow
// the 4-byte count without gaps, and bytes 2 to 19 of a record are passed over.
std::vector<CartStationRec> ReadStations(std::string_view file) {
  const FieldReader r(file, "dat\\CartSta.dat");
  std::vector<CartStationRec> out(TakenRecords(r, kStationRecordSize, kMaxStations));
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t at = 4 + i * kStationRecordSize;
    CartStationRec& s = out[i];
    s.Id = r.U16(at, "station id");
    s.A = PointAt(r, at + 20, "point A");
    s.B = PointAt(r, at + 24, "point B");
    s.C = PointAt(r, at + 28, "point C");
    s.D = PointAt(r, at + 32, "point D");
  }
  return out;
}

std::vector<CartRouteRec> ReadRoutes(std::string_view file) {
  const FieldReader r(file, "dat\\CartRoot.dat");
  std::vector<CartRouteRec> out(TakenRecords(r, kRouteRecordSize, kMaxRoutes));
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t at = 4 + i * kRouteRecordSize;
    CartRouteRec& rec = out[i];
    rec.StopCount = std::min<int32_t>(r.U16(at + 26, "stop count"), kMaxRouteStops);
    // All slots are read whatever the count says; slot n starts at 28 + 10 * n, so slot 2 is at
    // 48. StopCount tells how many are in use.
    for (size_t n = 0; n < kMaxRouteStops; ++n) {
      const size_t s = at + 28 + 10 * n;
      rec.Stops[n] = {r.U16(s, "stop station"), r.I32(s + 2, "arrive minute"), r.I32(s + 6, "leave minute")};
    }
    // This count is signed in the file, so a negative one is raised to 0; the stop count cannot be
    // negative and needs just an upper limit.
    rec.EntryCount = std::clamp<int32_t>(r.I32(at + 328, "map-entry count"), 0, kMaxMapEntries);
    for (size_t j = 0; j < kMaxMapEntries; ++j) {
      const size_t e = at + 332 + 8 * j;
      rec.Entries[j] = {r.U16(e, "entry scene"), r.U16(e + 2, "exit minute"), r.U16(e + 4, "entry x"),
                        r.U16(e + 6, "entry y")};
    }
  }
  return out;
}

std::vector<CartPathRec> ReadPaths(std::string_view file) {
  const FieldReader r(file, "dat\\CartPath.dat");
  std::vector<CartPathRec> out(TakenRecords(r, kPathRecordSize, kMaxPaths));
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t at = 4 + i * kPathRecordSize;
    CartPathRec& p = out[i];
    p.Line = r.U8(at, "line");
    p.Leg = r.U8(at + 1, "leg");
    const int n = std::min<int>(r.U8(at + 3, "waypoint count"), kMaxWaypoints);
    // Slots of 5 bytes follow a 6-byte head, and the first byte of a slot is skipped. Slot 0 is
    // not read, so waypoint 1 is at 6 + 5 + 1 = 12.
    for (int k = 1; k <= n; ++k) p.Waypoints.push_back(PointAt(r, at + 6 + 5 * static_cast<size_t>(k) + 1, "waypoint"));
  }
  return out;
}

// Gives one record without the file's leading count. The 18 zero bytes fill the part ReadStations
// passes over, which puts point A at byte 20.
std::string StationRecordBytes(const CartStationRec& r) {
  std::string s;
  PutCartU16(s, r.Id);
  s.append(18, '\0');
  for (const CartPoint& p : {r.A, r.B, r.C, r.D}) {
    PutCartU16(s, static_cast<uint32_t>(p.X));
    PutCartU16(s, static_cast<uint32_t>(p.Y));
  }
  return s;
}

// The slots past the counts are written as well, so the record has one fixed length and the entry
// count lands where ReadRoutes looks for it.
std::string RouteRecordBytes(const CartRouteRec& r) {
  std::string s(26, '\0');
  PutCartU16(s, static_cast<uint32_t>(r.StopCount));
  for (const CartRouteStop& stop : r.Stops) {
    PutCartU16(s, stop.StationId);
    PutCartU32(s, static_cast<uint32_t>(stop.ArriveMinute));
    PutCartU32(s, static_cast<uint32_t>(stop.LeaveMinute));
  }
  PutCartU32(s, static_cast<uint32_t>(r.EntryCount));
  for (const CartMapEntry& e : r.Entries) {
    PutCartU16(s, e.SceneId);
    PutCartU16(s, e.ExitMinute);
    PutCartU16(s, e.X);
    PutCartU16(s, e.Y);
  }
  return s;
}

std::string PathRecordBytes(const CartPathRec& r) {
  std::string s;
  PutCartU8(s, r.Line);
  PutCartU8(s, r.Leg);
  PutCartU8(s, 0);
  PutCartU8(s, static_cast<uint32_t>(r.Waypoints.size()));
  s.append(2, '\0');
  s.append(5, '\0');  // entry 0 is not read
  // All 49 slots are written, with zero points after the last waypoint, so the record is 6 + 5 +
  // 49 * 5 = 256 bytes. The list must hold at most 49 waypoints to agree with the count byte
  // above.
  for (size_t k = 0; k < 49; ++k) {
    PutCartU8(s, 0);
    const CartPoint p = k < r.Waypoints.size() ? r.Waypoints[k] : CartPoint{};
    PutCartU16(s, static_cast<uint32_t>(p.X));
    PutCartU16(s, static_cast<uint32_t>(p.Y));
  }
  return s;
}

}  // namespace cartlines
