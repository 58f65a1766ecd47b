// The walking fighters' pixel steps, the arc of a jump and the arrival, and
// the battle view's scrolling and centring.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/qm_qo.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_diffunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "platform/random.h"

namespace {

// Side 1 maps to Players and side 2 to Npcs; for other sides the callers get nullptr and do
// nothing. The index is not checked here, so it must already be a valid slot.
Human* WalkingFighter(TQo_Fight& f, uint8_t side, int32_t index) {
  if (side == 1) return &f.Players[index];
  if (side == 2) return &f.Npcs[index];
  return nullptr;
}

int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// Moves toward the current waypoint, not the final move target. The point is widened to 64 bits
// for the step and clamped when it is stored back.
void TQo_Fight::StepFighterPixels(uint8_t side, int32_t index) {
  Human* h = WalkingFighter(*this, side, index);
  if (!h) return;
  int64_t x = h->PixelX, y = h->PixelY;
  Qo_ChipUnit::StepPointToward(x, y, h->WaypointX, h->WaypointY);
  h->PixelX = ClampToInt32(x);
  h->PixelY = ClampToInt32(y);
}

// Derives the jump height from the distance still to go, so it must run after the pixel step.
// MoveExtra 0 means no jump, and ArcValue then stays as it was.
void TQo_Fight::UpdateFighterArc(uint8_t side, int32_t index) {
  Human* h = WalkingFighter(*this, side, index);
  if (!h || h->MoveExtra == 0) return;
  const double dx = static_cast<double>(h->MoveTargetX) - h->PixelX;
  const double dy = static_cast<double>(h->MoveTargetY) - h->PixelY;
  const double remaining = std::nearbyint(std::sqrt(dx * dx + dy * dy));
  h->ArcRemaining = remaining > INT32_MAX ? INT32_MAX : static_cast<int32_t>(remaining);
  const double distance = h->MoveDistance;
  // A tent curve: 0 at both ends, highest halfway. With distance 100 and 50 left it gives 85. The
  // 0.001 keeps the division defined when the distance is 0.
  double h0 = std::nearbyint((0.5 - std::fabs(h->ArcRemaining / (distance + 0.001) - 0.5)) * distance * 1.7);
  // A fighter farther from the target than MoveDistance gives a negative height: 120 left of 100
  // yields -34, which becomes 0. Values above 255 also become 0.
  if (!(h0 >= 0 && h0 <= 255)) h0 = 0;
  int32_t arc = static_cast<int32_t>(h0);
  // Both kinds flatten the curve and add a base height. A height of 85 gives 64 + 130 = 194 for
  // kind 1, and 3 + 150 = 153 for kind 2.
  if (h->MoveExtra == 1) arc = static_cast<int32_t>(std::nearbyint(h0 - 0.007 * std::pow(h0, 1.8))) + 130;
  else if (h->MoveExtra == 2) arc = static_cast<int32_t>(std::nearbyint(h0 - 0.003 * std::pow(h0, 2.3))) + 150;
  // The power term of kind 2 outgrows the height on long jumps: a height of 255 would end near
  // -623, so the result is held at -10.
  h->ArcValue = std::max(arc, -10);
}

// The order matters: the path sets the waypoint, the pixel step moves toward it, and the arc then
// measures from the new position.
void TQo_Fight::WalkFighterStep(uint8_t side, int32_t index) {
  Human* h = WalkingFighter(*this, side, index);
  if (!h) return;
  // The own fighter in slot 0 keeps its ActionKind; the other side-1 fighters are set to walking
  // here, and SnapArrivedFighter sets them back to 0.
  if (side == 1 && index != 0) h->ActionKind = 1;
  Qo_ChipUnit::AdvanceAlongPath(*this, side, static_cast<uint8_t>(index));
  StepFighterPixels(side, index);
  UpdateFighterArc(side, index);
}

// Arrival is a box of 10 pixels on each axis, edges included, around the final target. The 64-bit
// difference cannot overflow.
bool TQo_Fight::FighterArrived(const Human& h) {
  return std::llabs(int64_t{h.PixelX} - h.MoveTargetX) <= 10 && std::llabs(int64_t{h.PixelY} - h.MoveTargetY) <= 10;
}

// The resting place comes from Row and Col, not from the move target, so both must already name
// the arrival cell. Only ActionKind 1 is ended; another action goes on.
void TQo_Fight::SnapArrivedFighter(Human& h) {
  h.MoveExtra = 0;
  if (h.ActionKind == 1) h.ActionKind = 0;
  const CellRecord& cell = CellAt(h.Row, h.Col);
  // Taking the view origin off leaves a field position, provided the cell's pixels were computed
  // with that same origin.
  h.PixelX = cell.CellPixelX - 81 - ViewOriginX;
  h.PixelY = cell.CellPixelY - 91 - ViewOriginY;
  h.MoveX = h.PixelX;
  h.MoveY = h.PixelY;
}

void TQo_Fight::ScrollView() {
  const int32_t limit = (BattleMode == 4 || BattleMode == 9) ? 200 : 0;
  const bool talk = qm_Qo && qm_Qo->TalkPause != 0;
  if (!talk) {
    // A held scroll key shuts out the mouse edges for this call and moves the view twice as far,
    // 60 pixels against 30.
    if (ScrollLeftKey || ScrollRightKey || ScrollUpKey || ScrollDownKey) {
      if (ScrollLeftKey && ViewOriginX <= limit) ViewOriginX += 60;
      if (ScrollRightKey && ViewOriginX + FieldWidth >= 800) ViewOriginX -= 60;
      if (ScrollUpKey && ViewOriginY <= 0) ViewOriginY += 60;
      if (ScrollDownKey && ViewOriginY + FieldHeight >= 565) ViewOriginY -= 60;
    } else {
      if (MouseX <= 1 && ViewOriginX <= limit) ViewOriginX += 30;
      if (MouseX >= 797 && ViewOriginX + FieldWidth >= 800) ViewOriginX -= 30;
      if (MouseY <= 1 && ViewOriginY <= 0) ViewOriginY += 30;
      if (MouseY >= 597 && ViewOriginY + FieldHeight >= 565) ViewOriginY -= 30;
    }
  }
  // A queued shift is taken only if the field still reaches the border it moves away from; the
  // clamps below cut off any excess.
  if ((ViewOriginX + FieldWidth >= 800 && ShiftAddX < 0) || (ViewOriginX <= 0 && ShiftAddX > 0))
    ViewOriginX = ClampToInt32(int64_t{ViewOriginX} + ShiftAddX);
  if ((ViewOriginY + FieldHeight >= 600 && ShiftAddY < 0) || (ViewOriginY <= 0 && ShiftAddY > 0))
    ViewOriginY = ClampToInt32(int64_t{ViewOriginY} + ShiftAddY);
  if ((ViewOriginX + FieldWidth >= 800 && ShiftSubX > 0) || (ViewOriginX <= 0 && ShiftSubX < 0))
    ViewOriginX = ClampToInt32(int64_t{ViewOriginX} - ShiftSubX);
  if ((ViewOriginY + FieldHeight >= 600 && ShiftSubY > 0) || (ViewOriginY <= 0 && ShiftSubY < 0))
    ViewOriginY = ClampToInt32(int64_t{ViewOriginY} - ShiftSubY);
  // The later clamp wins. A field 600 wide with origin 50 is first set to 0 and then to 200, so
  // that its right edge reaches 800.
  if (ViewOriginX > limit) ViewOriginX = limit;
  if (ViewOriginY > 0) ViewOriginY = 0;
  if (ViewOriginX + FieldWidth < 800) ViewOriginX = 800 - FieldWidth;
  if (ViewOriginY + FieldHeight < 565) ViewOriginY = 565 - FieldHeight;
  // The shifts count once; left standing, a centring request would be applied again on the next
  // call.
  ShiftAddX = ShiftAddY = ShiftSubX = ShiftSubY = 0;
  if (ShakeView) {
    // The view jitters by -10..9 on each axis; the cell under the mouse
    // moves with it.
    ViewOriginX += platform::Random(20) - 10;
    ViewOriginY += platform::Random(20) - 10;
    Qo_DiffUnit::MarkReach(*this, 0, 0);
    if (ClickRow != PrevClickRow || ClickCol != PrevClickCol) {
      if (ClickRow <= kGridLast && ClickCol <= kGridLast) {
        const CellRecord& cell = CellAt(ClickRow, ClickCol);
        CursorMarkX = cell.CellFieldX + ViewOriginX + 48;
        CursorMarkY = cell.CellFieldY + ViewOriginY + 16;
      }
      const uint8_t k = CurCommand.Kind;
      if ((k >= 2 && k <= 6) || k == 17 || k == 19 || k == 20 || (k >= 22 && k <= 25) || k == 27)
        Qo_DiffUnit::MarkReach(*this, 5, 0);
      RecomputeTargetMarks();
      Qo_ZoneUnit::MarkObjectsUnderClick(*this);
    }
  }
}

// Does not move the view itself: it leaves a shift that the next ScrollView applies and clamps.
// The point passed in is used unless one of the cases below replaces it.
void TQo_Fight::CenterViewOnOwnFighter(int32_t x, int32_t y) {
  if (BattleMode == 5 || BattleMode == 11 || BattleMode == 13 || BattleMode == 15) {
    if (ViewMode == 6) {
      const CellRecord& cell = CellAt(90, 60);
      x = cell.CellPixelX - 81 - ViewOriginX;
      y = cell.CellPixelY - 91 - ViewOriginY;
      MouseX = 400;
      MouseY = 300;
    }
  } else {
    if (ViewMode == 6) {
      for (int32_t i = 0; i < kSideSlots; ++i) {
        const Human& p = Players[i];
        if (!p.Present || p.CharId != WatchedFighterId) continue;
        if (p.Row <= kGridLast && p.Col <= kGridLast) {
          const CellRecord& cell = CellAt(p.Row, p.Col);
          x = cell.CellPixelX - 81 - ViewOriginX;
          y = cell.CellPixelY - 91 - ViewOriginY;
        }
        MouseX = p.PixelX;
        MouseY = p.PixelY;
        break;
      }
    }
    // Runs last, so an own fighter of this kind takes precedence over both the point passed in and
    // the watched fighter.
    for (int32_t i = 0; i < kSideSlots; ++i) {
      const Human& n = Npcs[i];
      if (n.KindId != 38179 || n.OwnerId != Players[0].CharId) continue;
      x = n.PixelX;
      y = n.PixelY;
      break;
    }
  }
  // The shift brings x + 81 to screen column 400. With x 1000 and origin -200 it is 481, the new
  // origin is -681, and 1081 - 681 = 400.
  ShiftSubX = ClampToInt32(int64_t{x} + 81 - 400 + ViewOriginX);
  ShiftSubY = ClampToInt32(int64_t{y} + 91 - 300 + ViewOriginY);
}
