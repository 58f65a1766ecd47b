/*
 * Walks a horse behind its owner, brings it up to be mounted, keeps it under the rider, and draws
 * it with its label. State picks the branch Update takes each frame, and the walking itself is
 * done by the shared follower functions on the fields Walk() hands over. Mounting runs ToggleRide,
 * ComeToMount, then Update until the horse reaches the owner and sends the ride request; the horse
 * counts as ridden once SetRidden is called. Positions are map pixels and times come from
 * qm_NowTime.
 */
#include "world/qm_horse.h"

#include <algorithm>
#include <stdexcept>

#include "base/qm_frameclock.h"
#include "gamedata/const_records.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/travel.h"
#include "world/figure_hover.h"
#include "world/follower_walk.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

void HorseNote(const char* text) {
  if (RoleHooks.Note) RoleHooks.Note(text, 0);
}

}  // namespace

// The range test comes before any assignment, so a throw leaves the horse as it was. Health is
// refilled to the kind's maximum, so a current health value has to be set after this call.
void Tqm_Horse::SetKind(uint32_t kind) {
  if (kind >= gamedata::HorseKinds.size()) throw std::out_of_range("horse kind out of range");
  const gamedata::HorseKindRec& k = gamedata::HorseKinds[kind];
  Kind = kind;
  Name = std::string(k.name);
  Health = HealthMax = k.health;
  BodyCode = k.bodyCode;
}

void Tqm_Horse::ToggleRide() {
  if (!Owner || Owner != OwnMan()) return;
  if (Owner->Group != 0) {
    HorseNote("组队不可骑马");
    return;
  }
  // A horse already on its way also lands here: the command then restarts the approach and allows
  // a new request.
  if (State != kRidden) {
    const Tqm_Car* guard = Owner->Followers[Tqm_Man::kBodyguardCar];
    if (guard && guard->IsTraveller()) {
      HorseNote("保贵重镖无法骑马");
      return;
    }
    ComeToMount();
  } else {
    RequestDismount();
  }
}

// Begins a fresh segment from where the horse stands now. Clearing RideRequested lets Update send
// one request on arrival; without an owner the old target stays.
void Tqm_Horse::ComeToMount() {
  if (Owner) {
    TargetX = Owner->X;
    TargetY = Owner->Y;
  }
  StartX = X;
  StartY = Y;
  StartTime = qm_NowTime;
  State = kComing;
  RideRequested = 0;
}

void Tqm_Horse::SetRidden() {
  State = kRidden;
  RideRequested = 0;
}

// Sends the request and leaves State alone, so the horse stays under its rider until another call
// changes it.
void Tqm_Horse::RequestDismount() {
  if (qm_MsgSender) SendRideHorse(*qm_MsgSender, 2);
}

namespace {

// The led horse: the building grid's way, a spot past 16 bits is an error,
// the sum rounded half to even, the owner's pace + 20.
constexpr TFollowerWalkRules kHorseWalk{TFollowerReach::ApproachInHouse, TFollowerRange::Throw,
                                        TFollowerRounding::NearestEven, TFollowerTake::StrictlyDownWhenAbove, 20,
                                        "horse target out of range"};

}  // namespace

// The values go in by position, so their order must match the fields of TFollowerWalk.
TFollowerWalk Tqm_Horse::Walk() { return {X, Y, StartX, StartY, TargetX, TargetY, StartTime, Dir}; }

void Tqm_Horse::Stop() {
  StopFollowerWalk(Walk());
  State = kStanding;
}

// Sets kWalking from any state, so a horse that was coming to be mounted gives up that approach
// and a new ComeToMount is needed.
void Tqm_Horse::WalkTo(int32_t x, int32_t y) {
  int32_t tx = 0, ty = 0;
  FormationSpot(Owner, this, x, y, tx, ty);
  StartFollowerWalk(Walk(), tx, ty, kHorseWalk);
  State = kWalking;
}

void Tqm_Horse::Update() {
  const int32_t ownerPace = Owner ? Owner->GetPace() : 0;
  const int32_t pace = FollowerPace(Owner, kHorseWalk);
  uint32_t interval = FrameDelay;
  if (State == kWalking) {
    const TFollowerStep step = StepFollowerWalk(Walk(), pace, kHorseWalk);
    if (step != TFollowerStep::Walking) State = kStanding;
    // No segment or a far jump ends the frame.
    if (step == TFollowerStep::NoSegment || step == TFollowerStep::Jumped) return;
    // A faster walk shortens the time per animation frame: pace 200 gives 130 ms, pace 260 gives
    // 100 ms.
    interval = static_cast<uint32_t>(26000 / pace);
  } else if (State == kComing) {
    StepFollowerSegment(Walk(), pace, kHorseWalk);
    // At the target the segment restarts here. If the owner is on this spot, RideRequested keeps
    // the frames spent waiting from repeating the request. If he has moved, the next target is his
    // walking goal while Action is 1, else his position.
    if (X == TargetX && Y == TargetY) {
      StartX = X;
      StartY = Y;
      StartTime = qm_NowTime;
      if (Owner && X == Owner->X && Y == Owner->Y) {
        if (RideRequested == 0) {
          RideRequested = 1;
          if (qm_MsgSender) SendRideHorse(*qm_MsgSender, 1);
        }
      } else if (Owner) {
        TargetX = Owner->Action == 1 ? Owner->TargetX : Owner->X;
        TargetY = Owner->Action == 1 ? Owner->TargetY : Owner->Y;
      }
    }
  } else if (State == kRidden && Owner) {
    X = Owner->X;
    Y = Owner->Y;
    Dir = Owner->Dir;
    // The test for a pace above 0 guards the division; a rider who stands still leaves the default
    // FrameDelay.
    if (Owner->Action == 1 && ownerPace > 0) interval = static_cast<uint32_t>(26000 / ownerPace);
  }
  StepFollowerFrame(Frame, FrameCount, FrameTime, FrameDelay, interval);
}

void Tqm_Horse::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (!MainRole || !Owner || ViewSceneKind() != 0) return;
  // Nor while its owner hides or rides a cart or ferry.
  if ((Owner->HideState & 0x3F) == 10 || Owner->RideCartId() != 0) return;
  const uint8_t figure = Owner->Figure;
  // These owner figures suppress the horse only while it is ridden; led or standing, it is still
  // drawn beside them.
  if (State == kRidden && ((figure >= 20 && figure <= 25) || (figure >= 146 && figure <= 151))) return;
  int32_t pose = 2;
  if (State == kWalking || State == kComing) pose = 1;
  else if (State == kRidden && Owner->Action == 1) pose = 1;
  // Drawn as its own owner: the horse is the object under the mouse on its
  // drawn pixels.
  DrawFigureUnderMouse(
      [&] {
        MainRole->DrawRole2(X - originX, Y - originY, nullptr, static_cast<int32_t>(BodyCode), pose, Dir, Frame, dest,
                            0, 0, 1, 1, 0, 0);
      },
      this);
}

int32_t Tqm_Horse::HealthBar(uint16_t& colour) const {
  // The 64-bit product keeps large health values from overflowing, and a maximum of 0 gives an
  // empty bar. Health 340 of 500 gives 34, green; 339 gives 33, yellow; below 18 the bar is red.
  const int32_t h = HealthMax == 0 ? 0 : static_cast<int32_t>(uint64_t{Health} * 50 / HealthMax);
  colour = h >= 34 ? 0x07E0 : (h >= 18 ? 0xFFE0 : 0xF800);
  return h;
}

int32_t Tqm_Horse::StaminaBar() {
  if (!qm_Role1) return 0;
  const uint8_t number = qm_Role1->FMountKind;
  // Kind numbers count from 1 and the table from 0, hence number - 1 below. Kind 5 returns before
  // the table is read.
  if (number == 5) return 50;
  if (number < 1 || number > gamedata::HorseKinds.size()) return 0;
  return static_cast<int32_t>(uint64_t{qm_Role1->FMountA} * 50 / gamedata::HorseKinds[number - 1u].staminaMax);
}

void Tqm_Horse::DrawLabel(int32_t originX, int32_t originY) const {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // Shifts the label left by 4 pixels per byte of the name, so an 8-byte name starts 32 pixels
  // left of the horse.
  const int32_t x0 = X - originX - 4 * static_cast<int32_t>(Name.size());
  const int32_t y = Y - originY - 118;
  canvas.DrawText(0, x0, y, Tqm_Man::kMapTextMode, 0xFFE0, 0, 200, 15, Name, true);
  if (!Owner || Owner != OwnMan()) return;
  const uint8_t attack = qm_Role1 ? qm_Role1->FMountFirst : 0;
  canvas.DrawText(0, x0, y + 20, Tqm_Man::kMapTextMode, 0xFFFF, 0, 200, 15, "攻" + std::to_string(attack), true);
  canvas.DrawText(0, x0, y + 40, Tqm_Man::kMapTextMode, 0x07FF, 0, 200, 15, "Lf", true);
  // The stamina bar from (x0 + 18, y + 46) to (x0 + 18 + w, y + 49).
  const int32_t w = StaminaBar();
  // The right edge is exclusive, so the + 1 leaves one column visible even at stamina 0.
  canvas.FillRect(TRect{x0 + 18, y + 46, x0 + 18 + w + 1, y + 50}, 0x07FF);
  uint16_t colour = 0;
  const int32_t h = HealthBar(colour);
  // The bar from (x0, y + 56) to (x0 + h, y + 59), both corners included.
  canvas.FillRect(TRect{x0, y + 56, x0 + h + 1, y + 60}, colour);
  const std::string numbers = std::to_string(Health) + "/" + std::to_string(HealthMax);
  canvas.DrawText(0, x0, y + 60, Tqm_Man::kMapTextMode, 0xFC00, 0, 300, 15, numbers, true);
}
