// Placing a cart or ferry by its schedule step: at a stop, at the entry
// point of the player's scene, or on the leg of the player's scene where the
// timetable puts it.
#include <cmath>

#include "base/qm_frameclock.h"
#include "features/sea/drel_cartmanager.h"
#include "scene/qm_scenectrl.h"

// Turns a schedule step into a position, a leg and a movement state for a cart in its slot. Odd
// steps are stops and go through the station record; even steps are travel, where the minutes left
// in the timetable become a distance measured back from the end of the leg. The step's result is
// the station index for a stop, 0 for travel, and -1 for an empty slot or a stop whose station has
// no record. Arrivals and scene entries have their own paths, which also keep the entry index up
// to date. Each placement sets target and start equal to the new position, so no earlier movement
// carries over.
int32_t TDrel_CartManager::PlaceByStep(int32_t slot, uint8_t step) {
  TDrel_Cart* c = Items(slot);
  if (!c) return -1;
  const uint8_t id = StationOfStep(step, c->Line);
  if (step % 2 == 1) {
    const int32_t idx = StationIndex(id);
    if (idx < 1) return -1;
    // Steps 1, 3 and 5 give stop ordinals 1, 2 and 3.
    PlaceAtStation(slot, idx, step / 2 + 1);
    c->TargetX = c->X;
    c->TargetY = c->Y;
    c->StartX = c->X;
    c->StartY = c->Y;
    c->Moving = 0;
    c->StationId = id;
    c->AtStation = 1;
    c->SegmentStart = qm_NowTime;
    return idx;
  }
  // Stored before the placement, so both hold even when the step has no leg in this scene and the
  // position stays unchanged.
  c->StationId = id;
  c->AtStation = 0;
  PlaceTravelling(c->Line, slot, step);
  return 0;
}

void TDrel_CartManager::PlaceAtStation(int32_t slot, int32_t stationIndex, int n) {
  TDrel_Cart* c = Items(slot);
  const cartlines::CartStationRec* s = Station(stationIndex);
  if (!c || !s) return;
  cartlines::CartPoint at;
  switch (c->Line) {
    case 1:
    case 5: at = s->A; break;
    case 2:
    case 6: at = s->B; break;
    case 3:
    case 4: at = cartlines::CaveStopPosition(c->Line, n); break;
    default: return;
  }
  c->X = at.X;
  c->Y = at.Y;
  const cartlines::CartLegFacing leg = cartlines::StopLeg(c->Line, n);
  c->FromNode = leg.Leg.From;
  c->ToNode = leg.Leg.To;
  c->Facing = leg.Facing;
}

void TDrel_CartManager::ArriveAtStation(int32_t slot, uint8_t stationId) {
  TDrel_Cart* c = Items(slot);
  const int32_t idx = StationIndex(stationId);
  if (!c || idx < 1) return;
  // The lookup depends on the old entry index, so it has to run before that index is replaced
  // below.
  const uint8_t s = StepOfStation(stationId, c->Line, c->EntryIndex);
  const int n = s / 2 + 1;
  PlaceAtStation(slot, idx, n);
  c->TargetX = c->X;
  c->TargetY = c->Y;
  c->StartX = c->X;
  c->StartY = c->Y;
  c->Moving = 0;
  c->WaypointNo = 0;
  c->StationId = stationId;
  c->AtStation = 1;
  c->EntryIndex = static_cast<uint8_t>(MapEntryIndex(c->Line, 0, static_cast<uint8_t>(n)));
  if (stationId == cartlines::HomeStation(c->Line) && c->EntryIndex != 0) c->NotLast = 0;
}

// The search begins at the current entry index, with 0 treated as 1. If no remaining entry belongs
// to the current map, the cart is left untouched.
void TDrel_CartManager::PlaceAtMapEntry(int32_t slot) {
  TDrel_Cart* c = Items(slot);
  const cartlines::CartRouteRec* route = c ? Route(c->Line) : nullptr;
  if (!route) return;
  const int j0 = c->EntryIndex == 0 ? 1 : c->EntryIndex;
  if (route->EntryCount < j0) return;
  const uint16_t map = CurrentMap();
  for (int j = j0; j <= route->EntryCount; ++j) {
    const cartlines::CartMapEntry& e = route->Entries[static_cast<size_t>(j - 1)];
    if (e.SceneId != map) continue;
    c->X = e.X;
    c->Y = e.Y;
    c->TargetX = c->X;
    c->TargetY = c->Y;
    c->StartX = c->X;
    c->StartY = c->Y;
    c->Moving = 1;
    SetEntryLeg(slot, j);
    c->EntryIndex = static_cast<uint8_t>(c->EntryIndex + 1);
    c->SegmentStart = qm_NowTime;
    return;
  }
}

void TDrel_CartManager::SetEntryLeg(int32_t slot, int j) {
  TDrel_Cart* c = Items(slot);
  if (!c) return;
  const cartlines::CartLegFacing leg = cartlines::EntryLeg(c->Line, j);
  // A zero start node means the entry has no leg; the former nodes, facing and waypoint then stay.
  if (leg.Leg.From == 0) return;
  c->FromNode = leg.Leg.From;
  c->ToNode = leg.Leg.To;
  c->Facing = leg.Facing;
  c->WaypointNo = 0;
}

int32_t TDrel_CartManager::MinutesAhead(int32_t scheduled, int32_t m) {
  // The remainder keeps the sign of the difference, so both corrections are needed: 10 against
  // 1430 gives -1420, then 20; 1430 against 10 gives 1420, then -20.
  int32_t d = (scheduled - m) % 1440;
  if (d < -720) d += 1440;
  if (d >= 720) d -= 1440;
  return d;
}

void TDrel_CartManager::PlaceTravelling(uint8_t line, int32_t slot, uint8_t step) {
  TDrel_Cart* c = Items(slot);
  if (!c) return;
  const int32_t departure = cartlines::DepartureMinute(line, c->Number);
  const cartlines::StepLeg leg = cartlines::StepLegInScene(line, step, CurrentMap());
  int32_t base = 0;
  if (const cartlines::CartRouteRec* route = Route(line); route && leg.Leg != 0) {
    // A stop takes precedence over a map entry as the time reference. With neither, the base stays
    // 0 and only the departure minute counts.
    if (leg.Stop >= 1 && leg.Stop <= cartlines::kMaxRouteStops)
      base = static_cast<uint16_t>(route->Stops[static_cast<size_t>(leg.Stop - 1)].ArriveMinute);
    else if (leg.Entry >= 1 && leg.Entry <= cartlines::kMaxMapEntries)
      base = route->Entries[static_cast<size_t>(leg.Entry - 1)].ExitMinute;
  }
  const int32_t m = qm_SceneCtrl ? qm_SceneCtrl->GameMinuteOfDay() : 0;
  // Ten minutes ahead at speed 2 gives 100, which the division below turns into a distance of
  // about 43.5. An overdue cart gets a negative value.
  const int32_t rest = MinutesAhead(departure + base, m) * 5 * c->Speed;
  PlaceOnSceneLeg(slot, step, static_cast<float>(rest) / 2.3f);
}

void TDrel_CartManager::PlaceOnSceneLeg(int32_t slot, uint8_t step, float distance) {
  // The waypoint search only adds to this member, so it must start from zero.
  DistanceSum = 0;
  TDrel_Cart* c = Items(slot);
  if (!c) return;
  const cartlines::StepLeg leg = cartlines::StepLegInScene(c->Line, step, CurrentMap());
  if (leg.Leg == 0) return;
  const std::vector<cartlines::CartPoint>& list = cartlines::LegWaypoints.Of(c->Line, leg.Leg);
  if (list.empty()) return;
  const int32_t i = WaypointAtDistance(list, distance);
  const cartlines::CartLeg nodes = cartlines::LegAt(c->Line, leg.Leg);
  PlaceAtWaypoint(slot, list, i, nodes.From, nodes.To);
}

int32_t TDrel_CartManager::WaypointAtDistance(const std::vector<cartlines::CartPoint>& list, float distance) {
  if (list.empty()) return 0;
  const int32_t last = static_cast<int32_t>(list.size()) - 1;
  // Walks from the end of the leg towards its start. With four points 100 apart and a distance of
  // 150, the sums 100 and 200 select index 2. A zero or negative distance selects the last point.
  for (int32_t k = last; k >= 1; --k) {
    const cartlines::CartPoint& a = list[static_cast<size_t>(k - 1)];
    const cartlines::CartPoint& b = list[static_cast<size_t>(k)];
    const int32_t dx = b.X - a.X, dy = b.Y - a.Y;
    DistanceSum += std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (static_cast<float>(std::trunc(DistanceSum)) >= distance) return k;
  }
  // Reached when the distance exceeds the whole leg, or the list has a single point; the middle
  // index is used.
  return last / 2;
}

void TDrel_CartManager::PlaceAtWaypoint(int32_t slot, const std::vector<cartlines::CartPoint>& list, int32_t index,
                                        uint8_t from, uint8_t to) {
  TDrel_Cart* c = Items(slot);
  if (!c || index < 0 || index >= static_cast<int32_t>(list.size())) return;
  c->X = list[static_cast<size_t>(index)].X;
  c->Y = list[static_cast<size_t>(index)].Y;
  c->TargetX = c->X;
  c->TargetY = c->Y;
  c->StartX = c->X;
  c->StartY = c->Y;
  c->Moving = 1;
  c->FromNode = from;
  c->ToNode = to;
  // Waypoint numbers count from 1 here, so list index 0 is stored as 1.
  c->WaypointNo = static_cast<int8_t>(index + 1);
  c->SegmentStart = qm_NowTime;
}
