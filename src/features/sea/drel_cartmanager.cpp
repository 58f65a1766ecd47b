/*
 * Keeps the scene's carts and ferries, applies the server's cart messages to them, and manages the
 * own player's ride. The constructor can load stations, routes and waypoints; the waypoints go to
 * a table shared with TDrel_Cart. HandleMessage() decodes a message and passes it to a handler
 * that finds or makes the cart, places it, and updates its seats and the men riding in it. The own
 * ride is known by qm_Role1->FCarriageId, which the view methods use to find the cart, so it has
 * to be set before they are called.
 */
#include "features/sea/drel_cartmanager.h"

#include <algorithm>
#include <exception>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/map/map_module.h"
#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_state.h"
#include "gamedata/cart_lines.h"
#include "gamedata/data_file.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "protocol/requests/carts.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/drel_childmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// The file's bytes, or nothing when it is missing.
std::optional<std::string> CartFileBytes(const char* name) {
  auto bytes = gamedata::ReadDataFile(MrgResolveName(name));
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Gives 0 when there is no role. Callers that act on the own player mostly test the id against 0
// as well, so an empty record is not taken for the player.
uint32_t OwnPlayerId() { return qm_Role1 ? static_cast<uint32_t>(qm_Role1->FCharacterId) : 0; }

// Reads records of 5 bytes, a 4-byte id and a seat, until the message ends, so they must be its
// last field. Ten bytes left make two passengers.
std::vector<TDrel_CartManager::Passenger> CartPassengers(FieldReader& r) {
  std::vector<TDrel_CartManager::Passenger> out;
  while (r.Remaining() > 0) {
    TDrel_CartManager::Passenger p;
    p.PlayerId = r.NextU32("passenger id");
    p.Seat = r.NextU8("seat");
    out.push_back(p);
  }
  return out;
}

bool CartSeatValid(uint8_t seat) { return seat >= 1 && seat <= TDrel_Cart::kSeats; }

}  // namespace

TDrel_CartManager::TDrel_CartManager(bool loadFiles) {
  if (!loadFiles) return;
  LoadStationsAndRoutes();
  LoadPaths();
}

TDrel_CartManager::~TDrel_CartManager() { ClearAll(); }

// ---- the line files ------------------------------------------------------------

void TDrel_CartManager::LoadStationsAndRoutes() {
  if (auto bytes = CartFileBytes("dat\\CartSta.dat")) {
    try {
      Stations = cartlines::ReadStations(*bytes);
    } catch (const std::exception& e) {
      LogWarning(e.what());
    }
  }
  if (auto bytes = CartFileBytes("dat\\CartRoot.dat")) {
    try {
      Routes = cartlines::ReadRoutes(*bytes);
    } catch (const std::exception& e) {
      LogWarning(e.what());
    }
  }
}

void TDrel_CartManager::LoadPaths() {
  std::vector<cartlines::CartPathRec> paths;
  if (auto bytes = CartFileBytes("dat\\CartPath.dat")) {
    try {
      paths = cartlines::ReadPaths(*bytes);
    } catch (const std::exception& e) {
      LogWarning(e.what());
    }
  }
  // Called even when nothing could be read. The shared table is then emptied, and no waypoints
  // from an earlier load remain.
  BuildPaths(paths);
}

void TDrel_CartManager::BuildPaths(const std::vector<cartlines::CartPathRec>& paths) {
  cartlines::LegWaypoints.Clear();
  for (const cartlines::CartPathRec& p : paths) cartlines::LegWaypoints.Set(p.Line, p.Leg, p.Waypoints);
}

// Indexes count from 1, as Station() expects. The -1 for an unknown id is out of its range and
// yields null, so the two calls can be nested without a check.
int32_t TDrel_CartManager::StationIndex(uint8_t stationId) const {
  for (size_t i = 0; i < Stations.size(); ++i)
    if (Stations[i].Id == stationId) return static_cast<int32_t>(i) + 1;
  return -1;
}

const cartlines::CartStationRec* TDrel_CartManager::Station(int32_t index) const {
  return index >= 1 && index <= static_cast<int32_t>(Stations.size()) ? &Stations[static_cast<size_t>(index - 1)]
                                                                         : nullptr;
}

const cartlines::CartRouteRec* TDrel_CartManager::Route(int line) const {
  return line >= 1 && line <= cartlines::kLineCount && line <= static_cast<int>(Routes.size())
             ? &Routes[static_cast<size_t>(line - 1)]
             : nullptr;
}

// Steps 2n - 1 and 2n both belong to stop n: steps 3 and 4 give stop 2. If no known station comes
// out, the result is station id 1.
uint8_t TDrel_CartManager::StationOfStep(uint8_t step, uint8_t line) const {
  const int n = step % 2 == 1 ? (step + 1) / 2 : step / 2;
  const cartlines::CartRouteRec* route = Route(line);
  uint16_t id = 0;
  if (route && n >= 1 && n <= route->StopCount) id = route->Stops[static_cast<size_t>(n - 1)].StationId;
  // The limit is tested before the id is narrowed; otherwise an id of 257 would pass as 1.
  return id <= 0xFF && StationIndex(static_cast<uint8_t>(id)) >= 1 ? static_cast<uint8_t>(id) : 1;
}

// The reverse of StationOfStep(), giving the odd step of the stop: stop 3 is step 5. 0 means that
// the line does not stop at this station.
uint8_t TDrel_CartManager::StepOfStation(uint8_t stationId, uint8_t line, uint8_t entryIndex) const {
  const cartlines::CartRouteRec* route = Route(line);
  if (!route) return 0;
  for (int n = 1; n <= route->StopCount; ++n) {
    if (route->Stops[static_cast<size_t>(n - 1)].StationId != stationId) continue;
    // After more than two map entries the first stop is no longer meant. If the route comes back
    // to the same station, the search goes on to that later stop.
    if (n == 1 && entryIndex > 2) continue;
    return static_cast<uint8_t>(2 * (n - 1) + 1);
  }
  return 0;
}

// Counts the map entries whose exit minute is not later than the stop's leave minute. With a leave
// minute of 12 and exits at 5, 10 and 20 the result is 2. A nonzero step names the stop and
// overrides the ordinal; an ordinal of 0 means the first stop.
int32_t TDrel_CartManager::MapEntryIndex(uint8_t line, uint8_t step, uint8_t ordinal) const {
  int n = ordinal == 0 ? 1 : ordinal;
  if (step != 0) n = step % 2 == 1 ? (step + 1) / 2 : step / 2;
  const cartlines::CartRouteRec* route = Route(line);
  if (!route) return 0;
  const int32_t leave = n >= 1 && n <= cartlines::kMaxRouteStops ? route->Stops[static_cast<size_t>(n - 1)].LeaveMinute : 0;
  for (int j = 1; j <= route->EntryCount; ++j)
    if (leave < route->Entries[static_cast<size_t>(j - 1)].ExitMinute) return j - 1;
  return route->EntryCount;
}

// For an unknown station the point is left untouched. Callers fill it with the cart's own position
// beforehand, which then serves as the drop-off.
bool TDrel_CartManager::DropOffPoint(uint8_t line, uint8_t stationId, cartlines::CartPoint& point) const {
  const cartlines::CartStationRec* s = Station(StationIndex(stationId));
  if (!s) return false;
  point = line == 1 || line == 4 || line == 5 ? s->C : s->D;
  return true;
}

// ---- the slots -----------------------------------------------------------------

int32_t TDrel_CartManager::FreeSlot() const {
  // Equal counts mean there is no gap below HighWater, so the next new slot is used unless the
  // table is full. Otherwise the first gap is taken: with slots 0 and 2 in use, Count is 2,
  // HighWater 3, and the result is 1.
  if (Count == HighWater) return HighWater < kSlotCount ? HighWater : -1;
  for (int32_t i = 0; i < HighWater; ++i)
    if (!Carts[static_cast<size_t>(i)]) return i;
  return -1;
}

TDrel_Cart* TDrel_CartManager::Items(int32_t index) const {
  return index >= 0 && index < HighWater ? Carts[static_cast<size_t>(index)] : nullptr;
}

int32_t TDrel_CartManager::FindCart(int32_t id) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TDrel_Cart* c = Carts[static_cast<size_t>(i)];
    if (c && c->Id == id) return i;
  }
  return -1;
}

// A cart already known by this id is reused with its state, so a repeated message makes no
// duplicate. A new one raises Count, and HighWater only if it was put at the end. Returns -1 when
// the table is full.
int32_t TDrel_CartManager::MakeCart(int32_t id) {
  int32_t slot = FindCart(id);
  if (slot < 0) {
    slot = FreeSlot();
    if (slot < 0) return -1;
    ++Count;
    if (slot == HighWater) ++HighWater;
    Carts[static_cast<size_t>(slot)] = new TDrel_Cart();
  }
  TDrel_Cart& c = *Carts[static_cast<size_t>(slot)];
  c.SetId(id);
  // SetId() has just derived the line from the id, so it has to run first.
  c.SetLine(c.Line);
  return slot;
}

void TDrel_CartManager::RemoveCart(int32_t id) {
  const int32_t slot = FindCart(id);
  if (slot < 0) return;
  --Count;
  delete Carts[static_cast<size_t>(slot)];
  Carts[static_cast<size_t>(slot)] = nullptr;
  // HighWater goes back over trailing gaps too, so the slot below it is in use whenever the table
  // is not empty. With slots 0 and 2 in use, removing slot 2 lowers it from 3 to 1.
  if (slot == HighWater - 1) {
    --HighWater;
    while (HighWater > 0 && !Carts[static_cast<size_t>(HighWater - 1)]) --HighWater;
  }
}

void TDrel_CartManager::ClearAll() {
  for (TDrel_Cart*& c : Carts) {
    delete c;
    c = nullptr;
  }
  Count = 0;
  HighWater = 0;
}

void TDrel_CartManager::UpdateAll() {
  for (int32_t i = 0; i < HighWater; ++i)
    if (TDrel_Cart* c = Carts[static_cast<size_t>(i)]) c->Move();
}

// The cart's figure stands mostly above its Y, so the range reaches further below the origin's
// view than above it. A cart just under the lower edge can still show its top.
void TDrel_CartManager::AddToDrawList(int32_t originX, int32_t originY) {
  if (!qm_MapCtrl) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    TDrel_Cart* c = Carts[static_cast<size_t>(i)];
    if (c && c->X >= originX - 150 && c->X < originX + 950 && c->Y >= originY - 10 && c->Y < originY + 640)
      qm_MapCtrl->AddDrawItem(c, 0, c->X, c->Y);
  }
}

// ---- the cart messages -----------------------------------------------------------

void TDrel_CartManager::HandleMessage(uint8_t sub, std::string_view rest) {
  // Sub 1 lists several vehicles and therefore gives a passenger count for each; the other
  // messages with passengers name one vehicle and let the records run to the end.
  FieldReader r(rest, "cart message (185)");
  switch (sub) {
    case 1:
      while (r.Remaining() > 0) {
        const uint16_t id = r.NextU16("vehicle id");
        const uint8_t step = r.NextU8("step");
        const uint8_t n = r.NextU8("passenger count");
        std::vector<Passenger> records(n);
        for (Passenger& p : records) {
          p.PlayerId = r.NextU32("passenger id");
          p.Seat = r.NextU8("seat");
        }
        AddCart(id, step, records);
      }
      break;
    case 2: {
      const uint16_t id = r.NextU16("vehicle id");
      const uint8_t station = r.NextU8("station id");
      CartArrives(id, station, CartPassengers(r));
      break;
    }
    case 3: {
      // The id is read in a statement of its own because C++ does not fix the order in which
      // arguments are evaluated, and the fields must be taken in message order.
      const uint16_t id = r.NextU16("vehicle id");
      CartDeparts(id, r.NextU8("station id"));
      break;
    }
    case 4: {
      const uint16_t id = r.NextU16("vehicle id");
      r.Skip(1, "unused");
      const std::vector<Passenger> records = CartPassengers(r);
      const int32_t slot = FindCart(id);
      if (slot >= 0) Boarded(slot, records);
      break;
    }
    case 5: {
      const uint16_t id = r.NextU16("vehicle id");
      std::vector<uint32_t> players;
      while (r.Remaining() > 0) players.push_back(r.NextU32("player id"));
      PassengersLeft(id, players);
      break;
    }
    case 6: {
      const uint16_t id = r.NextU16("vehicle id");
      const uint8_t step = r.NextU8("step");
      CartEntersScene(id, step, CartPassengers(r));
      break;
    }
    case 7: RemoveCart(r.NextU16("vehicle id")); break;
    case 8: AddNote("马车空位不足", 0); break;
    case 9:
      // A failed boarding ends the wait at once, so the player can click again without sitting out
      // kBoardWaitMs.
      BoardPending = 0;
      AddNote("上车失败", 0);
      break;
    case 10: AddNote("下车失败", 0); break;
    case 11: {
      const uint8_t result = r.NextU8("result");
      if (result == 1) AddNote("买票成功", 0);
      if (result == 2) AddNote("买票失败", 0);
      break;
    }
    default: break;
  }
}

void TDrel_CartManager::BoardRequested() {
  BoardPending = 1;
  BoardAskedAt = qm_NowTime;
}

// Asking also ends an overdue wait: after kBoardWaitMs without an answer the flag is cleared and
// the delay logged, so a lost reply does not block boarding for good.
bool TDrel_CartManager::BoardWaiting() {
  if (!BoardPending) return false;
  if (MsSince(BoardAskedAt) < kBoardWaitMs) return true;
  AddErrorLog("carts: the server's answer to the boarding request did not come within " + std::to_string(kBoardWaitMs) +
              " ms; the cart may be boarded again");
  BoardPending = 0;
  return false;
}

// The seat is booked even if the passenger's man is not present; only a present man is marked as
// riding and moved to the seat's interior position. The seat check guards the array, whose index 0
// is no seat.
void TDrel_CartManager::SeatPassenger(TDrel_Cart& cart, const Passenger& p) {
  if (!CartSeatValid(p.Seat)) return;
  cart.Seats[p.Seat] = static_cast<int32_t>(p.PlayerId);
  Tqm_Man* man = ManManager ? ManManager->FindMan(p.PlayerId) : nullptr;
  if (!man) return;
  man->RidingCart = cart.Id;
  const cartlines::CartPoint seat = cartlines::SeatPosition(cart.Line, p.Seat);
  man->SetX(seat.X);
  man->SetY(seat.Y);
  // A following child rides along beside its parent, in its parent's vehicle.
  if (man->HasChild && ChildManager) ChildManager->PlaceChildInCart(ManManager->IndexOfId(p.PlayerId), -1);
}

// Frees the seat named in the record without comparing who sits there. The man is then put down at
// the given point and no longer counts as riding.
void TDrel_CartManager::PutOff(TDrel_Cart& cart, const Passenger& p, cartlines::CartPoint at) {
  if (!CartSeatValid(p.Seat)) return;
  cart.Seats[p.Seat] = 0;
  Tqm_Man* man = ManManager ? ManManager->FindMan(p.PlayerId) : nullptr;
  if (!man) return;
  man->RidingCart = 0;
  man->SetX(at.X);
  man->SetY(at.Y);
  if (man->HasChild && ChildManager) ChildManager->PlaceChildInCart(ManManager->IndexOfId(p.PlayerId), 0);
}

int32_t TDrel_CartManager::MakeCartAtStep(int32_t id, uint8_t step) {
  const int32_t slot = MakeCart(id);
  if (slot < 0) return -1;
  TDrel_Cart& c = *Items(slot);
  c.StationId = StationOfStep(step, c.Line);
  c.EntryIndex = static_cast<uint8_t>(MapEntryIndex(c.Line, step, 0));
  // Ferries change their picture every 120 ms instead of the default 30, a quarter of the rate.
  if (cartlines::IsFerryLine(c.Line)) c.FrameInterval = 120;
  return slot;
}

int32_t TDrel_CartManager::AddCart(int32_t id, uint8_t step, const std::vector<Passenger>& records) {
  const int32_t slot = MakeCartAtStep(id, step);
  if (slot < 0) return -1;
  TDrel_Cart& c = *Items(slot);
  PlaceByStep(slot, step);
  for (const Passenger& p : records) SeatPassenger(c, p);
  // Move() measures from this time. A stale value would carry the cart far ahead in its first
  // frame.
  c.SegmentStart = qm_NowTime;
  return slot;
}

int32_t TDrel_CartManager::CartEntersScene(int32_t id, uint8_t step, const std::vector<Passenger>& records) {
  const int32_t slot = MakeCartAtStep(id, step);
  if (slot < 0) return -1;
  TDrel_Cart& c = *Items(slot);
  c.AtStation = 0;
  PlaceAtMapEntry(slot);
  for (const Passenger& p : records) {
    SeatPassenger(c, p);
    if (p.PlayerId != OwnPlayerId() || p.PlayerId == 0) continue;
    // The own player arrives in this scene aboard the cart, so the ride starts again in the
    // outside view. FCarriageId is set before FollowRide(), which finds the cart by it, and the
    // cart already stands at its map entry by then.
    HideRideButtons();
    InsideView = 0;
    if (qm_Role1) qm_Role1->FCarriageId = static_cast<uint16_t>(id);
    FollowRide();
    RideWeather = 1;
  }
  c.SegmentStart = qm_NowTime;
  return slot;
}

int32_t TDrel_CartManager::NewCartAtStation(int32_t id, uint8_t stationId, const std::vector<Passenger>& records) {
  const int32_t slot = MakeCart(id);
  if (slot < 0) return -1;
  TDrel_Cart& c = *Items(slot);
  c.StationId = stationId;
  if (cartlines::IsFerryLine(c.Line)) c.FrameInterval = 120;
  // The step is looked up with the EntryIndex the cart had so far, and only then is that index
  // replaced. Steps 1, 3 and 5 turn into the ordinals 1, 2 and 3; step 0 also gives 1.
  const uint8_t step = StepOfStation(stationId, c.Line, c.EntryIndex);
  c.EntryIndex = static_cast<uint8_t>(MapEntryIndex(c.Line, 0, static_cast<uint8_t>(step / 2 + 1)));
  // At the home station with map entries already passed, the trip is over. NotLast 0 makes Click()
  // refuse boarding and hides the departure countdown.
  if (stationId == cartlines::HomeStation(c.Line) && c.EntryIndex != 0) c.NotLast = 0;
  c.AtStation = 1;
  // A station that is no stop of the line (step 0) leaves it standing where it is.
  if (step != 0) PlaceByStep(slot, step);
  cartlines::CartPoint drop{c.X, c.Y};
  DropOffPoint(c.Line, stationId, drop);
  for (const Passenger& p : records) {
    if (p.PlayerId == OwnPlayerId() && qm_Role1) qm_Role1->FCarriageId = 0;
    PutOff(c, p, drop);
  }
  ArrivalLine(c);
  c.Countdown = 30;
  c.CountdownTick = qm_NowTime;
  c.SegmentStart = qm_NowTime;
  return slot;
}

// The note appears only in scene kind 0 and with the own man near the cart, within 500 pixels
// across and 400 up or down. It reads StationId and NotLast, so both must be up to date before the
// call.
void TDrel_CartManager::ArrivalLine(const TDrel_Cart& c) const {
  const Tqm_Man* own = OwnMan();
  if (!own || !qm_SceneCtrl || qm_SceneCtrl->SceneKind != 0) return;
  if (own->X < c.X - 500 || own->X >= c.X + 500 || own->Y < c.Y - 400 || own->Y >= c.Y + 400) return;
  const bool ferry = cartlines::IsFerryLine(c.Line);
  const std::string line = CartLines::RouteName(c.Line);
  if (c.NotLast == 1) {
    AddNote(line + "的" + CartLines::StationName(c.StationId) + (ferry ? "已靠港，请把握时间上下船" : "已靠站，请把握时间上下车"), 0);
  } else {
    AddNote(line + "的第 " + std::to_string(c.Number) + (ferry ? " 班船已到终点站" : " 班车已到终点站"), 0);
  }
}

void TDrel_CartManager::CartArrives(int32_t id, uint8_t stationId, const std::vector<Passenger>& records) {
  int32_t slot = FindCart(id);
  if (slot < 0) {
    NewCartAtStation(id, stationId, records);
    return;
  }
  // PassengersOff() and ArrivalLine() read the cart's own station and position, so they come after
  // the arrival. Countdown then starts at 30 and is lowered in TDrel_Cart::Draw().
  ArriveAtStation(slot, stationId);
  PassengersOff(slot, records);
  TDrel_Cart& c = *Items(slot);
  ArrivalLine(c);
  c.Countdown = 30;
  c.CountdownTick = qm_NowTime;
  c.SegmentStart = qm_NowTime;
}

void TDrel_CartManager::CartDeparts(int32_t id, uint8_t stationId) {
  TDrel_Cart* c = Items(FindCart(id));
  if (!c) return;
  c->Moving = 1;
  c->StationId = stationId;
  // Without a new start time the stop would count as travel: 30 s at Speed 700 would be 10,500
  // pixels in one frame.
  c->SegmentStart = qm_NowTime;
  c->AtStation = 0;
  RideWeather = 1;
}

void TDrel_CartManager::Boarded(int32_t slot, const std::vector<Passenger>& records) {
  TDrel_Cart* c = Items(slot);
  if (!c) return;
  for (const Passenger& p : records) {
    if (!CartSeatValid(p.Seat)) continue;
    if (p.PlayerId == OwnPlayerId() && p.PlayerId != 0) {
      // qm_Role1 needs no check here, since a nonzero OwnPlayerId() is only possible with a role.
      // The id is set before the interior scene is loaded, and clearing BoardPending ends the wait
      // begun by BoardRequested().
      qm_Role1->FCarriageId = static_cast<uint16_t>(c->Id);
      const int line = c->Id / 100;
      if (SceneHandle) SceneHandle->LoadScene(cartlines::InteriorScene(line));
      if (cartlines::IsFerryLine(line)) OpenBoatMenuTemp();
      BoardPending = 0;
    }
    if (Tqm_Man* man = ManManager ? ManManager->FindMan(p.PlayerId) : nullptr) {
      man->RidingCart = c->Id;
      // A following child that is not staying behind rides the same vehicle.
      TDrel_ChildMan* child =
          man->HasChild && ChildManager ? ChildManager->FindChild(p.PlayerId + TDrel_ChildMan::kIdOffset) : nullptr;
      if (child && child->State == 0) child->CartId = c->Id;
    }
    c->Seats[p.Seat] = static_cast<int32_t>(p.PlayerId);
  }
}

// Each passenger is released through PutOff(). For the own player the ride state is undone first:
// on a ferry the saved outside map size and limits come back, then FCarriageId is cleared, the
// ride buttons are hidden and the boat menu is closed.
void TDrel_CartManager::PassengersOff(int32_t slot, const std::vector<Passenger>& records) {
  TDrel_Cart* c = Items(slot);
  if (!c) return;
  // A station without a record puts its passengers off where the vehicle stands.
  cartlines::CartPoint drop{c->X, c->Y};
  DropOffPoint(c->Line, c->StationId, drop);
  for (const Passenger& p : records) {
    if (p.PlayerId == OwnPlayerId() && p.PlayerId != 0) {
      if (cartlines::IsFerryLine(c->Line)) {
        SetInsideCamera(2);
        if (const Tqm_Man* own = OwnMan(); own && qm_MapCtrl) {
          qm_MapCtrl->OriginX = own->X - 400;
          qm_MapCtrl->OriginY = own->Y - 300;
        }
      }
      qm_Role1->FCarriageId = 0;
      HideRideButtons();
      InsideView = 0;
      CloseBoatMenuTemp();
    }
    PutOff(*c, p, drop);
  }
}

// This message names players without seats, so each seat is compared with the id. Unlike PutOff(),
// it leaves the man's position as it is.
void TDrel_CartManager::PassengersLeft(int32_t id, const std::vector<uint32_t>& players) {
  TDrel_Cart* c = Items(FindCart(id));
  if (!c) return;
  for (uint32_t p : players) {
    if (p == OwnPlayerId() && p != 0) qm_Role1->FCarriageId = 0;
    if (Tqm_Man* man = ManManager ? ManManager->FindMan(p) : nullptr) {
      man->RidingCart = 0;
      man->HideState = 0;
      if (man->HasChild && ChildManager) ChildManager->PlaceChildInCart(ManManager->IndexOfId(p), 0);
    }
    for (int k = 1; k <= TDrel_Cart::kSeats; ++k)
      if (c->Seats[static_cast<size_t>(k)] == static_cast<int32_t>(p)) c->Seats[static_cast<size_t>(k)] = 0;
  }
}

// ---- the ride --------------------------------------------------------------------

void TDrel_CartManager::SeatPassengers() {
  const TDrel_Cart* c = Items(FindCart(qm_Role1 ? qm_Role1->FCarriageId : 0));
  if (!c || !ManManager) return;
  for (int k = 1; k <= TDrel_Cart::kSeats; ++k) {
    const int32_t id = c->Seats[static_cast<size_t>(k)];
    Tqm_Man* man = id != 0 ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (!man) continue;
    const cartlines::CartPoint seat = cartlines::SeatPosition(c->Line, k);
    man->SetX(seat.X);
    man->SetY(seat.Y);
    if (man->HasChild && ChildManager)
      ChildManager->PlaceChildInCart(ManManager->IndexOfId(static_cast<uint32_t>(id)), c->Id);
  }
}

// Uses the same offsets as TDrel_Cart::Move(), so the view does not jump when the next frame moves
// the cart: it stays at 400, 270 from the origin.
void TDrel_CartManager::FollowRide() {
  const TDrel_Cart* c = Items(FindCart(qm_Role1 ? qm_Role1->FCarriageId : 0));
  if (!c) return;
  if (qm_MapCtrl) {
    qm_MapCtrl->OriginX = c->X - 400;
    qm_MapCtrl->OriginY = c->Y - 270;
  }
  if (Tqm_Man* own = OwnMan()) {
    own->SetX(c->X);
    own->SetY(c->Y);
  }
}

// Mode 1 saves the outside map size and limits and sets those of the interior; mode 2 puts them
// back, and does nothing while no size has been saved. The limits leave a view of 800 by 490 (1555
// - 755 and 1023 - 533), and the offsets 400 and 245 place the own man in its middle.
void TDrel_CartManager::SetInsideCamera(uint8_t mode) {
  Tqm_MapCtrl* view = qm_MapCtrl;
  if (!view) return;
  if (mode == 1) {
    SavedMapWidth = view->MapWidth;
    SavedMapHeight = view->MapHeight;
    SavedLimitX = view->MaxOriginX;
    SavedLimitY = view->MaxOriginY;
    view->SetMapSize(1555, 1023);
    view->MaxOriginX = 755;
    view->MaxOriginY = 533;
    if (const Tqm_Man* own = OwnMan()) {
      view->CenterOn(own->X, own->Y);
      view->OriginX = own->X - 400;
      view->OriginY = own->Y - 245;
    }
  } else if (mode == 2 && SavedMapWidth != 0 && SavedMapHeight != 0) {
    view->SetMapSize(SavedMapWidth, SavedMapHeight);
    view->MaxOriginX = SavedLimitX;
    view->MaxOriginY = SavedLimitY;
  }
}

void TDrel_CartManager::AskLeave() {
  const TDrel_Cart* c = Items(FindCart(qm_Role1 ? qm_Role1->FCarriageId : 0));
  if (!c) return;
  if (c->Moving == 0 && c->AtStation == 1) {
    AskOkCancel(0, cartlines::IsFerryLine(c->Line) ? "确定要在此站下船？" : "确定要在此站下车？",
                [](uint8_t answer, int32_t) {
                  if (SeaState::Of(SeaModule::Get()).CartManager) SeaState::Of(SeaModule::Get()).CartManager->LeaveAnswer(answer == 1);
                });
  } else {
    AddNote("还未靠站请稍候", 0);
  }
}

// The cart is looked up again, as it may have gone while the question was open. The view returns
// to the outside at once, but FCarriageId stays set: it is cleared when the server's message
// reports the passenger off.
void TDrel_CartManager::LeaveAnswer(bool yes) {
  if (!yes) return;
  const int32_t slot = FindCart(qm_Role1 ? qm_Role1->FCarriageId : 0);
  const TDrel_Cart* c = Items(slot);
  if (!c) return;
  SendLeaveRequest(slot);
  HideRideButtons();
  InsideView = 0;
  FollowRide();
  if (c->Moving == 1) CloseBoatMenuTemp();
}

void TDrel_CartManager::SendLeaveRequest(int32_t slot) {
  const TDrel_Cart* c = Items(slot);
  if (!c || !qm_MsgSender || !qm_Role1) return;
  const uint32_t own = static_cast<uint32_t>(qm_Role1->FCharacterId);
  // 21 is one past the last seat and is sent when the own player is found on none.
  uint8_t seat = 21;
  for (int k = 1; k <= TDrel_Cart::kSeats; ++k)
    if (c->Seats[static_cast<size_t>(k)] == static_cast<int32_t>(own)) {
      seat = static_cast<uint8_t>(k);
      break;
    }
  const Tqm_Man* man = OwnMan();
  const Tqm_Group* group = man && man->Group != 0 && qm_GroupManager
                               ? qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(man->Group))
                               : nullptr;
  // Group 0 sends the single form. Any other player sends the group form, with an empty member
  // list if no group record is found; members who do not sit in this cart are left out.
  if (!man || man->Group == 0) {
    SendCartLeave(*qm_MsgSender, static_cast<uint16_t>(c->Id), c->StationId, seat);
    return;
  }
  std::vector<CartSeat> members;
  if (group) {
    // The group's members in their order (up to six; the leader is none of
    // them).
    const int32_t count = std::clamp<int32_t>(group->MemberCount, 0, Tqm_Group::kMaxMembers);
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t member = group->Members[static_cast<size_t>(i)];
      for (int k = 1; k <= TDrel_Cart::kSeats; ++k)
        if (member != 0 && c->Seats[static_cast<size_t>(k)] == static_cast<int32_t>(member))
          members.push_back({member, static_cast<uint8_t>(k)});
    }
  }
  SendGroupCartLeave(*qm_MsgSender, static_cast<uint16_t>(c->Id), c->StationId, own, seat, members);
}

int32_t TDrel_CartManager::PassengerAt(int32_t slot, int32_t seat) const {
  const TDrel_Cart* c = Items(slot);
  return c && seat >= 1 && seat <= TDrel_Cart::kSeats ? c->Seats[static_cast<size_t>(seat)] : 0;
}

// Returns a count byte followed by the packed ids of the other passengers who have a man here. The
// count is written after the loop because absent players are skipped. Without a ride the result is
// a single zero byte, not an empty string.
std::string TDrel_CartManager::PassengerNames() const {
  const TDrel_Cart* c = Items(FindCart(qm_Role1 ? qm_Role1->FCarriageId : 0));
  if (!c) return std::string(1, '\0');
  std::string ids;
  uint8_t n = 0;
  for (int k = 1; k <= TDrel_Cart::kSeats; ++k) {
    const int32_t id = c->Seats[static_cast<size_t>(k)];
    if (id == 0 || static_cast<uint32_t>(id) == OwnPlayerId()) continue;
    if (!ManManager || !ManManager->FindMan(static_cast<uint32_t>(id))) continue;
    ids += Drel_SeaBoat::PackLong(static_cast<uint32_t>(id));
    ++n;
  }
  return std::string(1, static_cast<char>(n)) + ids;
}

void TDrel_CartManager::EnterInsideView(TDrel_Cart& cart) {
  RideWeather = 1;
  MapModule::Get().WeatherRideBoarded();
  // InsideView is set first, so Move() stops pulling the own man to the cart. SeatPassengers()
  // must run before SetInsideCamera(1), which centres the ferry's view on the own man's seat.
  InsideView = 1;
  SeatPassengers();
  if (SeaState::Of(SeaModule::Get()).GetOffButton)
    SeaState::Of(SeaModule::Get()).GetOffButton->SetCaption(cartlines::IsFerryLine(cart.Line) ? "下船" : "下车");
  if (cartlines::IsFerryLine(cart.Line)) SetInsideCamera(1);
  ShowRideButtons();
}

void TDrel_CartManager::ShowRideButtons() {
  if (!qm_MenuHandler) return;
  if (SeaState::Of(SeaModule::Get()).RideViewButton) qm_MenuHandler->AddRestoreForm(SeaState::Of(SeaModule::Get()).RideViewButton.get());
  if (SeaState::Of(SeaModule::Get()).GetOffButton) qm_MenuHandler->AddRestoreForm(SeaState::Of(SeaModule::Get()).GetOffButton.get());
}

void TDrel_CartManager::HideRideButtons() {
  if (!qm_MenuHandler) return;
  if (SeaState::Of(SeaModule::Get()).RideViewButton) qm_MenuHandler->AddHideForm(SeaState::Of(SeaModule::Get()).RideViewButton.get());
  if (SeaState::Of(SeaModule::Get()).GetOffButton) qm_MenuHandler->AddHideForm(SeaState::Of(SeaModule::Get()).GetOffButton.get());
}

bool TDrel_CartManager::OwnGroupEscorts() const {
  if (qm_Role1 && qm_Role1->IsEscorting()) return true;
  const Tqm_Man* own = OwnMan();
  if (!own || own->Group == 0 || !qm_GroupManager || !ManManager) return false;
  const Tqm_Group* g = qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(own->Group));
  if (!g) return false;
  // The limit keeps the index inside Members. A member without a man here cannot be tested and
  // counts as not escorting.
  for (int32_t i = 0; i < std::min<int32_t>(g->MemberCount, Tqm_Group::kMaxMembers); ++i) {
    const Tqm_Man* m = ManManager->FindMan(g->Members[static_cast<size_t>(i)]);
    if (m && m->HasEscortFollower()) return true;
  }
  return false;
}

uint16_t TDrel_CartManager::RidingCart(uint32_t playerId) const {
  const Tqm_Man* man = ManManager ? ManManager->FindMan(playerId) : nullptr;
  return man ? static_cast<uint16_t>(man->RidingCart) : 0;
}

uint16_t TDrel_CartManager::RidingCart(const Tqm_Man& character) const {
  const Tqm_Man* man = ManManager ? ManManager->FindMan(character) : nullptr;
  return man ? static_cast<uint16_t>(man->RidingCart) : 0;
}

uint16_t TDrel_CartManager::CurrentMap() const { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }
