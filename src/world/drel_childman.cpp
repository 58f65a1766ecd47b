/*
 * Moves a child figure by the shared clock: a command such as WalkTo or JumpTo stores a start, a
 * target and StartTime, and Update or UpdateAboard computes the position from them on later
 * frames. Action picks the motion. In State 5 or 6 a finished walk calls NextRouteStep, which
 * chains the legs of a route line and then of a city's point list. RunWhirl and NextRouteStep can
 * make the manager free the figure, so their callers must not touch it afterwards.
 */
#include "world/drel_childman.h"

#include <cmath>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "gamedata/npc_table.h"
#include "protocol/requests/stall.h"
#include "world/drel_childmanager.h"
#include "world/map_geometry.h"
#include "world/mapview_hooks.h"
#include "world/projection.h"

namespace {

uint16_t ChildCurrentMap() { return MapViewHooks.MapNumber ? MapViewHooks.MapNumber() : 0; }

// One coordinate of a walk: start + delta * speed * elapsed / (dist * 2000),
// truncated toward zero, never past the target. Computed in double: a long
// leg's squared length and the products pass 32 bits.
int32_t ChildWalkCoord(int32_t start, int32_t target, int32_t speed, uint32_t elapsed, double dist) {
  // With speed 260, a leg from 100 to 200 along one axis stands at 165 after 500 ms, since 100 *
  // 260 * 500 / (100 * 2000) = 65. After 770 ms the sum is 200.1 and the result 200. dist must not
  // be 0; callers end an empty segment before they get here.
  const double delta = static_cast<double>(target) - start;
  const double moved = delta * speed * static_cast<double>(elapsed) / (dist * 2000.0);
  double v = std::trunc(static_cast<double>(start) + moved);
  if (delta > 0 && v > target) v = target;
  if (delta < 0 && v < target) v = target;
  return static_cast<int32_t>(v);
}

bool IsCityCentre(uint16_t value) {
  return value == 1300 || value == 2800 || value == 3300 || value == 8100 || value == 10701;
}

}  // namespace

TDrel_ChildMan::TDrel_ChildMan() : FrameTime(qm_NowTime) {}

void TDrel_ChildMan::SetName(std::string_view name) { Name = std::string(name.substr(0, 16)); }

void TDrel_ChildMan::SetAction(uint8_t action, uint8_t frame, uint16_t frameDelay, uint8_t frameCount) {
  // A walk redirected on its way therefore keeps its current frame. Update sets Action to 0 on
  // arrival, so the next leg of a route does begin at the frame passed in.
  if (action == Action) return;
  Action = action;
  Frame = frame;
  FrameDelay = frameDelay;
  FrameCount = frameCount;
}

void TDrel_ChildMan::LoadFromRecord(std::string_view rec) {
  const FieldReader r(rec, "kid record");
  // The length check has to come first: the fields are read at fixed offsets up to byte 38, and
  // substr itself throws on a record shorter than 12 bytes.
  r.Span(0, 39, "record");
  FieldReader name(rec.substr(12, 17), "kid record name");
  SetName(name.NextShort(16, nullptr, "name"));
  Figure = r.U8(4, "figure");
  Sex = r.U8(5, "sex");
  State = r.U8(29, "state");
  for (size_t i = 0; i < 3; ++i) WornItems[i] = {r.U16(6 + 2 * i, "worn item"), 0, 0};
  Dir = 4;
  NowMap = ChildCurrentMap();
  const int32_t x = r.U16(33, "x"), y = r.U16(35, "y");
  int32_t fx = x, fy = y;
  // If no free cell is found, the record's own point is used, whatever the search left in fx and
  // fy.
  if (!FindFreeCellNear(x, y, 60, 4, fx, fy)) fx = x, fy = y;
  X = fx;
  Y = fy;
  if (const uint16_t npc = r.U16(37, "transformation"); npc != 0) {
    Transformed = 1;
    const int16_t at = gamedata::FindNpcRecord(npc);
    // Index 0 counts as not found, as negative ones do; the figure is then still marked
    // transformed, with figure number 0.
    TransformFigure = at > 0 ? gamedata::NpcTable[static_cast<size_t>(at)].Figure() : 0;
  }
}

void TDrel_ChildMan::PlaceAt(int32_t x, int32_t y, uint8_t dir) {
  // Start and target are made equal, so no old segment is left for a later step to follow.
  TargetX = StartX = X = x;
  TargetY = StartY = Y = y;
  StartTime = qm_NowTime;
  SetAction(0, 0, 100, 8);
  Dir = dir;
}

void TDrel_ChildMan::WalkTo(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  // The segment starts from the present position, so a new target given in mid-walk turns the
  // figure without a leap.
  StartX = X;
  StartY = Y;
  StartTime = qm_NowTime;
  SetAction(1, 0, 100, 8);
  Dir = ReverseDirection(X, Y, x, y);
}

void TDrel_ChildMan::WalkFromDeck(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  // Start and target are now deck coordinates, in the same fields a map walk uses. UpdateAboard
  // has to step this walk, since Update would write the deck position into X and Y.
  StartX = DeckX;
  StartY = DeckY;
  StartTime = qm_NowTime;
  SetAction(1, 0, 100, 8);
  Dir = ReverseDirection(DeckX, DeckY, x, y);
}

void TDrel_ChildMan::JumpTo(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY) {
  if (targetX == X && targetY == Y) return;
  X = startX;
  Y = startY;
  TargetX = targetX;
  TargetY = targetY;
  StartX = startX;
  StartY = startY;
  StartTime = qm_NowTime;
  Dir = ReverseDirection(startX, startY, targetX, targetY);
  Action = 4;
  const WorldPoint a = ScreenToWorld(static_cast<float>(startX), static_cast<float>(startY));
  const WorldPoint b = ScreenToWorld(static_cast<float>(targetX), static_cast<float>(targetY));
  const float d = std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
  // The jump leaves at 60 degrees: the rise is v * 1.732 / 2 and the ground speed v / 2, with v
  // chosen so that the fall in Update meets the ground after distance d. For d = 100, v is about
  // 0.96 and the flight about 1040 ms. Up is negative, hence the sign of JumpVelocity[2].
  const float v = std::sqrt(0.008f * d / 0.866f);
  JumpVelocity[2] = -v * 1.732f / 2.0f;
  JumpVelocity[0] = d > 0 ? (b.X - a.X) * v / (2.0f * d) : 0.0f;
  JumpVelocity[1] = d > 0 ? (b.Y - a.Y) * v / (2.0f * d) : 0.0f;
  // This is a third of the time in the air, not the landing time: about 346 ms for d = 100. Update
  // ends the jump by height and does not read it.
  JumpDuration = static_cast<int32_t>(-2.0f * JumpVelocity[2] * 5.0f / 0.024f);
  JumpStart = {a.X, a.Y, 0.0f};
}

bool TDrel_ChildMan::MoveAlongSegment(int32_t& x, int32_t& y) {
  const double dx = static_cast<double>(TargetX) - StartX, dy = static_cast<double>(TargetY) - StartY;
  const double dist = std::sqrt(dx * dx + dy * dy);
  // Unsigned arithmetic keeps the elapsed time right even if the clock wraps during the walk.
  const uint32_t elapsed = qm_NowTime - StartTime;
  x = ChildWalkCoord(StartX, TargetX, Speed, elapsed, dist);
  y = ChildWalkCoord(StartY, TargetY, Speed, elapsed, dist);
  // Arrival is judged before the parity step, so that a target with an odd
  // coordinate sum still ends the walk.
  if (x == TargetX && y == TargetY) return true;
  // Moves the figure to a point with an even coordinate sum, so (10, 5) becomes (11, 5). On a walk
  // to the right the target's X is not passed, even if the sum stays odd. The next frame computes
  // from the start again, so these shifts do not add up.
  if (((x + y) & 1) != 0) {
    ++x;
    if (TargetX > StartX && x > TargetX) x = TargetX;
  }
  return false;
}

void TDrel_ChildMan::Update() {
  if (FrameDelay != 0) {
    const uint32_t interval = Action == 0   ? FrameDelay + 50u
                              : Action == 1 ? static_cast<uint32_t>(WalkFrameInterval)
                              : Action == 4 ? 50u
                                            : FrameDelay;
    if (qm_NowTime - FrameTime > interval) {
      FrameTime = qm_NowTime;
      if (++Frame >= FrameCount) Frame = 0;
    }
  }
  const bool own = ChildManager && ChildManager->OwnChild == this;
  // After five minutes on a route the own child stops and sends request 29. Update does not resume
  // the walk by itself: from Action 0 it only runs a whirl.
  if ((State == 5 || State == 6) && own && qm_NowTime - ReportTime > 300000) {
    Action = 0;
    if (qm_MsgSender) SendChildRequest(*qm_MsgSender, 29, {});
    ReportTime = qm_NowTime;
    return;
  }
  // Nothing after this switch may use a member: RunWhirl and NextRouteStep may already have freed
  // the figure.
  switch (Action) {
    case 0:
      if (WhirlFlags & kWhirlRunning) RunWhirl();
      break;
    case 1: {
      // An empty segment ends here, because MoveAlongSegment would divide by its zero length.
      if (TargetX == StartX && TargetY == StartY) {
        Action = 0;
        if (State == 5 || State == 6) NextRouteStep();
        break;
      }
      if (MoveAlongSegment(X, Y)) {
        // Action is cleared before the route step, since that step may call WalkTo and set it to 1
        // again. In the other order the next leg would be cancelled at once.
        Action = 0;
        if (State == 5 || State == 6) NextRouteStep();
      }
      break;
    }
    case 4: {
      const float t = static_cast<float>(qm_NowTime - StartTime);
      const float gx = JumpStart[0] + t * JumpVelocity[0] / 5.0f;
      const float gy = JumpStart[1] + t * JumpVelocity[1] / 5.0f;
      const float z = JumpStart[2] + t * JumpVelocity[2] / 5.0f + t * 0.004f * t / 25.0f;
      // Negative z is above the ground, so the figure is in the air up to and including 0. The
      // first positive z is the landing, which sets the exact target in place of the computed
      // point.
      if (z <= 0) {
        const WorldPoint p = WorldToScreen(gx, gy, z);
        X = static_cast<int32_t>(p.X);
        Y = static_cast<int32_t>(p.Y);
        if (((X + Y) & 1) != 0) ++X;
      } else {
        X = TargetX;
        Y = TargetY;
        Action = 0;
      }
      break;
    }
    default:
      break;
  }
}

void TDrel_ChildMan::UpdateAboard() {
  if (FrameDelay != 0) {
    const uint32_t interval = Action == 0   ? FrameDelay + 50u
                              : Action == 1 ? static_cast<uint32_t>(WalkFrameInterval)
                                            : FrameDelay;
    if (qm_NowTime - FrameTime > interval) {
      FrameTime = qm_NowTime;
      if (++Frame >= FrameCount) Frame = 0;
    }
  }
  // Only walks are stepped aboard: a jump, a whirl or a route makes no progress through this
  // method.
  if (Action != 1) return;
  if (TargetX == StartX && TargetY == StartY) {
    Action = 0;
    return;
  }
  if (MoveAlongSegment(DeckX, DeckY)) Action = 0;
}

void TDrel_ChildMan::RunWhirl() {
  if (WhirlLevel == kWhirlDone) return;
  if (qm_NowTime - WhirlTickTime > WhirlTickLength) {
    ++WhirlTick;
    switch (WhirlMode) {
      case 1:
        // In mode 1 the whirl carries the child to its route: GoHome sets it down on the first
        // waypoint and starts the walk, and with Action 1 Update no longer calls RunWhirl.
        if (WhirlTick >= 24) {
          WhirlTick = 0;
          GoHome();
          WhirlFlags &= static_cast<uint8_t>(~kWhirlRunning);
        }
        break;
      case 2:
        if (WhirlTick >= 24) {
          WhirlTick = 0;
          WhirlFlags &= static_cast<uint8_t>(~kWhirlRunning);
        }
        // The reset above turns tick 24 into 0, which also divides by 6, so a whirl has four level
        // steps, at ticks 6, 12, 18 and 24. A level of 40 thus fades to exactly 0.
        if (WhirlTick % 6 == 0) WhirlLevel = WhirlLevel >= 10 ? static_cast<uint8_t>(WhirlLevel - 10) : 0;
        break;
      case 3:
        if (WhirlTick >= 24) {
          WhirlTick = 0;
          Shown = 0;
          // The figure is freed here: nothing of it may be touched after.
          if (ChildManager) ChildManager->RemoveChild(Id);
          return;
        }
        break;
      default:
        break;
    }
    // From level 0 this gives 10, 20 and 30, and the fourth step ends at kWhirlDone. Mode 3
    // returns above on its last tick and never takes that step.
    if (WhirlMode != 2 && WhirlTick % 6 == 0) {
      WhirlLevel = static_cast<uint8_t>(WhirlLevel + 10);
      if (WhirlLevel >= 40) WhirlLevel = kWhirlDone;
    }
    WhirlTickTime = qm_NowTime;
  }
  if (qm_NowTime - WhirlTurnTime >= 51) {
    Dir = Dir >= 7 ? 0 : static_cast<uint8_t>(Dir + 1);
    WhirlTurnTime = qm_NowTime;
  }
}

// ---- town walks ----------------------------------------------------------------

void TDrel_ChildMan::GoHome() {
  TDrel_ChildManager* children = ChildManager;
  // The home map is looked up on first need; 0 means it is not known yet.
  if (children && children->ChildHomeMap == 0) children->SetChildHomeMap();
  const uint16_t home = children ? children->ChildHomeMap : 0;
  NowMap = home == 9804 ? 7000 : home;
  const TChild_Route::Point& p0 = RouteLine.Waypoints[0];
  const TChild_Route::Point& p1 = RouteLine.Waypoints[1];
  X = p0.X;
  Y = p0.Y;
  TargetX = p1.X;
  TargetY = p1.Y;
  StartX = X;
  StartY = Y;
  StartTime = qm_NowTime;
  SetAction(1, 0, 100, 8);
  // RoutePoint is the waypoint the current leg starts from, here 0 for the leg to waypoint 1.
  // CityRoute -1 makes NextRouteStep follow the route line.
  RoutePoint = 0;
  CityRoute = -1;
  Dir = ReverseDirection(X, Y, TargetX, TargetY);
}

void TDrel_ChildMan::StartLineAt(uint16_t map) {
  NowMap = map;
  const TChild_Route::Point& p0 = RouteLine.Waypoints[0];
  WalkTo(p0.X, p0.Y);
  // The walk to waypoint 0 comes before the first leg, so the count starts at -1 and NextRouteStep
  // raises it to 0 on arrival.
  RoutePoint = -1;
}

void TDrel_ChildMan::WalkLineFrom(int32_t k) {
  // A leg needs waypoint k + 1 too, so 18 is the last k accepted; 19 would read past the twenty
  // waypoints.
  if (k < 0 || k + 1 >= TChild_Route::kWaypoints) return;
  NowMap = ChildCurrentMap();
  const TChild_Route::Point& a = RouteLine.Waypoints[static_cast<size_t>(k)];
  const TChild_Route::Point& b = RouteLine.Waypoints[static_cast<size_t>(k + 1)];
  X = a.X;
  Y = a.Y;
  WalkTo(b.X, b.Y);
  RoutePoint = static_cast<int8_t>(k);
}

void TDrel_ChildMan::StartCityRoute() {
  if (!ChildRoute || CityRoute < 0 || CityRoute >= TChild_Route::kCities || RoutePoint < 0) return;
  const auto& list = ChildRoute->CityLists[static_cast<size_t>(CityRoute)];
  const size_t at = static_cast<size_t>(RoutePoint);
  if (at >= list.size()) return;
  NowMap = static_cast<uint16_t>(list[at].MapId);
  X = list[at].X;
  Y = list[at].Y;
  // On the last point of the list the figure is only set down, and its action stays as it was.
  if (at + 1 < list.size()) WalkTo(list[at + 1].X, list[at + 1].Y);
}

void TDrel_ChildMan::WalkToRoutePoint() {
  if (!ChildRoute || CityRoute < 0 || CityRoute >= TChild_Route::kCities || RoutePoint < 0) return;
  const auto& list = ChildRoute->CityLists[static_cast<size_t>(CityRoute)];
  const size_t at = static_cast<size_t>(RoutePoint);
  if (at < list.size()) WalkTo(list[at].X, list[at].Y);
}

void TDrel_ChildMan::NextRouteStep() {
  RoutePoint = static_cast<int8_t>(RoutePoint + 1);
  if (CityRoute >= 0 && CityRoute < TChild_Route::kCities) {
    const size_t count = ChildRoute ? ChildRoute->CityLists[static_cast<size_t>(CityRoute)].size() : 0;
    // Hides the figure as soon as RoutePoint becomes the last index, 4 in a list of five. Without
    // ChildRoute the count is 0 and this branch is always taken, which is why the pointer can be
    // used unchecked below.
    if (RoutePoint < 0 || static_cast<size_t>(RoutePoint) + 1 >= count) {
      Action = 0;
      Shown = 0;
      return;
    }
    const auto& list = ChildRoute->CityLists[static_cast<size_t>(CityRoute)];
    // A point on another map cannot be walked to, so the figure is set down there and heads for
    // the following one. The step after that targets the point just reached; this empty segment
    // ends on the next frame and moves the route on.
    if (list[static_cast<size_t>(RoutePoint)].MapId != NowMap) StartCityRoute();
    else WalkToRoutePoint();
    return;
  }
  // Legs 0 to 18 join the twenty waypoints; at 19 the line has been walked to its end. Setting X
  // and Y to the waypoint starts the leg exactly on the line.
  if (RoutePoint < 19) {
    if (RoutePoint < 0) RoutePoint = 0;
    const TChild_Route::Point& a = RouteLine.Waypoints[static_cast<size_t>(RoutePoint)];
    const TChild_Route::Point& b = RouteLine.Waypoints[static_cast<size_t>(RoutePoint + 1)];
    X = a.X;
    Y = a.Y;
    WalkTo(b.X, b.Y);
    return;
  }
  TDrel_ChildManager* children = ChildManager;
  const bool own = children && children->OwnChild == this;
  const uint16_t value = RouteLine.Word;
  if (!own) {
    if (IsCityCentre(value)) {
      State = 0;
      // The figure is freed here: nothing of it may be touched after.
      if (children) children->RemoveChild(Id);
      return;
    }
    // Another player's child waits here at the end of its line. With Action 0, Update makes no
    // further route step.
    Action = 0;
    RoutePoint = 20;
    return;
  }
  // The own child walks its lines by RouteKeys 0 to 2, and this is the end of the last one. The
  // request carries the city value low byte first, 1300 as 0x14 0x05, or 0 if the line does not
  // end at a city with a route.
  if (children->RouteLinesWalked >= 2) {
    const int32_t route = TDrel_ChildManager::CityRouteOfValue(value);
    if (route >= 0) CityRoute = static_cast<int8_t>(route);
    const uint16_t cityMap = route >= 0 ? value : 0;
    if (qm_MsgSender) SendChildRequest(*qm_MsgSender, 28, std::string{static_cast<char>(cityMap & 0xFF),
                                                                     static_cast<char>(cityMap >> 8)});
    RoutePoint = 0;
    if (CityRoute >= 0) StartCityRoute();
    else Action = 0;
    return;
  }
  ++children->RouteLinesWalked;
  const uint16_t key = children->RouteKeys[children->RouteLinesWalked];
  if (qm_MsgSender) SendChildRequest(*qm_MsgSender, 28, std::string{static_cast<char>(key & 0xFF),
                                                                   static_cast<char>(key >> 8)});
  const uint16_t oldKey = RouteLine.Key;
  RouteLine = ChildRoute ? ChildRoute->GetLine(key) : TChild_Route::Line{};
  // A line with another Key starts afresh, with the figure set down on its first waypoint. With
  // the same Key the child walks there from where it stands.
  if (RouteLine.Key != oldKey) GoHome();
  else StartLineAt(RouteLine.Key);
}

// ---- work --------------------------------------------------------------------

void TDrel_ChildMan::StartWork() {
  Working = 1;
  WorkTime = qm_NowTime;
  WorkStep = 0;
  const TDrel_ChildManager::Hooks* h = ChildManager ? &ChildManager->WorkHooks : nullptr;
  if (h && h->ChildTakesZone) h->ChildTakesZone(Id, WorkZone, WorkItem);
  if (h && h->MarkWorkZoneState) h->MarkWorkZoneState(WorkZone, 1);
}

void TDrel_ChildMan::WorkTick() {
  if (Working != 1 || qm_NowTime - WorkTime <= 3200) return;
  const TDrel_ChildManager::Hooks* h = ChildManager ? &ChildManager->WorkHooks : nullptr;
  const auto zoneState = [&](uint8_t state) {
    if (h && h->MarkWorkZoneState) h->MarkWorkZoneState(WorkZone, state);
  };
  // The steps run 1 to 6, and the seventh tick returns to 0 and takes the zone again. At more than
  // 3200 ms a tick, a round lasts at least 22.4 seconds.
  if (++WorkStep > 6) {
    WorkStep = 0;
    if (h && h->ChildTakesZone) h->ChildTakesZone(Id, WorkZone, WorkItem);
    zoneState(1);
  }
  // The round's first step starts the zone's growth (a sown field).
  if (WorkStep == 1 && h && h->StartZoneGrowth) h->StartZoneGrowth(WorkZone);
  const bool own = ChildManager && ChildManager->OwnChild == this;
  // For the own child just the end of the round is marked here. For other children steps 2 to 6
  // are passed on as zone states, and 6 is followed at once by 0.
  if (own) {
    if (WorkStep == 6) zoneState(0);
  } else if (WorkStep >= 2) {
    zoneState(WorkStep);
    if (WorkStep == 6) zoneState(0);
  }
  // Counted from now, not from the time the step was due, so a long pause yields one step and no
  // burst of missed ones.
  WorkTime = qm_NowTime;
}

void TDrel_ChildMan::OpenKidsMenu() {
  if (ChildManager && ChildManager->OwnChild == this && ChildManager->WorkHooks.OpenKidsMenu)
    ChildManager->WorkHooks.OpenKidsMenu();
}
