/*
 * Turns a figure's look code into drawing decisions: frame counts, offsets, replaced actions and
 * directions, and the kind of shadow. The rules are inclusive code ranges tested in sequence, and
 * the first matching branch settles the result. Position, action, direction, frame and even the
 * code are changed through references, so callers must go on with the changed values.
 * ApplyFirstStagePlacement adds its offsets unscaled, AdjustFigureForCode passes its own through
 * Part, and FinalFrameShift has separate numbers for the small draw. Apart from FigureEffectPhase,
 * which AdjustFigureForCode advances, results depend on the arguments alone.
 */
#include "world/role_lookrules.h"

#include <algorithm>
#include <initializer_list>

#include "world/mainrole.h"

namespace {

// Both ends are included, so a single code is written with lo equal to hi.
struct Range {
  int32_t lo, hi;
};

bool In(int32_t code, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges)
    if (code >= r.lo && code <= r.hi) return true;
  return false;
}

// Attack animations of twenty frames.
constexpr Range kTwentyFrameAttacks[] = {
    {10001, 10001}, {10014, 10014}, {10021, 10024}, {10050, 10050}, {10054, 10054}, {10056, 10056}, {10060, 10061},
    {10066, 10066}, {10071, 10071}, {10073, 10073}, {10086, 10086}, {10089, 10089}, {10097, 10097}, {10101, 10102},
    {10108, 10108}, {10110, 10112}, {10114, 10114}, {10116, 10120}, {10126, 10128}, {10135, 10135}, {10139, 10140},
    {10142, 10143}, {10146, 10146}, {10149, 10149}, {10155, 10155}, {10166, 10168}, {10176, 10176}, {10179, 10179},
    {10189, 10191}, {10207, 10207}, {10215, 10217}, {10219, 10219}, {10221, 10221}, {10223, 10223}, {10225, 10225},
    {10233, 10233}, {10237, 10237}, {10240, 10240}, {10253, 10254}, {10258, 10258}, {10264, 10264}, {10271, 10271},
    {10295, 10295}, {10301, 10303}, {10308, 10309}, {10312, 10312}, {10315, 10315}, {10320, 10320}, {10327, 10327},
    {10330, 10330}, {10332, 10332}, {10335, 10335}, {10340, 10340}, {10344, 10344}, {10346, 10346}, {10348, 10348},
    {10351, 10352}, {10354, 10354}, {10356, 10356}, {10358, 10358}, {10361, 10361}, {10365, 10365}, {10368, 10370},
    {10377, 10377}, {10382, 10382}, {10385, 10385}, {10387, 10388}, {10410, 10413}, {10415, 10415},
};

// Shares no code with StillPicture, so AdjustFigureForCode may test either first. 44092 to 44096
// lie just outside and have their own counts in LookFrameCount.
bool LargeFigure(int32_t code) {
  return In(code, {{41051, 41054}, {41056, 41056}, {41292, 41294}, {41391, 41399}, {44001, 44091}});
}

// The gaps matter: 41057 and 41076 to 41079, for example, fall through to later branches of
// AdjustFigureForCode that keep a running frame.
bool StillPicture(int32_t code) {
  return In(code, {{41001, 41050},
                   {41055, 41055},
                   {41058, 41075},
                   {41087, 41093},
                   {41096, 41181},
                   {41195, 41291},
                   {41295, 41377},
                   {43001, 43999},
                   {65001, 65009}});
}

// First-stage shifts (dx, dy), with the shadow switched off where marked.
struct Placement {
  int32_t lo, hi, dx, dy;
  bool shadowOff;
};
constexpr Placement kPlacements[] = {
    {10549, 10549, 0, -110, false}, {10594, 10595, 0, 40, false},   {20603, 20606, 0, 40, false},
    {10699, 10699, 0, -65, false},  {10701, 10701, 0, -65, false},  {10707, 10707, 0, -65, false},
    {10710, 10710, 0, -65, false},  {10706, 10706, 0, -100, false}, {10757, 10760, -19, -32, true},
    {10766, 10766, -100, -20, true}, {10768, 10768, -100, -20, true}, {10770, 10770, -120, -50, true},
    {20609, 20609, 0, 70, false},   {41133, 41133, 0, -150, false}, {41116, 41116, 0, -160, false},
    {44092, 44092, 0, -30, false},  {44095, 44095, 0, -30, false},  {44096, 44096, 0, -60, false},
};

// Codes that the three-quarter draw leaves out of the first stage.
bool SmallKeepsPlace(int32_t code) {
  return In(code, {{10540, 10540},
                   {10549, 10549},
                   {10594, 10595},
                   {10681, 10681},
                   {10683, 10683},
                   {10685, 10686},
                   {10691, 10691},
                   {10696, 10699},
                   {10701, 10711},
                   {10713, 10717},
                   {20714, 20714},
                   {44092, 44092},
                   {44095, 44096}});
}

// Per-code corrections of table families (full-size offsets).
struct StillOffset {
  // A still picture without an entry here is drawn where it stands.
  int32_t code, dx, dy;
};
constexpr StillOffset kStillOffsets[] = {{41001, 10, 10}, {41026, 67, 5}, {41028, 6, -40}, {41200, 0, -40}};

struct LargeOffset {
  int32_t lo, hi, dx, dy;    // walk (or the only offset)
  bool second;               // a second offset for stand and attack
  int32_t dx2, dy2;
};
constexpr LargeOffset kLargeOffsets[] = {
    {44061, 44075, -120, -120, false, 0, 0},
    {44023, 44023, -20, -195, false, 0, 0},
    {44028, 44028, -20, -195, false, 0, 0},
    {41391, 41391, -165, -240, true, -105, -220},
};

// The division truncates toward zero, so a negative offset loses its fraction too: -165 becomes
// -123 and 67 becomes 50.
int32_t Part(int32_t v, bool fullSize) { return fullSize ? v : v * 3 / 4; }

}  // namespace

int32_t LookFrameCount(int32_t code, int32_t action) {
  // Walk, stand and attack become 0, 1 and 2 for pick. The still and shadow actions become -1 and
  // get 8 frames, even for a large figure.
  const int a = action == kActionWalk ? 0 : action == kActionStand ? 1 : action == kActionAttack ? 2 : -1;
  if (a < 0) return 8;
  // The arguments stand in the order walk, stand, attack: 44092 has 19 attack frames and 10 for
  // the other two.
  auto pick = [a](int32_t w, int32_t s, int32_t t) { return a == 0 ? w : a == 1 ? s : t; };
  if (LargeFigure(code)) return 10;
  switch (code) {
    case 44092: return pick(10, 10, 19);
    case 44093: return pick(8, 10, 12);
    case 44094: return pick(8, 8, 12);
    case 44095: return pick(8, 8, 19);
    case 44096: return pick(8, 8, 15);
    case 20712: return pick(12, 8, 8);
    case 20714: return pick(8, 8, 17);
    case 10674: return pick(8, 8, 11);
    case 10675: return pick(8, 8, 13);
    case 10676:
    case 10677: return pick(8, 8, 14);
    default: break;
  }
  if (a == 2)
    for (const Range& r : kTwentyFrameAttacks)
      if (code >= r.lo && code <= r.hi) return 20;
  return 8;
}

int32_t ReduceFrame(int32_t frame, int32_t count) {
  // Tested before the remainder because a modulo by zero is undefined. With count 4, frame 9
  // becomes 1, while frame -3 becomes 0 instead of a negative remainder.
  if (count <= 0 || frame < 0) return 0;
  return frame % count;
}

void ApplyFirstStageActions(int32_t code, int32_t& action, int32_t& direction) {
  if (In(code, {{10664, 10667}, {10727, 10730}})) {
    action = kActionStand;
    // Halving folds eight directions onto four: 0 and 1 give 0, 6 and 7 give 3.
    direction /= 2;
  } else if (In(code, {{10689, 10689}, {10717, 10722}, {10761, 10771}})) {
    action = kActionStand;
    direction = 0;
  } else if (code == 42015 || code == 42016) {
    direction /= 2;
  } else if (code == 10700 || code == 10709 || code == 10713 || code == 10714) {
    // Turns one step back and wraps 0 to 7, so the direction does not become negative.
    direction = direction == 0 ? 7 : direction - 1;
  }
}

bool ApplyFirstStagePlacement(int32_t code, bool small, int32_t& x, int32_t& y, int32_t& action,
                              int32_t& direction) {
  // Leaves before the shift, the action rules and the shadow rule alike. A small 10717 therefore
  // keeps its action and direction, and a small 10681 gets false although the full-size draw
  // switches its shadow off.
  if (small && SmallKeepsPlace(code)) return false;
  bool shadowOff = In(code, {{10680, 10698}, {10723, 10784}, {10788, 10788}, {10790, 10791}});
  // The ranges do not overlap, so the first hit is the only one. The offsets are not scaled when
  // small is set: 10766 moves by -100, -20 in either draw.
  for (const Placement& p : kPlacements)
    if (code >= p.lo && code <= p.hi) {
      x += p.dx;
      y += p.dy;
      shadowOff = shadowOff || p.shadowOff;
      break;
    }
  // Runs for codes without a placement as well: 10700 is not shifted, but its direction is still
  // turned.
  ApplyFirstStageActions(code, action, direction);
  return shadowOff;
}

// At most one family branch applies, and each returns at its end. A code that no branch knows
// comes out unchanged with false, so false does not tell whether anything was corrected.
bool AdjustFigureForCode(int32_t& x, int32_t& y, int32_t& code, int32_t& action, int32_t& direction, int32_t& frame,
                         bool fullSize) {
  auto shift = [&](int32_t dx, int32_t dy) {
    x += Part(dx, fullSize);
    y += Part(dy, fullSize);
  };
  if (StillPicture(code)) {
    action = kActionStill;
    direction = 0;
    frame = 0;
    for (const StillOffset& o : kStillOffsets)
      if (o.code == code) shift(o.dx, o.dy);
    return true;
  }
  if (LargeFigure(code)) {
    // Kept because the switch to attack below overwrites action, while 41391 chooses its offset by
    // the action passed in: walk gives -165, -240, the others -105, -220.
    const int32_t passed = action;
    if (action == kActionWalk || action == kActionStand) {
      action = kActionAttack;
      // Index 9 is the last of the ten frames LookFrameCount gives a large figure, so a walking or
      // standing one holds the end of its attack. One passed in as attacking keeps its running
      // frame.
      frame = 9;
    }
    direction = 0;
    for (const LargeOffset& o : kLargeOffsets)
      if (code >= o.lo && code <= o.hi) {
        if (o.second && passed != kActionWalk)
          shift(o.dx2, o.dy2);
        else
          shift(o.dx, o.dy);
        break;
      }
    return true;
  }
  if (In(code, {{41057, 41057}, {41076, 41076}, {41078, 41078}, {41182, 41194}})) {
    if (action == kActionWalk || action == kActionStand) action = kActionAttack;
    direction = 0;
    // OtherShadowOf gives these three codes a figure lift as well, so their height depends on both
    // places.
    if (code == 41192) shift(0, 31);
    if (code == 41193) shift(0, 51);
    if (code == 41194) shift(0, 55);
    return false;
  }
  if (code == 41077 || code == 41079) {
    if (action == kActionWalk || action == kActionStand) action = kActionAttack;
    direction = 0;
    // LookFrameCount answers 8 for these codes, so a frame counted by it has to be brought into
    // the cycle of four.
    frame = ReduceFrame(frame, 4);
    return false;
  }
  if (code >= 41378 && code <= 41390) {
    if (action == kActionWalk || action == kActionAttack) action = kActionStand;
    direction = 0;
    frame = 0;
    return false;
  }
  if (In(code, {{42001, 42003}, {42007, 42014}})) {
    const int32_t cycle = (code >= 42011 && code <= 42014) ? 16 : 12;
    // The phase is one global counter that moves on at each call for these codes, so several such
    // figures share and speed up one animation. A change from a cycle of 16 to one of 12 folds it:
    // phase 15 goes on as 4.
    FigureEffectPhase = ReduceFrame(FigureEffectPhase + 1, cycle);
    action = kActionStill;
    direction = 0;
    frame = 0;
    // Each picture lasts four phases. 42001 becomes 420011 to 420013 over its 12 phases, 42011
    // becomes 420111 to 420114 over 16. The new code lies outside the ranges above, so the
    // correction must run on the original code each time.
    code = code * 10 + FigureEffectPhase / 4 + 1;
    return true;
  }
  int32_t walkCycle = 0;
  if (code >= 42004 && code <= 42006) walkCycle = 6;
  else if (code == 42017) walkCycle = 2;
  else if (code >= 42018 && code <= 42023) walkCycle = 3;
  else if (code == 42024) walkCycle = 4;
  // Zero means that the code has no walk cycle. For the others, stand and attack are turned into
  // walk first, since the reduced frame counts walk frames.
  if (walkCycle != 0) {
    if (action == kActionStand || action == kActionAttack) action = kActionWalk;
    direction = 0;
    frame = ReduceFrame(frame, walkCycle);
    return false;
  }
  if (code >= 20601 && code <= 20609) {
    frame = ReduceFrame(frame, 4);
    return false;
  }
  if (code >= 20500 && code <= 20518) {
    // Indexed by code minus 20500, so the table needs one entry for each code of the range. 20506
    // moves down 67, or 50 in the small draw.
    static constexpr int32_t kDy[19] = {33, 56, 25, 27, 25, 25, 67, 80, 80, 40, 15, 15, 80, 80, 40, 15, 80, 40, 15};
    shift(0, kDy[code - 20500]);
    return false;
  }
  if (code >= 66002 && code <= 66004) {
    action = kActionStill;
    direction = 0;
    frame = 0;
    return false;
  }
  return false;
}

bool HasStandardShadowRule(int32_t code) {
  if (code >= 10000 && code <= 19999) return true;
  // 20703 and 41403 both leave 3 and pass; 20700 leaves 0 and fails.
  const int32_t rest = code % 20700;
  return rest >= 1 && rest <= 6;
}

bool StandardShadowOmitted(int32_t code) {
  return In(code, {{10546, 10552}, {10568, 10569}, {10589, 10589}, {10614, 10617}, {10788, 10788}});
}

int32_t StandardShadowRise(int32_t code) {
  if (code == 10561 || (code >= 10570 && code <= 10588)) return 20;
  if ((code >= 10590 && code <= 10593) || code == 10596) return 40;
  return 0;
}

void FinalFrameShift(int32_t code, bool small, int32_t& drawX, int32_t& drawY) {
  switch (code) {
    case 42103: drawY += 32; return;
    case 42105: drawY += 13; return;
    // The small values here are half the full-size ones, not the three quarters of Part. 42103 and
    // 42105 above move equally in both sizes.
    case 10660: drawY += small ? 10 : 20; return;
    case 10677:
      drawX -= small ? 5 : 10;
      drawY += small ? 10 : 20;
      return;
    case 20484:
      if (!small) drawY -= 20;
      return;
    default: break;
  }
  if (!small && code >= 65006 && code <= 65009) drawY -= 15;
}

OtherShadow OtherShadowOf(int32_t code, int32_t& figureLift) {
  // Set first so that each return leaves a defined lift; only the FixedLift codes change it.
  figureLift = 0;
  if ((code >= 20581 && code <= 20592) || code == 42104 || code == 42106) return OtherShadow::OwnFrames;
  // The three excluded codes match no later test either and end as None.
  if (code >= 20500 && code <= 20518 && code != 20507 && code != 20508 && code != 20515) return OtherShadow::OwnFrames;
  if (code >= 20601 && code <= 20609) return OtherShadow::OwnWalkFrames;
  if (code == 20484) return OtherShadow::GroundByDirection;
  if (code == 41094 || code == 41095) return OtherShadow::SelfStill;
  if (code >= 66002 && code <= 66004) return OtherShadow::SelfChecker;
  switch (code) {
    case 41192: figureLift = 40; return OtherShadow::FixedLift;
    case 41193: figureLift = 14; return OtherShadow::FixedLift;
    case 41194: figureLift = 8; return OtherShadow::FixedLift;
    case 42021: figureLift = 288; return OtherShadow::FixedLift;
    default: break;
  }
  return OtherShadow::None;
}

void GroundShadowByDirection(int32_t direction, int32_t& code, int32_t& dx, int32_t& dy) {
  // Opposite directions share a shadow code but not its position: 1 and 5 both use 65007, at -14,
  // -44 and at -2, -38.
  static constexpr int32_t kCodes[8] = {65006, 65007, 65008, 65009, 65006, 65007, 65008, 65009};
  static constexpr int32_t kDx[8] = {-4, -14, -19, -14, -4, -2, -8, -8};
  static constexpr int32_t kDy[8] = {-68, -44, -51, -54, -63, -38, -51, -60};
  // Must come before the tables are indexed, as they hold eight entries; an unknown direction is
  // drawn as 4.
  if (direction < 0 || direction > 7) direction = 4;
  code = kCodes[direction];
  dx = kDx[direction];
  dy = kDy[direction];
}
