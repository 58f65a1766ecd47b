/*
 * Keeps a table of child records by id and turns them into moving figures in ChildManager. Records
 * arrive in two wire forms, a plain one with a position and a town one with a map and walked
 * seconds; storing either keeps the other's fields for the same child. An entry with Id 0 is a
 * free hole, and Count is the end of the used range, holes included. Placement works out from the
 * walked seconds and the time since Stamp how far a child has come, then asks ChildRoute for that
 * point. GetRecord is the bridge, rebuilding the plain wire form that AddChild takes.
 */
#include "world/drel_kidmanager.h"

#include <algorithm>
#include <exception>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "world/child_route.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/map_geometry.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

TDrel_KidManager* KidManager = nullptr;

namespace {

uint16_t KidCurrentMap() { return MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0; }

// PlaceInTown uses this to choose between walking along a city route and walking along the line of
// a single town map.
bool IsTownCentreMap(uint16_t map) {
  return map == 1300 || map == 2800 || map == 3300 || map == 8100 || map == 10701;
}

// A city with a city route: codes 13 and above other than 98.
bool HasCityRoute(int32_t city) { return city >= 13 && city != 98; }

// The fields common to both wire records: id, figure, sex, worn ids, name, state.
void ReadKidHead(const FieldReader& r, std::string_view rec, KidEntry& e) {
  e.Id = r.U32(0, "child id");
  e.Figure = r.U8(4, "figure");
  e.Sex = r.U8(5, "sex");
  for (size_t i = 0; i < 3; ++i) e.WornIds[i] = r.U16(6 + 2 * i, "worn item");
  // The name field is 17 bytes, 12 to 28: a length byte and up to 16 characters. GetRecord writes
  // the same layout.
  FieldReader name(rec.substr(12, 17), "kid record name");
  e.Name = name.NextShort(16, nullptr, "name");
  e.State = r.U8(29, "state");
}

}  // namespace

// Id 0 marks a hole, so asking for it gives -1 instead of the first free entry.
int32_t TDrel_KidManager::IndexOfId(uint32_t id) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Records[static_cast<size_t>(i)].Id == id && id != 0) return i;
  return -1;
}

// Prefers the child's own entry, then the first hole, then a new entry at the end; -1 means the
// table is full. The hole is not marked as taken and a new entry raises Count at once, so the
// caller must store into the slot right away.
int32_t TDrel_KidManager::SlotFor(uint32_t id) {
  if (const int32_t at = IndexOfId(id); at >= 0) return at;
  for (int32_t i = 0; i < Count; ++i)
    if (Records[static_cast<size_t>(i)].Id == 0) return i;
  if (Count >= kRecords) return -1;
  return Count++;
}

int32_t TDrel_KidManager::StoreRecord(std::string_view rec) {
  const FieldReader r(rec, "kid record");
  r.Span(0, TDrel_ChildManager::kKidRecordSize, "record");
  KidEntry e;
  ReadKidHead(r, rec, e);
  e.X = r.U16(33, "x");
  e.Y = r.U16(35, "y");
  const int32_t at = SlotFor(e.Id);
  if (at < 0) return -1;
  KidEntry& k = Records[static_cast<size_t>(at)];
  // The plain record has no town fields. They are kept when the slot already holds this child, and
  // zeroed when it is a hole, so nothing is inherited from an earlier user.
  e.TownMap = k.Id == e.Id ? k.TownMap : 0;
  e.WalkedSeconds = k.Id == e.Id ? k.WalkedSeconds : 0;
  e.Stamp = k.Id == e.Id ? k.Stamp : 0;
  k = e;
  return at;
}

int32_t TDrel_KidManager::StoreTownRecord(std::string_view rec) {
  const FieldReader r(rec, "kid town record");
  r.Span(0, kTownRecordSize, "record");
  KidEntry e;
  ReadKidHead(r, rec, e);
  e.TownMap = r.U16(30, "town map");
  e.WalkedSeconds = r.U8(32, "walked seconds");
  // The walked seconds are true at arrival, so the clock is noted with them; PlaceInTown adds the
  // time passed since.
  e.Stamp = qm_NowTime;
  const int32_t at = SlotFor(e.Id);
  if (at < 0) return -1;
  KidEntry& k = Records[static_cast<size_t>(at)];
  // The reverse of StoreRecord: this form has no position, so a known child keeps its last one.
  e.X = k.Id == e.Id ? k.X : 0;
  e.Y = k.Id == e.Id ? k.Y : 0;
  k = e;
  return at;
}

// Leaves a hole instead of shifting entries, so the indices of other children stay valid. Holes at
// the end are then trimmed: with ids 7, 0, 9, removing 9 brings Count from 3 to 1.
void TDrel_KidManager::Remove(uint32_t id) {
  const int32_t at = IndexOfId(id);
  if (at < 0) return;
  Records[static_cast<size_t>(at)] = {};
  while (Count > 0 && Records[static_cast<size_t>(Count - 1)].Id == 0) --Count;
}

// Returns the index, or -1 with rec untouched for an unknown id. Bytes 30 to 32 stay zero, since
// the town map and walked seconds are not part of this form.
int32_t TDrel_KidManager::GetRecord(uint32_t id, std::string& rec) const {
  const int32_t at = IndexOfId(id);
  if (at < 0) return -1;
  const KidEntry& k = Records[static_cast<size_t>(at)];
  rec.assign(TDrel_ChildManager::kKidRecordSize, '\0');
  const auto put = [&rec](size_t offset, const std::string& bytes) { rec.replace(offset, bytes.size(), bytes); };
  put(0, PackLong(k.Id));
  rec[4] = static_cast<char>(k.Figure);
  rec[5] = static_cast<char>(k.Sex);
  for (size_t i = 0; i < 3; ++i) put(6 + 2 * i, PackWord(k.WornIds[i]));
  // Cut to 16 characters so that the text from byte 13 ends before the state at byte 29.
  const std::string name = k.Name.substr(0, 16);
  rec[12] = static_cast<char>(name.size());
  put(13, name);
  rec[29] = static_cast<char>(k.State);
  put(33, PackWord(k.X));
  put(35, PackWord(k.Y));
  return at;
}

void TDrel_KidManager::SetState(uint32_t id, uint8_t state) {
  if (const int32_t at = IndexOfId(id); at >= 0) Records[static_cast<size_t>(at)].State = state;
}

// True when some point of the route lies on the current map. A negative route, meaning no route,
// gives false.
bool TDrel_KidManager::CityRouteHasMap(int32_t route) {
  if (!ChildRoute || route < 0 || route >= TChild_Route::kCities) return false;
  const uint16_t map = KidCurrentMap();
  const auto& list = ChildRoute->CityLists[static_cast<size_t>(route)];
  return std::any_of(list.begin(), list.end(), [map](const TChild_Route::CityPoint& p) { return p.MapId == map; });
}

void TDrel_KidManager::PlaceInTown(int32_t index, int32_t city) {
  if (index < 0 || index >= Count || !ChildManager || !ChildRoute) return;
  const KidEntry& k = Records[static_cast<size_t>(index)];
  // A child that already has a figure is left alone, so repeated placement does not make a second
  // one.
  if (k.Id == 0 || ChildManager->IndexOfId(k.Id) >= 0) return;
  // A failure is logged here, so the loops in PlaceAllInTown and ReceiveTownList go on to the next
  // child.
  try {
    // Seconds walked up to now: 40 on record and a Stamp 25600 ms old give 25 + 40 = 65. The sum
    // is capped at 255.
    const int32_t seconds =
        static_cast<int32_t>(std::min<uint32_t>((qm_NowTime - k.Stamp) / 1000 + k.WalkedSeconds, 255));
    const int32_t route = TDrel_ChildManager::CityRouteOfCity(city);
    bool found = false;
    int32_t point = 0;
    if (IsTownCentreMap(k.TownMap)) ChildRoute->CityPointAt(route, seconds, found, point);
    else ChildRoute->LinePointAt(k.TownMap, seconds, found, point);
    // This check and the next come before AddChild, so a child with no point, or whose route
    // misses the current map, gets no figure.
    if (!found) return;
    if (route >= 0 && !CityRouteHasMap(route)) return;
    std::string rec;
    if (GetRecord(k.Id, rec) < 0) return;
    const int32_t slot = ChildManager->AddChild(rec);
    TDrel_ChildMan* c = ChildManager->Items(slot);
    if (!c) return;
    if (HasCityRoute(city)) {
      if (route < 0) return;
      const auto& list = ChildRoute->CityLists[static_cast<size_t>(route)];
      if (list.empty()) return;
      // Walking needs a next point. In a list of five, point 3 starts the walk towards point 4,
      // while point 4 or beyond puts the child on the last point, standing and with Shown cleared.
      if (static_cast<size_t>(point) + 1 < list.size()) {
        c->CityRoute = static_cast<int8_t>(route);
        c->RoutePoint = static_cast<int8_t>(point);
        c->StartCityRoute();
      } else {
        const TChild_Route::CityPoint& last = list.back();
        c->NowMap = static_cast<uint16_t>(last.MapId);
        c->X = last.X;
        c->Y = last.Y;
        c->Shown = 0;
        c->Action = 0;
      }
      return;
    }
    c->RouteLine = ChildRoute->GetLine(k.TownMap);
    // From point 18 on the walk counts as finished and the child stands at the last waypoint used,
    // index 19; point 17 still walks.
    if (point >= 18) {
      const TChild_Route::Point& end = c->RouteLine.Waypoints[19];
      c->X = end.X;
      c->Y = end.Y;
      c->Action = 0;
    } else {
      c->WalkLineFrom(point);
    }
  } catch (const std::exception& e) {
    LogWarning(std::string("child placement in town: ") + e.what());
  }
}

void TDrel_KidManager::PlaceAllInTown() {
  const int32_t city = MapGroupOfCurrentMap();
  for (int32_t i = 0; i < Count; ++i) {
    const KidEntry& k = Records[static_cast<size_t>(i)];
    // A map number divided by 100 gives its city: 3300 belongs to city 33 and 10701 to city 107.
    // States other than 5 and 6 are not placed here.
    if (k.Id != 0 && (k.State == 5 || k.State == 6) && k.TownMap / 100 == city) PlaceInTown(i, city);
  }
}

void TDrel_KidManager::ReceiveTownList(std::string_view payload) {
  const int32_t city = MapGroupOfCurrentMap();
  // Takes whole records; a shorter rest at the end of the payload is ignored.
  for (size_t at = 0; at + kTownRecordSize <= payload.size(); at += kTownRecordSize) {
    const std::string_view rec = payload.substr(at, kTownRecordSize);
    const FieldReader r(rec, "kid town record");
    const uint32_t id = r.U32(0, "child id");
    const uint16_t townMap = r.U16(30, "town map");
    const uint16_t transform = r.U16(33, "transform figure");
    // A child's id is its parent's player id plus kIdOffset, so subtracting the offset finds the
    // parent. ShowWithParent goes the other way.
    if (qm_PlayerManager)
      if (Tqm_Player* parent = qm_PlayerManager->Find(static_cast<int32_t>(id - TDrel_ChildMan::kIdOffset)))
        parent->HasChild = 1;
    // Must come before PlaceInTown, which reads the stored entry. A full table gives -1, which
    // PlaceInTown rejects.
    const int32_t index = StoreTownRecord(rec);
    const int32_t slot = ChildManager ? ChildManager->IndexOfId(id) : -1;
    if (TDrel_ChildMan* c = ChildManager ? ChildManager->Items(slot) : nullptr) {
      if (ChildRoute) c->RouteLine = ChildRoute->GetLine(townMap);
      c->State = r.U8(29, "state");
      if (transform != 0) {
        c->TransformFigure = transform;
        c->Transformed = 1;
      }
      // A child already on show is not placed again but whirled, with mode 1 when its town map is
      // in this city and 3 when it is elsewhere.
      ChildManager->StartWhirl(slot, townMap / 100 == city ? 1 : 3);
    } else if (townMap / 100 == city) {
      PlaceInTown(index, city);
    }
  }
}

// Handles three cases: a map in another city removes the figure and updates the record; a child
// with a figure is sent on a new route; one without gets a figure first, provided the city's route
// crosses the current map.
void TDrel_KidManager::MoveToMap(uint32_t id, uint16_t map) {
  const int32_t city = MapGroupOfCurrentMap();
  const int32_t index = IndexOfId(id);
  // Restarts the count, so that a later PlaceInTown measures the walk from this moment on the new
  // map.
  const auto changeRecord = [&] {
    if (index < 0) return;
    KidEntry& k = Records[static_cast<size_t>(index)];
    k.TownMap = map;
    k.WalkedSeconds = 0;
    k.Stamp = qm_NowTime;
  };
  const int32_t slot = ChildManager ? ChildManager->IndexOfId(id) : -1;
  if (map / 100 != city) {
    if (TDrel_ChildMan* c = ChildManager ? ChildManager->Items(slot) : nullptr) {
      c->State = 0;
      ChildManager->RemoveChild(id);
    }
    // Gone to another city: the seconds it has walked stay with the record.
    if (index >= 0) {
      KidEntry& k = Records[static_cast<size_t>(index)];
      k.TownMap = map;
      k.Stamp = qm_NowTime;
    }
    return;
  }
  if (slot >= 0) {
    RouteChildForMap(slot, city, map);
    changeRecord();
    return;
  }
  if (HasCityRoute(city) && !CityRouteHasMap(TDrel_ChildManager::CityRouteOfCity(city))) {
    changeRecord();
    return;
  }
  std::string rec;
  // Without a record there is nothing to build the figure from, so made stays -1 and the routing
  // is skipped.
  const int32_t made = ChildManager && GetRecord(id, rec) >= 0 ? ChildManager->AddChild(rec) : -1;
  changeRecord();
  if (made >= 0) RouteChildForMap(made, city, map);
}

// Cities without a city route use the map's own line and send the child home along it; the others
// start their route from point 0.
void TDrel_KidManager::RouteChildForMap(int32_t slot, int32_t city, uint16_t map) {
  TDrel_ChildMan* c = ChildManager ? ChildManager->Items(slot) : nullptr;
  if (!c || !ChildRoute) return;
  if (!HasCityRoute(city)) {
    c->RouteLine = ChildRoute->GetLine(map);
    c->GoHome();
    return;
  }
  c->CityRoute = static_cast<int8_t>(TDrel_ChildManager::CityRouteOfCity(city));
  c->RoutePoint = 0;
  c->StartCityRoute();
}

// Puts the child beside its parent and returns the figure's slot, or -1. It needs a player with
// HasChild set, a record in State 0 and the parent's own figure. A manSlot of -1 means look the
// parent up by id.
int32_t TDrel_KidManager::ShowWithParent(uint32_t playerId, int32_t manSlot) {
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(playerId)) : nullptr;
  if (!player || player->HasChild == 0 || !ChildManager || !ManManager) return -1;
  const uint32_t id = playerId + TDrel_ChildMan::kIdOffset;
  const int32_t index = IndexOfId(id);
  if (index < 0 || Records[static_cast<size_t>(index)].State != 0) return -1;
  if (manSlot == -1) manSlot = ManManager->IndexOfId(playerId);
  const Tqm_Man* parent = ManManager->Items(manSlot);
  if (!parent) return -1;
  KidEntry& k = Records[static_cast<size_t>(index)];
  // The position goes into the record first because GetRecord copies it into the bytes that
  // AddChild receives.
  k.X = static_cast<uint16_t>(parent->X);
  k.Y = static_cast<uint16_t>(parent->Y);
  std::string rec;
  GetRecord(id, rec);
  const int32_t slot = ChildManager->AddChild(rec);
  // On a cart the child sits with the parent; aboard a ship it rides along
  // on a free deck cell beside the parent.
  if (ChildManager->CartOfPlayer(playerId) != 0) {
    ChildManager->PlaceChildInCart(manSlot, -1);
  } else if (parent->RideOwnerId != 0) {
    ChildManager->SetChildRideOwner(playerId, 1);
    ChildManager->SetChildDeckPoint(playerId, parent->X, parent->Y);
  }
  return slot;
}

// Going forward while removing works because Remove clears in place and at most lowers Count. It
// takes the id by value, which matters as k refers to the entry being cleared.
void TDrel_KidManager::ExpireTownRecords() {
  for (int32_t i = 0; i < Count; ++i) {
    const KidEntry& k = Records[static_cast<size_t>(i)];
    if (k.Id != 0 && (k.State == 5 || k.State == 6) && qm_NowTime - k.Stamp > kTownRecordLife) Remove(k.Id);
  }
}
