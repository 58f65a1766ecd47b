// The per-look-code rules of the figure drawing: frame counts, first-stage
// placement, the per-code correction, and which codes have which shadow.
// One data table keyed by look code; positions are tuning values of the art.
#pragma once
#include <cstdint>

inline constexpr int32_t kActionWalk = 1;
inline constexpr int32_t kActionStand = 2;
inline constexpr int32_t kActionAttack = 3;
inline constexpr int32_t kActionStill = 4;
inline constexpr int32_t kActionWalkShadow = 5;
inline constexpr int32_t kActionStandShadow = 6;

inline constexpr int32_t kStandardShadowCode = 65005;
inline constexpr int32_t kBackdropCode = 41378;

// Frames of the look code's action (8 unless the code has its own count).
int32_t LookFrameCount(int32_t code, int32_t action);
// A non-negative frame index below count (a negative counter counts as 0).
int32_t ReduceFrame(int32_t frame, int32_t count);

// First-stage placement of a full-size draw: moves x and y, may change action
// and direction; true when the code's shadow is switched off. small: the
// three-quarter draw, which leaves some codes in place.
bool ApplyFirstStagePlacement(int32_t code, bool small, int32_t& x, int32_t& y, int32_t& action, int32_t& direction);
// Only the action and direction rules of the first stage (window painting).
void ApplyFirstStageActions(int32_t code, int32_t& action, int32_t& direction);

// The per-code correction; fullSize false applies three quarters of each
// offset. True means the figure is drawn without shadow.
bool AdjustFigureForCode(int32_t& x, int32_t& y, int32_t& code, int32_t& action, int32_t& direction, int32_t& frame,
                         bool fullSize);

// Codes 10000..19999 and those whose remainder modulo 20700 is 1..6.
bool HasStandardShadowRule(int32_t code);
// Codes of the standard rule that draw no shadow.
bool StandardShadowOmitted(int32_t code);
// Extra rise of the standard shadow above its usual place (0, 20 or 40).
int32_t StandardShadowRise(int32_t code);

// Final per-code shift of a drawn frame (full size, or the three-quarter layer).
void FinalFrameShift(int32_t code, bool small, int32_t& drawX, int32_t& drawY);

// The shadows of codes outside the standard rule.
enum class OtherShadow {
  None,           // no shadow; figure 16 pixels higher
  OwnFrames,      // the code's own shadow frames (stand shadow when standing)
  OwnWalkFrames,  // the code's own walk-shadow frames whatever the action
  GroundByDirection,  // code 20484
  SelfStill,      // the code itself as a still picture with the caller's mode
  SelfChecker,    // the code itself in checkerboard, then the figure solid
  FixedLift,      // no shadow; the figure at a fixed height above the foot point
};
OtherShadow OtherShadowOf(int32_t code, int32_t& figureLift);
// The ground shadow of code 20484 by direction: shadow code and position
// relative to (x, foot y).
void GroundShadowByDirection(int32_t direction, int32_t& code, int32_t& dx, int32_t& dy);
