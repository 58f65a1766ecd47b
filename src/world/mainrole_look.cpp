// Look-code figures at full and three-quarter size.
#include <utility>

#include "world/mainrole.h"
#include "world/role_lookrules.h"

namespace {

bool ValidDirection(int32_t d) { return d >= 0 && d <= 7; }

}  // namespace

// Tries the wanted action, then walking, then standing, and returns the first slot that is not
// negative; a negative result means all three failed. The caller's frame is changed as soon as the
// first try fails, because it was counted for the missing action.
int32_t Tmainrole::FindLookSetWithFallback(int32_t code, int32_t action, int32_t direction, int32_t& frame) {
  int32_t slot = -1;
  LoadLookSet(code, action, direction, slot);
  if (slot >= 0) return slot;
  frame = ReduceFrame(frame, 8);
  LoadLookSet(code, kActionWalk, direction, slot);
  if (slot >= 0) return slot;
  LoadLookSet(code, kActionStand, direction, slot);
  return slot;
}

// Draws one layer, shadow or figure: Convert fills WorkBuffer from the frame, then Draw puts it on
// dest. The small layers share that buffer, so each Convert needs its Draw before the next layer
// starts. Without a set or frame nothing is drawn.
void Tmainrole::DrawFigureLayer(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action,
                                int32_t direction, int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode) {
  frame = ReduceFrame(frame, LookFrameCount(code, action));
  if (!ValidDirection(direction)) direction = 4;
  const int32_t slot = FindLookSetWithFallback(code, action, direction, frame);
  if (slot < 0) return;
  const LookFrameSetRec& set = std::as_const(LookSets)[static_cast<size_t>(slot)];
  const FrameRec* rec;
  const uint8_t* pixels;
  size_t length;
  if (!FrameOf(set.Set, frame, rec, pixels, length)) return;
  int32_t drawX = x + rec->OffsetX, drawY = y + rec->OffsetY;
  FinalFrameShift(code, false, drawX, drawY);
  WorkBuffer.Convert(drawX, drawY, mode, rec->Width, rec->Height, pixels, length, set.Set.Palette.data(), tint,
                     set.Set.FrameSource(frame));
  WorkBuffer.Draw(drawX, drawY, owner, true, dest);
}

// Draws the shadow first and the figure last, so that the figure covers it. The shadow branches
// also set the figure's final y, so the same figure can stand at another height when its shadow is
// off.
void Tmainrole::DrawRole(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action, int32_t direction,
                         int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode, uint8_t drawFigure,
                         uint8_t drawShadow, uint8_t shadowKind, uint8_t shadowDrop) {
  frame = ReduceFrame(frame, LookFrameCount(code, action));
  bool shadowOn = drawShadow != 0;
  // Runs before y0 is taken and before action and direction are checked, so these see the values
  // it leaves. A true result drops only the shadow, not the figure.
  if (ApplyFirstStagePlacement(code, false, x, y, action, direction)) shadowOn = false;
  if (action < kActionWalk || action > kActionAttack) return;
  if (!ValidDirection(direction)) direction = 4;
  // y0 stays fixed while y moves. Branches that set y from y0 discard any vertical change made by
  // AdjustFigureForCode.
  const int32_t y0 = y;
  y -= 52;
  // Each standing picture lasts two steps: frames 6 and 7 both become 3.
  if (action == kActionStand && code != 44093) frame /= 2;
  // A true result skips the whole shadow block, including its new y values, so y stays as this
  // call leaves it.
  const bool noShadow = AdjustFigureForCode(x, y, code, action, direction, frame, true);
  if (!noShadow && shadowOn) {
    if (shadowKind >= 1 && shadowKind <= 3) {
      // Kinds 1 to 3 take precedence over the rules by code and leave y alone. Kind 2 draws code
      // 66003 at y + 71.
      DrawFigureLayer(x, y + 69 + shadowKind, owner, 66001 + shadowKind, kActionStill, 0, 0, dest, tint, 0);
    } else if (HasStandardShadowRule(code)) {
      if (!StandardShadowOmitted(code))
        DrawFigureLayer(x - 4, y0 - 68 - StandardShadowRise(code) + shadowDrop, owner, kStandardShadowCode,
                        kActionStill, 0, 0, dest, tint, 1);
      // Applies even when the shadow was omitted. Code 10123 stands 14 pixels lower than the other
      // codes here.
      y = y0 - (code == 10123 ? 38 : 52);
    } else {
      int32_t lift = 0;
      switch (OtherShadowOf(code, lift)) {
        case OtherShadow::OwnFrames:
          // The shadow takes the figure's direction and frame to keep in step with it; actions
          // other than standing use the walking shadow.
          DrawFigureLayer(x, y, owner, code, action == kActionStand ? kActionStandShadow : kActionWalkShadow,
                          direction, frame, dest, tint, 1);
          break;
        case OtherShadow::OwnWalkFrames:
          DrawFigureLayer(x, y, owner, code, kActionWalkShadow, direction, frame, dest, tint, 1);
          break;
        case OtherShadow::GroundByDirection: {
          int32_t shadow, dx, dy;
          GroundShadowByDirection(direction, shadow, dx, dy);
          DrawFigureLayer(x + dx, y0 + dy, owner, shadow, kActionStill, 0, 0, dest, tint, 1);
          y = y0 - 52;
          break;
        }
        case OtherShadow::SelfStill:
          DrawFigureLayer(x, y, owner, code, kActionStill, direction, frame, dest, tint, mode);
          break;
        case OtherShadow::SelfChecker:
          DrawFigureLayer(x, y, owner, code, action, direction, frame, dest, tint, 1);
          // The figure's own picture has just served as the shadow in mode 1, so the figure above
          // it is drawn in mode 0 whatever the caller passed.
          mode = 0;
          break;
        case OtherShadow::FixedLift:
          y = y0 - lift;
          break;
        case OtherShadow::None:
          y = y0 - 68;
          break;
      }
      if (code >= 41379 && code <= 41390)
        DrawFigureLayer(x, y, owner, kBackdropCode, action, direction, frame, dest, tint, 0);
    }
  }
  if (drawFigure == 1) DrawFigureLayer(x, y, owner, code, action, direction, frame, dest, tint, mode);
}

// Unlike DrawFigureLayer, this takes 39 off y and calls AdjustFigureForCode itself, with the
// layer's own code. A caller's y0 - 12 thus becomes y0 - 51 before that adjustment.
void Tmainrole::DrawFigureLayerSmall(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action,
                                     int32_t direction, int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode) {
  frame = ReduceFrame(frame, LookFrameCount(code, action));
  if (!ValidDirection(direction)) direction = 4;
  y -= 39;
  AdjustFigureForCode(x, y, code, action, direction, frame, false);
  const int32_t slot = FindLookSetWithFallback(code, action, direction, frame);
  if (slot < 0) return;
  const LookFrameSetRec& set = std::as_const(LookSets)[static_cast<size_t>(slot)];
  const FrameRec* rec;
  const uint8_t* pixels;
  size_t length;
  if (!FrameOf(set.Set, frame, rec, pixels, length)) return;
  // Multiplying before dividing keeps small offsets: 3 becomes 9 / 4 = 2, not 0. Division cuts
  // towards zero, so -10 becomes -7.
  int32_t drawX = x + rec->OffsetX * 3 / 4, drawY = y + rec->OffsetY * 3 / 4;
  FinalFrameShift(code, true, drawX, drawY);
  WorkBuffer.ConvertSmall(drawX, drawY, mode, rec->Width, rec->Height, pixels, length, set.Set.Palette.data(), tint,
                          set.Set.FrameSource(frame));
  WorkBuffer.Draw(drawX, drawY, owner, true, dest);
}

// Takes the same steps as DrawRole, with heights chosen for layers that subtract a further 39. A
// change to the shadow rules or their order concerns both methods.
void Tmainrole::DrawRole2(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action, int32_t direction,
                          int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t mode, uint8_t drawFigure,
                          uint8_t drawShadow, uint8_t shadowKind, uint8_t shadowDrop) {
  frame = ReduceFrame(frame, LookFrameCount(code, action));
  bool shadowOn = drawShadow != 0;
  if (ApplyFirstStagePlacement(code, true, x, y, action, direction)) shadowOn = false;
  if (action < kActionWalk || action > kActionAttack) return;
  if (!ValidDirection(direction)) direction = 4;
  const int32_t y0 = y;
  y -= 4;
  if (action == kActionStand && code != 44093) frame /= 2;
  const bool noShadow = AdjustFigureForCode(x, y, code, action, direction, frame, false);
  // A full-size position y0 + d above the foot point, at three quarters.
  auto small = [y0](int32_t d) { return y0 - 20 + (d + 68) * 3 / 4; };
  if (!noShadow && shadowOn) {
    if (shadowKind >= 1 && shadowKind <= 3) {
      // This shadow uses the full-size layer even here, so no further 39 comes off its y.
      DrawFigureLayer(x, y + 19 + shadowKind, owner, 66001 + shadowKind, kActionStill, 0, 0, dest, tint, 0);
    } else if (HasStandardShadowRule(code)) {
      // The rise is scaled but the drop is not: a rise of 10 and a drop of 5 give y0 - 20 - 7 + 5.
      if (!StandardShadowOmitted(code))
        DrawFigureLayerSmall(x - 4, y0 - 20 - StandardShadowRise(code) * 3 / 4 + shadowDrop, owner,
                             kStandardShadowCode, kActionStill, 0, 0, dest, tint, 1);
      y = y0 - (code == 10123 ? 9 : 12);
    } else {
      int32_t lift = 0;
      switch (OtherShadowOf(code, lift)) {
        case OtherShadow::OwnFrames:
          DrawFigureLayerSmall(x, y, owner, code, action == kActionStand ? kActionStandShadow : kActionWalkShadow,
                               direction, frame, dest, tint, 1);
          break;
        case OtherShadow::OwnWalkFrames:
          DrawFigureLayerSmall(x, y, owner, code, kActionWalkShadow, direction, frame, dest, tint, 1);
          break;
        case OtherShadow::GroundByDirection: {
          int32_t shadow, dx, dy;
          GroundShadowByDirection(direction, shadow, dx, dy);
          DrawFigureLayerSmall(x + dx * 3 / 4, small(dy), owner, shadow, kActionStill, 0, 0, dest, tint, 1);
          y = y0 - 12;
          break;
        }
        case OtherShadow::SelfStill:
          DrawFigureLayerSmall(x, y, owner, code, kActionStill, direction, frame, dest, tint, mode);
          break;
        case OtherShadow::SelfChecker:
          DrawFigureLayerSmall(x, y, owner, code, action, direction, frame, dest, tint, 1);
          mode = 0;
          break;
        case OtherShadow::FixedLift:
          // A lift of 60 gives y0 - 14; a lift of 68 gives y0 - 20, the same height as None.
          y = small(-lift);
          break;
        case OtherShadow::None:
          y = y0 - 20;
          break;
      }
      if (code >= 41379 && code <= 41390)
        DrawFigureLayerSmall(x, y, owner, kBackdropCode, action, direction, frame, dest, tint, 0);
    }
  }
  if (drawFigure == 1) DrawFigureLayerSmall(x, y, owner, code, action, direction, frame, dest, tint, mode);
}

// The two unnamed parameters have no effect: the figure is drawn in mode 1 whatever the caller
// passes.
void Tmainrole::DrawFollowerFigure(int32_t x, int32_t y, Tqm_GrBasic* owner, int32_t code, int32_t action,
                                   int32_t direction, int32_t frame, Tqm_MemSur& dest, int32_t tint, int32_t,
                                   uint8_t drawFigure, uint8_t drawShadow, uint8_t) {
  frame = ReduceFrame(frame, 8);
  if (!ValidDirection(direction)) direction = 4;
  if (action < kActionWalk || action > kActionAttack) return;
  const int32_t y0 = y;
  y -= 4;
  if (action == kActionStand && code != 44093) frame /= 2;
  const bool noShadow = AdjustFigureForCode(x, y, code, action, direction, frame, false);
  if (drawShadow != 0 && !noShadow) {
    // With the shadow on, codes 10000 to 19999 get the standard shadow and stand at y0 - 12, other
    // codes at y0 - 20. With it off, the adjusted y stays.
    y = y0 - 20;
    if (code / 10000 == 1) {
      DrawFigureLayerSmall(x - 4, y0 - 20, owner, kStandardShadowCode, kActionStill, 0, 0, dest, tint, 1);
      y = y0 - 12;
    }
  }
  if (drawFigure != 0) DrawFigureLayerSmall(x, y, owner, code, action, direction, frame, dest, tint, 1);
}
