// The walk that every figure following a character shares: the escort carts,
// travellers, companions and mercenaries (Tqm_Car), the pet (Trf_Pet) and the
// led horse (Tqm_Horse). The owner's walk gives the follower a spot; the spot
// is moved onto free ground (or, in a house or headquarters, to the own
// man's cell when there is no way to it) and the follower walks a straight
// segment there on the frame clock, a little faster than its owner so that
// it catches up. The followers keep their own fields; the walk works on them
// through TFollowerWalk. What differs between them is in TFollowerWalkRules.
#pragma once
#include <cstdint>
#include <string>

class TObject;
class Tqm_Man;

// How the point reached on a segment is rounded to whole pixels.
enum class TFollowerRounding : uint8_t {
  // The start plus the distance covered, the distance truncated toward zero
  // (the carts and other followers).
  DistanceTruncated,
  // The sum rounded to single precision, then truncated toward zero (the pet).
  SingleSumTruncated,
  // The sum rounded to the nearest pixel, halves to even (the horse).
  NearestEven,
};

// Which new value of an axis a step takes; any other restarts the segment
// where the follower stands.
enum class TFollowerTake : uint8_t {
  // Every value that does not go back, away from the target: an unchanged
  // one is taken on either side of the target (the carts).
  NotBack,
  // At or below the target a value not below the position, above it only a
  // value below the position: standing above the target, an unchanged value
  // restarts the segment (the pet and the horse).
  StrictlyDownWhenAbove,
};

// What a spot past the 16-bit map coordinates becomes.
enum class TFollowerRange : uint8_t {
  // The placed spot is kept to its low 16 bits (the carts).
  WrapAfterPlacing,
  // The spot is kept to its low 16 bits before it is placed (the pet).
  WrapBeforePlacing,
  // std::range_error before it is placed (the horse).
  Throw,
};

// How a house (scene kind 8) or headquarters (6) tells that the spot can be
// reached from the own man.
enum class TFollowerReach : uint8_t {
  // The walk ground's building grid (Tqm_Placement::ApproachInHouse), which
  // may also move the spot nearer (the carts and the horse).
  ApproachInHouse,
  // The map view's cells (MapViewHooks.GridCellOfPoint and CanReachCell); unset
  // hooks: reachable (the pet).
  MapViewCells,
};

struct TFollowerWalkRules {
  TFollowerReach Reach;
  TFollowerRange Range;
  TFollowerRounding Rounding;
  TFollowerTake Take;
  // Added to the owner's pace (pixels per 2,000 ms).
  int32_t PaceBonus;
  // The error's text for TFollowerRange::Throw.
  const char* RangeError;
};

// The walk fields of one follower.
struct TFollowerWalk {
  int32_t& X;
  int32_t& Y;
  int32_t& StartX;
  int32_t& StartY;
  int32_t& TargetX;
  int32_t& TargetY;
  // The segment's start time.
  uint32_t& StartTime;
  uint8_t& Dir;
};

// How a frame of a walk ended.
enum class TFollowerStep : uint8_t {
  // Stepped on; the target is not reached yet.
  Walking,
  // Stepped onto the target.
  Arrived,
  // The segment has no length.
  NoSegment,
  // The target lies 3,000 pixels or more away on an axis (more than 3,000
  // to the left or up): the follower stands on it at once.
  Jumped,
};

// The owner's pace plus the rules' bonus (no owner: pace 0).
int32_t FollowerPace(const Tqm_Man* owner, const TFollowerWalkRules& rules);

// The spot of a follower in its owner's line (Tqm_Man::PlaceInLine) when the
// owner walks to (x, y): the formation offset of the scene kind
// (Tqm_Car::FormationOffset) added to (x, y).
void FormationSpot(const Tqm_Man* owner, const TObject* follower, int32_t x, int32_t y, int32_t& spotX,
                   int32_t& spotY);

// Starts a segment to the spot (x, y): negative coordinates become 0, the
// range rule applies, the spot is placed by the scene kind (kinds 0 and 1:
// the nearest free cell within 50 rings; kinds 6 and 8: without a way from
// the own man, the centre of the own man's building cell), then the target,
// the segment's start and clock and the facing are set.
void StartFollowerWalk(TFollowerWalk walk, int32_t x, int32_t y, const TFollowerWalkRules& rules);

// The stop: target and segment start on the position, the clock now.
void StopFollowerWalk(TFollowerWalk walk);

// A frame of a walk at pace: no segment, a far jump, or a step on the
// segment (StepFollowerSegment).
TFollowerStep StepFollowerWalk(TFollowerWalk walk, int32_t pace, const TFollowerWalkRules& rules);

// A step on the segment by the clock: an odd sum of the coordinates moves x
// one pixel on, neither coordinate passes the target, and an axis whose new
// value the rules' Take does not take restarts the segment where the
// follower stands.
void StepFollowerSegment(TFollowerWalk walk, int32_t pace, const TFollowerWalkRules& rules);

// The frame clock: when delay is not 0 and more than interval has passed
// since frameTime, the next frame (0 after the last).
void StepFollowerFrame(uint8_t& frame, uint8_t frameCount, uint32_t& frameTime, uint32_t delay, uint32_t interval);

// A speech bubble ends 2,000 ms after it was shown.
void ExpireFollowerSpeech(uint8_t& shown, uint32_t shownAt, std::string& text);
