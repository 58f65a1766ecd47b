/*
 * Moves a follower along a straight segment by the clock. StartFollowerWalk fits the wanted spot
 * to the scene and records start, target and time; StepFollowerWalk, called once a frame, works
 * the position out afresh from these three and does not add to the last one. TFollowerWalk is
 * passed by value but holds references, so each write lands in the follower's own fields. What
 * differs between kinds of followers comes in through the rules.
 */
#include "world/follower_walk.h"

#include <cmath>
#include <stdexcept>

#include "base/qm_frameclock.h"
#include "world/map_geometry.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_placement.h"
#include "world/qm_walkground.h"

namespace {

// Whether the spot (x, y) of a house or headquarters can be reached from the
// own man; ApproachInHouse may move the spot nearer.
bool FollowerSpotReachable(TFollowerReach reach, uint8_t kind, int32_t& x, int32_t& y, const Tqm_Man& own) {
  if (reach == TFollowerReach::ApproachInHouse) return Tqm_Placement::ApproachInHouse(x, y, own.X, own.Y);
  if (!MapViewHooks.GridCellOfPoint || !MapViewHooks.CanReachCell) return true;
  int32_t cx = 0, cy = 0, ox = 0, oy = 0;
  MapViewHooks.GridCellOfPoint(kind, x, y, cx, cy);
  MapViewHooks.GridCellOfPoint(kind, own.X, own.Y, ox, oy);
  return MapViewHooks.CanReachCell(ox, oy, cx, cy);
}

int64_t FollowerRound(int32_t start, double covered, TFollowerRounding rounding) {
  switch (rounding) {
    case TFollowerRounding::DistanceTruncated:
      return start + static_cast<int64_t>(covered);
    case TFollowerRounding::SingleSumTruncated:
      return static_cast<int64_t>(static_cast<float>(static_cast<double>(start) + covered));
    case TFollowerRounding::NearestEven:
      break;
  }
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(start) + covered));
}

}  // namespace

int32_t FollowerPace(const Tqm_Man* owner, const TFollowerWalkRules& rules) {
  return (owner ? owner->GetPace() : 0) + rules.PaceBonus;
}

void FormationSpot(const Tqm_Man* owner, const TObject* follower, int32_t x, int32_t y, int32_t& spotX,
                   int32_t& spotY) {
  int32_t count = 1, place = 0;
  if (owner) owner->PlaceInLine(follower, count, place);
  int32_t dx = 0, dy = 0;
  Tqm_Car::FormationOffset(ViewSceneKind(), owner ? owner->Dir : 0, count, place, dx, dy);
  spotX = x + dx;
  spotY = y + dy;
}

void StartFollowerWalk(TFollowerWalk walk, int32_t x, int32_t y, const TFollowerWalkRules& rules) {
  int32_t tx = x < 0 ? 0 : x, ty = y < 0 ? 0 : y;
  if (rules.Range == TFollowerRange::Throw && (tx > 65535 || ty > 65535)) throw std::range_error(rules.RangeError);
  // Negative values are already 0 here, so only the upper end can wrap: 65540 becomes 4. Wrapped
  // now, the placing searches around 4; with WrapAfterPlacing it still sees 65540.
  if (rules.Range == TFollowerRange::WrapBeforePlacing) {
    tx = static_cast<uint16_t>(tx);
    ty = static_cast<uint16_t>(ty);
  }
  const uint8_t kind = ViewSceneKind();
  if (kind == 0 || kind == 1) {
    static Tqm_Placement placement;
    placement.MoveToFreeCellNear(tx, ty, 50);
  } else if (kind == 6 || kind == 8) {
    // The own man's position serves for every follower, whoever its owner:
    // no way to the spot, the follower goes to the centre of the own man's
    // building cell.
    const Tqm_Man* own = OwnMan();
    if (own && !FollowerSpotReachable(rules.Reach, kind, tx, ty, *own)) {
      // The own man's position is the fallback that remains when the snap hook is not set.
      tx = own->X;
      ty = own->Y;
      if (WalkGround.BuildingSnapToCell) WalkGround.BuildingSnapToCell(own->X, own->Y, tx, ty);
    }
  }
  if (rules.Range == TFollowerRange::WrapAfterPlacing) {
    tx = static_cast<uint16_t>(tx);
    ty = static_cast<uint16_t>(ty);
  }
  walk.TargetX = tx;
  walk.TargetY = ty;
  walk.StartX = walk.X;
  walk.StartY = walk.Y;
  walk.StartTime = qm_NowTime;
  walk.Dir = ReverseDirection(walk.X, walk.Y, walk.TargetX, walk.TargetY);
}

void StopFollowerWalk(TFollowerWalk walk) {
  // With start and target equal, the next StepFollowerWalk finds no length and returns NoSegment.
  walk.TargetX = walk.StartX = walk.X;
  walk.TargetY = walk.StartY = walk.Y;
  walk.StartTime = qm_NowTime;
}

TFollowerStep StepFollowerWalk(TFollowerWalk walk, int32_t pace, const TFollowerWalkRules& rules) {
  const int64_t dx = int64_t{walk.TargetX} - walk.StartX, dy = int64_t{walk.TargetY} - walk.StartY;
  if (dx == 0 && dy == 0) return TFollowerStep::NoSegment;
  // The distance is that of the whole segment, not of what is left to walk. The start is not moved
  // by a jump, so later calls return Jumped again until a stop or a new walk.
  if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) {
    walk.X = walk.TargetX;
    walk.Y = walk.TargetY;
    return TFollowerStep::Jumped;
  }
  StepFollowerSegment(walk, pace, rules);
  return walk.X == walk.TargetX && walk.Y == walk.TargetY ? TFollowerStep::Arrived : TFollowerStep::Walking;
}

void StepFollowerSegment(TFollowerWalk walk, int32_t pace, const TFollowerWalkRules& rules) {
  const TFollowerRounding rounding = rules.Rounding;
  const int64_t dx = int64_t{walk.TargetX} - walk.StartX, dy = int64_t{walk.TargetY} - walk.StartY;
  if (dx == 0 && dy == 0) return;
  const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  const double denom = static_cast<double>(dist) * 2000.0;
  // Delta x pace x elapsed in 64 bits: a long pause passes 32 bits.
  const int64_t elapsed = qm_NowTime - walk.StartTime;
  // For a segment from (0, 0) to (300, 400) at pace 200, after 1050 ms: the length is 500, the
  // divisor 1,000,000, so nx = 63 and ny = 84. The sum 147 is odd, and nx becomes 64.
  int64_t nx = FollowerRound(walk.StartX, static_cast<double>(dx * pace * elapsed) / denom, rounding);
  int64_t ny = FollowerRound(walk.StartY, static_cast<double>(dy * pace * elapsed) / denom, rounding);
  if ((nx + ny) % 2 != 0) nx += 1;
  // Holding to the target comes after the odd-sum push, so a push past the end is taken back and a
  // target with an odd sum can be reached. On a vertical segment the dx == 0 case keeps x from
  // being pushed off the line.
  if ((dx > 0 && nx > walk.TargetX) || (dx < 0 && nx < walk.TargetX) || dx == 0) nx = walk.TargetX;
  if ((dy > 0 && ny > walk.TargetY) || (dy < 0 && ny < walk.TargetY) || dy == 0) ny = walk.TargetY;
  const bool strict = rules.Take == TFollowerTake::StrictlyDownWhenAbove;
  const auto axis = [&walk, strict](int32_t& pos, int32_t target, int64_t next) {
    // A value can go back when the pace drops, because the whole elapsed time is multiplied by the
    // new pace: 100 pixels at pace 200 after 1000 ms become about 50 at pace 100. The segment then
    // restarts from the present position, so the follower does not jump backwards.
    if ((pos <= target && next >= pos) || (pos > target && (next < pos || (!strict && next == pos)))) {
      pos = static_cast<int32_t>(next);
    } else {
      walk.StartX = walk.X;
      walk.StartY = walk.Y;
      walk.StartTime = qm_NowTime;
    }
  };
  axis(walk.X, walk.TargetX, nx);
  axis(walk.Y, walk.TargetY, ny);
}

void StepFollowerFrame(uint8_t& frame, uint8_t frameCount, uint32_t& frameTime, uint32_t delay, uint32_t interval) {
  // Here delay is only an on/off switch; interval alone sets the time. A long pause still moves
  // one frame on, not several.
  if (delay == 0 || qm_NowTime - frameTime <= interval) return;
  frameTime = qm_NowTime;
  frame = static_cast<uint8_t>(frame + 1);
  if (frame >= frameCount) frame = 0;
}

void ExpireFollowerSpeech(uint8_t& shown, uint32_t shownAt, std::string& text) {
  if (!shown || qm_NowTime - shownAt <= 2000) return;
  shown = 0;
  text.clear();
}
