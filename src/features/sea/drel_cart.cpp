/*
 * Runs one scheduled vehicle on the client, from its movement along the line's waypoints to the
 * click that lets a player board or leave. Each frame Move() works out the position from the time
 * since the segment began, and on reaching the waypoint asks NextSegment() for another; that walks
 * the leg's list and, at its end, lets ArriveAtNode() decide between stopping and going on to the
 * next leg. When the own player rides this vehicle, the map view, the own man and the ride state
 * in CartManager are updated along with it. Click() checks its refusals in a fixed order before it
 * opens the goal window.
 */
#include "features/sea/drel_cart.h"

#include <cmath>
#include <cstdio>

#include "base/qm_frameclock.h"
#include "features/map/map_module.h"
#include "features/minigames/minigames_module.h"
#include "features/sea/drel_cartgoal.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_stagethings.h"
#include "features/sea/sea_state.h"
#include "gamedata/cart_lines.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/mainrole.h"
#include "world/qm_groupmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kCartPasses[] = {38101, 38102, 38103, 38104};

}  // namespace

TDrel_Cart::TDrel_Cart() { FrameTime = qm_NowTime; }

void TDrel_Cart::SetId(int32_t id) {
  Id = id;
  Line = static_cast<uint8_t>(id / 100);
  Number = static_cast<uint8_t>(id % 100);
}

void TDrel_Cart::SetLine(uint8_t line) {
  if (line == 1 || line == 2) Figure = 42104, Speed = 700;
  else if (line == 3 || line == 4) Figure = 42106, Speed = 850;
  else if (line == 5 || line == 6) Figure = 20605, Speed = 600;
}

// The old target becomes the start of the new segment, so X and Y must be taken from TargetX and
// TargetY before those are overwritten. A point of 0x00C80064 unpacks to x 100, y 200. Resetting
// SegmentStart makes Move() count its distance from this waypoint.
void TDrel_Cart::SetTarget(uint32_t point) {
  X = TargetX;
  Y = TargetY;
  TargetX = static_cast<int32_t>(point & 0xFFFF);
  TargetY = static_cast<int32_t>(point >> 16);
  StartX = X;
  StartY = Y;
  Facing = DirectionTo(StartX, StartY, TargetX, TargetY);
  SegmentStart = qm_NowTime;
}

bool TDrel_Cart::RiddenByOwnPlayer() const { return qm_Role1 && Id != 0 && qm_Role1->FCarriageId == Id; }

// The position is recomputed from the segment's start each frame, not added to the last one, so
// rounding does not build up and a slow frame only makes a longer step. Time left over after a
// waypoint is dropped, as the next segment starts at the waypoint itself.
void TDrel_Cart::Move() {
  const uint32_t elapsed = qm_NowTime - SegmentStart;
  if (Moving == 1) {
    bool moving = true;
    int32_t dx = TargetX - StartX, dy = TargetY - StartY;
    // A segment of no length has no direction and would divide by a zero distance below, so the
    // next waypoint is fetched first. When there is none the vehicle stops here.
    if (dx == 0 && dy == 0) {
      if (!NextSegment()) {
        Moving = 0;
        return;
      }
      dx = TargetX - StartX;
      dy = TargetY - StartY;
    }
    if (dx != 0 || dy != 0) {
      const float dist = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) +
                                   static_cast<float>(dy) * static_cast<float>(dy));
      // The distance covered is Speed * elapsed / 2000, split over the axes by dx / dist. With dx
      // 300, dy 400, Speed 700 and 1000 ms, dist is 500 and the offsets are 210 and 280, together
      // 350 pixels. The product with the time needs 64 bits: 2000 * 850 * 5000 is already
      // 8,500,000,000.
      const int64_t px = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(dx) * static_cast<uint32_t>(Speed))) *
                         static_cast<int64_t>(elapsed);
      const int64_t py = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(dy) * static_cast<uint32_t>(Speed))) *
                         static_cast<int64_t>(elapsed);
      const float x = static_cast<float>(static_cast<double>(px) / (static_cast<double>(dist) * 2000.0) + StartX);
      const float y = static_cast<float>(static_cast<double>(py) / (static_cast<double>(dist) * 2000.0) + StartY);
      X = static_cast<int32_t>(x);
      Y = static_cast<int32_t>(y);
      // Keeps X + Y even while under way by moving X one pixel right; the snap to the target below
      // may undo it.
      if ((X + Y) % 2 != 0 && X + Y > 0) ++X;
    }
    if (RiddenByOwnPlayer()) {
      // Only the outside view drags the map origin and the own man along. With InsideView set they
      // stay where the interior has put them, and just RideX and RideY follow the vehicle.
      if (SeaState::Of(SeaModule::Get()).CartManager && SeaState::Of(SeaModule::Get()).CartManager->InsideView == 0) {
        if (qm_MapCtrl) {
          qm_MapCtrl->OriginX = X - 400;
          qm_MapCtrl->OriginY = Y - 270;
        }
        if (Tqm_Man* own = OwnMan()) {
          own->SetX(X);
          own->SetY(Y);
        }
      }
      if (SeaState::Of(SeaModule::Get()).CartManager) {
        SeaState::Of(SeaModule::Get()).CartManager->RideX = X;
        SeaState::Of(SeaModule::Get()).CartManager->RideY = Y;
      }
    }
    // An axis has arrived once its target lies between the start and the present position,
    // whichever way it moves. From 100 to 200, an X of 203 is pulled back to 200. An axis that
    // does not change on this segment counts as arrived at once, so the segment ends when the
    // other one gets there.
    const auto between = [](int32_t v, int32_t a, int32_t b) { return (v >= a && v <= b) || (v >= b && v <= a); };
    if (between(TargetX, StartX, X)) X = TargetX;
    if (between(TargetY, StartY, Y)) Y = TargetY;
    if (X == TargetX && Y == TargetY && !NextSegment()) moving = false;
    if (!moving) Moving = 0;
  }
  // The animation also runs while the vehicle stands, and an interval of 0 freezes it. Frame wraps
  // from FrameCount - 1 to 0.
  if (FrameInterval > 0 && qm_NowTime - FrameTime > FrameInterval) {
    FrameTime = qm_NowTime;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

// The leg travels as one number, from * 100 + to: node 3 to node 4 is 304, and StepOnLeg() splits
// it again. A pair that is no leg of the line yields number 0 and ends the movement.
bool TDrel_Cart::NextSegment() { return StepOnLeg(static_cast<uint16_t>(FromNode * 100 + ToNode)); }

bool TDrel_Cart::StepOnLeg(uint16_t legCode) {
  const int leg = cartlines::LegNumber(Line, static_cast<uint8_t>(legCode / 100), static_cast<uint8_t>(legCode % 100));
  return leg != 0 && StepWaypoint(leg);
}

// WaypointNo counts the waypoints taken, so it is raised first and the entry read is one below it.
// Past the end of the list the node decides: a stop returns false with the leg unchanged, while an
// entry node moves on to the following leg and takes its first waypoint through NextSegment().
bool TDrel_Cart::StepWaypoint(int leg) {
  const std::vector<cartlines::CartPoint>& list = cartlines::LegWaypoints.Of(Line, leg);
  WaypointNo = static_cast<int8_t>(WaypointNo + 1);
  const int i = WaypointNo - 1;
  if (i >= 0 && i < static_cast<int>(list.size())) {
    const cartlines::CartPoint& p = list[static_cast<size_t>(i)];
    SetTarget(static_cast<uint32_t>(p.X & 0xFFFF) | static_cast<uint32_t>(p.Y & 0xFFFF) << 16);
    return true;
  }
  if (ArriveAtNode(ToNode)) return false;
  const uint8_t from = FromNode, to = ToNode;
  NextLeg();
  WaypointNo = 0;
  if (FromNode == from && ToNode == to) return false;  // the last leg: nothing follows
  return NextSegment();
}

// A node that is not an entry node stops the vehicle; if it is no station either, the ride goes on
// in another scene. The cursor, scene wait and view changes apply only when the own player is
// aboard, so other vehicles arrive without touching them.
bool TDrel_Cart::ArriveAtNode(uint8_t node) {
  const bool stop = !cartlines::IsEntryNode(Line, node);
  const bool sceneChange = stop && !cartlines::IsStationNode(Line, node);
  const bool own = RiddenByOwnPlayer();
  if (sceneChange && own) {
    Tqm_Cursor::LoadNumbered(55, "cursor\\cur40_02.ani");
    if (qm_Cursor) {
      qm_Cursor->ChangeCursor(55);
      qm_Cursor->SetCustomActive(true);
    }
    // The ride leaves the scene: the client waits for the next one.
    if (qm_SceneCtrl) {
      qm_SceneCtrl->SceneLoadTime = qm_NowTime;
      qm_SceneCtrl->SceneWait = 1;
    }
  }
  if (stop && own && SeaState::Of(SeaModule::Get()).CartManager) {
    if (Line == 1 || Line == 2) SeaState::Of(SeaModule::Get()).CartManager->RideWeather = 0;
    if (Line == 3 || Line == 4) {
      SeaState::Of(SeaModule::Get()).CartManager->InsideView = 0;
      SeaState::Of(SeaModule::Get()).CartManager->FollowRide();
      SeaState::Of(SeaModule::Get()).CartManager->HideRideButtons();
    }
    // Every line's stop shows the weather of the scene outside again.
    MapModule::Get().WeatherRideLeft();
  }
  return stop;
}

void TDrel_Cart::NextLeg() {
  const int leg = cartlines::LegNumber(Line, FromNode, ToNode);
  // At the last leg, or for an unknown one, the nodes stay as they are. StepWaypoint() compares
  // them before and after to see that nothing follows.
  if (leg == 0 || leg >= cartlines::LegCount(Line)) return;
  const cartlines::CartLeg next = cartlines::LegAt(Line, leg + 1);
  FromNode = next.From;
  ToNode = next.To;
}

uint8_t TDrel_Cart::DirectionTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return Drel_SeaBoat::DirectionTo(x0, y0, x1, y1);
}

int32_t TDrel_Cart::PassengerCount() const {
  int32_t n = 0;
  for (int k = 1; k <= kSeats; ++k)
    if (Seats[static_cast<size_t>(k)] != 0) ++n;
  return n;
}

// A grouped player needs seats for the whole group. With 17 seats taken 3 are free, so a group
// with MemberCount 2 fits (2 + 1 for the leader) and one with 3 does not. If no group record is
// found, one free seat is enough.
bool TDrel_Cart::HasRoom() const {
  const int32_t free = kSeats - PassengerCount();
  if (free == 0) return false;
  const Tqm_Man* own = OwnMan();
  if (own && own->Group != 0 && qm_GroupManager) {
    // The group's people: its leader and its members.
    if (const Tqm_Group* g = qm_GroupManager->GroupOfLeader(static_cast<uint32_t>(own->Group)))
      if (free < g->MemberCount + 1) return false;
  }
  return true;
}

void TDrel_Cart::Draw(int32_t originX, int32_t originY) {
  if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 0) {
    if (MainRole && ScreenPic.Pixels)
      MainRole->DrawRole(X - originX, Y - originY, nullptr, Figure, Moving == 0 ? 2 : 1, Facing, Frame, ScreenPic, 0, 0,
                         1, 1, 0, 0);
    // The vehicle's body takes the mouse: its hover text and its click.
    if (qm_MenuHandler) {
      const int32_t mx = qm_MenuHandler->MouseX + originX, my = qm_MenuHandler->MouseY + originY;
      if (mx >= X - 40 && mx < X + 40 && my >= Y - 80 && my <= Y + 10) qm_MenuHandler->Hover = this;
    }
  }
  // The countdown is driven by drawing and stops at 0. It loses at most one second per call,
  // however long the gap since the last tick.
  if (Moving == 0 && AtStation == 1 && qm_NowTime - CountdownTick > 1000 && Countdown > 0) {
    --Countdown;
    CountdownTick = qm_NowTime;
  }
}

std::array<std::string, 4> TDrel_Cart::InfoLines() const {
  std::array<std::string, 4> lines;
  lines[0] = CartLines::RouteName(Line) + "  " + "第" + " " + std::to_string(Number) + " " + "班";
  const int s =
      SeaState::Of(SeaModule::Get()).CartManager ? SeaState::Of(SeaModule::Get()).CartManager->StepOfStation(StationId, Line, EntryIndex) : 0;
  // StepOfStation() gives stop n the step 2n - 1, so this yields the stop after it: step 3 is stop
  // 2, and k becomes 3. Step 0, no stop found, shows the first stop; past the last stop the name
  // stays empty.
  const int k = s == 0 ? 1 : (s + 1) / 2 + 1;
  lines[1] = std::string("下一站：") + (k <= cartlines::StopCount(Line) ? CartLines::StopName(Line, k) : std::string());
  lines[2] = std::string(cartlines::IsFerryLine(Line) ? "船内人数： " : "车内人数： ") + std::to_string(PassengerCount()) +
             " " + "人";
  if (AtStation == 1 && Countdown >= 0 && NotLast == 1)
    lines[3] = "约 " + std::to_string(Countdown) + " " + "秒过后出发";
  return lines;
}

void TDrel_Cart::DrawInfo(Tqm_MemSur& dest) const {
  if (!qm_MapCtrl || !dest.Pixels) return;
  const int32_t left = X - qm_MapCtrl->OriginX - 50, top = Y - qm_MapCtrl->OriginY - 120;
  const std::array<std::string, 4> lines = InfoLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty line is skipped but keeps its row, since the row comes from i.
    if (lines[i].empty()) continue;
    DrawText(left, top + 20 * static_cast<int32_t>(i), 0, i == 3 ? 0xFFFF : 0xFFE0, 0, i == 0 ? 200 : 160, 15, lines[i],
             dest, true);
  }
}

void TDrel_Cart::Click() {
  if (MiniGamesModule::Get().IsCasinoOpen()) {
    AddNote("请先离开娱乐场", 0);
    return;
  }
  if (AtStation == 0 && Moving == 0) {
    AddNote("还未靠站请稍候", 0);
    return;
  }
  const uint16_t ridden = qm_Role1 ? qm_Role1->FCarriageId : 0;
  if (ridden == 0 && Moving == 1) {
    AddNote("龙马公车，绝对安全", 0);
    return;
  }
  const Tqm_Man* own = OwnMan();
  if (own) {
    // Compared as squares, which saves the root. An offset of 300 and 400 gives exactly 250,000
    // and is still near enough.
    const double dx = own->GetX() - X, dy = own->GetY() - Y;
    if (dx * dx + dy * dy > 500.0 * 500.0) {
      AddNote("距离太远无法上车", 0);
      return;
    }
  }
  if (Moving == 0 && AtStation == 1) {
    if (NotLast == 0) {
      AddNote(cartlines::IsFerryLine(Line) ? "此艘船已到终点站，请搭下一班" : "此班车已到终点站，请搭下一班", 0);
      return;
    }
    if (ridden != 0) {
      // A rider's click on some other standing vehicle is ignored; only the one ridden asks about
      // getting off.
      if (ridden != Id) return;
      const int line = ridden / 100;
      // The answer comes later, so the callback holds no pointer to this vehicle. LeaveAnswer()
      // looks the ridden one up again by its id.
      AskOkCancel(0, line == 5 || line == 6 ? "确定要在此站下船？" : "确定要在此站下车？", [](uint8_t answer, int32_t) {
        if (SeaState::Of(SeaModule::Get()).CartManager) SeaState::Of(SeaModule::Get()).CartManager->LeaveAnswer(answer == 1);
      });
      return;
    }
    if (SeaState::Of(SeaModule::Get()).CartManager && SeaState::Of(SeaModule::Get()).CartManager->OwnGroupEscorts()) {
      AddNote("很抱歉，运镖不能搭马车", 0);
      return;
    }
    if (own && own->Horse) {
      AddNote("带马不能上马车", 0);
      return;
    }
    if (!HasRoom()) {
      AddNote("座位已满", 0);
      return;
    }
    // A request is still unanswered, so the click is dropped without a note and no second one goes
    // out.
    if (SeaState::Of(SeaModule::Get()).CartManager && SeaState::Of(SeaModule::Get()).CartManager->BoardWaiting()) return;
    bool ticket = false;
    if (qm_Role1) {
      for (uint16_t pass : kCartPasses) ticket = ticket || qm_Role1->CompareItemCount(pass, 0, 1);
      ticket = ticket || qm_Role1->CompareItemCount(CartLines::TicketItemOf(Line), 0, 1);
    }
    if (!ticket) {
      AddNote("身上无此路线的车票", 0);
      return;
    }
    TDrel_CartGoal::OpenAt(Id, Line, StationId);
    return;
  }
  if (ridden == Id && Moving == 1 && AtStation == 0 && SeaState::Of(SeaModule::Get()).CartManager)
    SeaState::Of(SeaModule::Get()).CartManager->EnterInsideView(*this);
}
