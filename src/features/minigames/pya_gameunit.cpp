/*
 * Steps and paints the sprites of a shark game and keeps the pictures they share. Update first
 * advances the animation frame, then MoveKind chooses one movement routine, which turns the centre
 * and target fields into a drawing position and a visible part of the frame; Paint only reads the
 * results. Those fields are a point and its goal for steering, but edges of the picture for
 * scrolling and sliding. SetPlace comes first, because Launch and the movements use the size and
 * kind it stores.
 */
#include "features/minigames/pya_gameunit.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/qm_menuhandler.h"

TPya_SpriteOwner::TPya_SpriteOwner(uint8_t kind, TRect area) : OwnerKind(kind), Area(area) {}

TPya_SpriteOwner::~TPya_SpriteOwner() = default;

// Entries are never removed, so the pointer holds while the owner lives; sprites keep it raw, and
// the owner must outlive them.
const Tqm_Mem8bit* TPya_SpriteOwner::Picture(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second.get();
  ++loads_;
  // A missing entry is remembered too: it is not looked for again.
  return pictures_.emplace(name, LoadMrgSurface(kPyaGameArchive, name)).first->second.get();
}

// Only corners count: an inner rectangle that covers the outer one completely gives false, so the
// order of the arguments matters.
bool AnyCornerIn(const TRect& outer, const TRect& inner) {
  return PointInRect(outer, inner.Left, inner.Top) || PointInRect(outer, inner.Right, inner.Top) ||
         PointInRect(outer, inner.Left, inner.Bottom) || PointInRect(outer, inner.Right, inner.Bottom);
}

// A frame count of 0 becomes 1 because Update divides by it.
TPya_GameUnit::TPya_GameUnit(const std::string& pictureName, TPya_SpriteOwner* owner, uint8_t frameCount)
    : Owner(owner), FrameCount(frameCount == 0 ? 1 : frameCount) {
  if (!pictureName.empty() && owner) Picture = owner->Picture(pictureName);
  LastFrameTime = qm_NowTime;
}

void TPya_GameUnit::SetPlace(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, uint8_t kind) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
  Speed = speed;
  MoveKind = kind;
  SourceRect = {0, 0, width, height};
  CentreX = x + width / 2;
  CentreY = y + height / 2;
  // With the target on the centre, a steered sprite stays put until its game sets a target.
  TargetX = CentreX;
  TargetY = CentreY;
  if (kind == kWrapScroll) Wraps = true;
  Visible = true;
}

void TPya_GameUnit::Launch(int32_t x, int32_t y, int32_t speed) {
  X = x;
  Y = y;
  CentreY = y;
  const uint8_t kind = Owner ? Owner->OwnerKind : 0;
  // For SlideRight, CentreX is the leading right edge and TargetX the left edge, which starts one
  // width before the area's right side and wraps.
  if (kind == TPya_SpriteOwner::kTraining) {
    CentreX = x;
    TargetX = Owner->Area.Right - Width;
  } else if (kind == TPya_SpriteOwner::kRace) {
    CentreX = x + Width / 2;
    TargetY = CentreY;
  } else {
    CentreX = x;
  }
  Speed = speed;
  Visible = true;
  Stopped = false;
}

void TPya_GameUnit::Relaunch(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed,
                             const std::string& pictureName) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
  CentreX = x;
  CentreY = y;
  const uint8_t kind = Owner ? Owner->OwnerKind : 0;
  // The trailing edge starts one sprite length before the far side, so it wraps to the near side
  // just as the sprite has fully entered.
  if (kind == TPya_SpriteOwner::kTraining || kind == TPya_SpriteOwner::kRace) TargetX = Owner->Area.Right - width;
  else if (kind == TPya_SpriteOwner::kFeeding) TargetY = Owner->Area.Bottom - height;
  Speed = speed;
  Picture = Owner ? Owner->Picture(pictureName) : nullptr;
  SourceRect = {0, 0, width, height};
  Visible = true;
  Stopped = false;
}

void TPya_GameUnit::Update() {
  // Stays on the last frame for good; nothing here sets Frame back.
  if (MoveKind == kPlayOnce && Frame + 1 >= FrameCount) return;
  if (qm_NowTime - LastFrameTime > FrameInterval) {
    // At most one frame per call, however late the call is. This runs before the Stopped test, so
    // a stopped sprite keeps animating.
    Frame = static_cast<uint8_t>((Frame + 1) % FrameCount);
    LastFrameTime = qm_NowTime;
  }
  // The two race movements run at most once in 30 ms; they stamp LastMoveTime themselves.
  if ((MoveKind == kRaceSteer || MoveKind == kJumpToX) && qm_NowTime - LastMoveTime < 30) return;
  if (Stopped) return;
  const TRect a = Owner ? Owner->Area : TRect{};
  switch (MoveKind) {
    case kWrapScroll: WrapScroll(a); break;
    case kSlideRight: SlideRight(a); break;
    case kSlideDown: SlideDown(a); break;
    case kSteer:
      if (Owner && (Owner->OwnerKind == TPya_SpriteOwner::kTraining || Owner->OwnerKind == TPya_SpriteOwner::kFeeding))
        SteerToTarget(a, false);
      break;
    case kCatcher:
      if (Owner && Owner->OwnerKind == TPya_SpriteOwner::kFeeding) SteerToTarget(a, true);
      break;
    case kRaceSteer:
      if (Owner && Owner->OwnerKind == TPya_SpriteOwner::kRace) RaceSteer(a);
      break;
    case kJumpToX:
      if (Owner && Owner->OwnerKind == TPya_SpriteOwner::kRace) JumpToX(a);
      break;
    default:
      break;
  }
}

// Covers the area with two pieces that meet at a moving seam. With Left 0, Right 500, Width 524
// and both fields at 252, columns 260 to 524 are drawn from -12 and columns 0 to 248 from 252.
// After the first wrap CentreX stays beyond the right side, so X follows TargetX and the second
// piece fills the gap on its left.
void TPya_GameUnit::WrapScroll(const TRect& a) {
  const int32_t edge = a.Left - 12;
  CentreX += Speed;
  TargetX += Speed;
  if (TargetX > a.Right + 12) TargetX = edge;
  if (TargetX >= CentreX) {
    X = edge;
    SourceRect = {Width - (CentreX - edge), 0, Width, Height};
  } else {
    X = TargetX;
    SourceRect = CentreX <= a.Right + 12 ? TRect{0, 0, Width, Height} : TRect{0, 0, a.Right - TargetX, Height};
  }
  if (X < edge) return;
  if (X == edge) {
    WrapX = TargetX;
    WrapRect = {0, 0, a.Right - WrapX, Height};
  } else {
    WrapX = a.Left;
    WrapRect = {a.Left + Width - X, 0, Width, Height};
  }
}

// While the sprite enters, only its front shows: with Left 0, Width 100 and CentreX 30, columns 70
// to 100 are drawn at 0. It hides once CentreX is more than a width past the right side.
void TPya_GameUnit::SlideRight(const TRect& a) {
  CentreX += Speed;
  TargetX += Speed;
  if (CentreX > a.Right + Width) Visible = false;
  if (TargetX > a.Right) TargetX = a.Left;
  if (TargetX >= CentreX) {
    X = a.Left;
    SourceRect = {Width - (CentreX - a.Left), 0, Width, Height};
  } else {
    X = TargetX;
    SourceRect = CentreX <= a.Right ? TRect{0, 0, Width, Height} : TRect{0, 0, a.Right - TargetX, Height};
  }
}

void TPya_GameUnit::SlideDown(const TRect& a) {
  // Without this return, a resting sprite whose target equals its centre would be moved to the
  // area's top and clipped.
  if (Speed == 0) return;
  CentreY += Speed;
  TargetY += Speed;
  if (CentreY > a.Bottom + Height) Visible = false;
  if (TargetY > a.Bottom) TargetY = a.Top;
  if (TargetY >= CentreY) {
    Y = a.Top;
    SourceRect = {0, Height - (CentreY - a.Top), Width, Height};
  } else {
    Y = TargetY;
    SourceRect = CentreY <= a.Bottom ? TRect{0, 0, Width, Height} : TRect{0, 0, Width, a.Bottom - TargetY};
  }
}

void TPya_GameUnit::SteerToTarget(const TRect& a, bool catcher) {
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  // The catcher compares only the horizontal distance; the other kind needs the mouse within its
  // height too. Inside the zone the target is dropped, which ends the movement.
  const bool deadZone = catcher ? std::abs(mx - CentreX) < 5
                                : PointInRect(TRect{CentreX - 5, Y, CentreX + 5, Y + Height}, mx, my);
  if (deadZone) {
    TargetX = CentreX;
    TargetY = CentreY;
    return;
  }
  const int32_t dx = TargetX - CentreX, dy = TargetY - CentreY;
  if (dx == 0 && dy == 0) return;
  // The step is Speed * 15 / 2000 pixels long before truncation. Speed 800 gives 6: for a distance
  // of 30 and 40, f is 0.12 and the steps are 3 and 4.
  const double f = (Speed * 15.0) / (std::sqrt(double(dx) * dx + double(dy) * dy) * 2000.0);
  CentreX += static_cast<int32_t>(dx * f);
  CentreY += static_cast<int32_t>(dy * f);
  CentreX = std::max(CentreX, a.Left + Width / 2);
  CentreX = std::min(CentreX, a.Right - Width / 2);
  if (!catcher) {
    CentreY = std::max(CentreY, a.Top + Height / 2 + 45);
    CentreY = std::min(CentreY, a.Bottom - Height / 2 - 70);
  } else {
    CentreY = std::max(CentreY, a.Top + Height / 2);
    // Within 12 pixels of the bottom the catcher snaps onto it: with Bottom 500 and Height 60, a
    // centre of 459 becomes 470.
    if (CentreY > a.Bottom - 12 - Height / 2) CentreY = a.Bottom - Height / 2;
  }
  X = CentreX - Width / 2;
  Y = CentreY - Height / 2;
}

namespace {

// dx * f truncated toward zero, no longer than |dx|.
int32_t RaceStepOf(int32_t d, double f) {
  auto s = static_cast<int32_t>(d * f);
  // The limit lands the sprite exactly on its target instead of swinging around it.
  const int32_t limit = std::abs(d);
  return std::clamp(s, -limit, limit);
}

}  // namespace

void TPya_GameUnit::RaceSteer(const TRect& a) {
  LastMoveTime = qm_NowTime;
  const int32_t dx = TargetX - CentreX, dy = TargetY - CentreY;
  if (dx == 0 && dy == 0) return;
  const double f = (RaceFactor * RaceSpeed) / (std::sqrt(double(dx) * dx + double(dy) * dy) * 2000.0);
  int32_t sx = RaceStepOf(dx, f);
  // A step below one pixel truncates to 0 and would hold the sprite in place, so from this factor
  // on it moves at least one pixel sideways.
  if (RaceFactor >= 10000 && sx == 0) sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
  CentreX += sx;
  CentreY += RaceStepOf(dy, f);
  SourceRect = {0, 0, Width, Height};
  if (a.Right - Width / 2 <= CentreX && CentreX < a.Right + Width / 2)
    SourceRect.Right = Width + a.Right + 11 - (CentreX + Width / 2);
  X = CentreX - Width / 2;
  Y = CentreY - Height / 2;
  if (CentreX < a.Left + Width / 2 + 12) {
    X = a.Left;
    SourceRect = {Width / 2 - (CentreX - a.Left), 0, Width, Height};
  }
  // Each move decides Visible anew from the top-left corner, so a value set from outside lasts
  // only until the next move.
  Visible = PointInRect(a, X, Y);
}

void TPya_GameUnit::JumpToX(const TRect& a) {
  LastMoveTime = qm_NowTime;
  CentreX = TargetX;
  SourceRect = {0, 0, Width, Height};
  X = CentreX - Width / 2;
  // Cuts off what lies left of the area: with Left 0, Width 100 and a centre of 30, columns 20 to
  // 100 are drawn at 0.
  if (CentreX < a.Left + Width / 2) {
    X = a.Left;
    SourceRect = {Width / 2 - (CentreX - a.Left), 0, Width, Height};
  }
  Visible = PointInRect(a, X, Y);
}

void TPya_GameUnit::Paint(Tqm_MemSur& dest) const {
  if (!Owner || !Picture) return;
  // SourceRect and WrapRect are relative to one frame; frame 2 of a 64 wide sprite lies 128
  // columns further right.
  const int32_t shift = Frame * Width;
  const TRect frame{SourceRect.Left + shift, SourceRect.Top, SourceRect.Right + shift, SourceRect.Bottom};
  if (!RectEmpty(frame)) dest.DrawRect(X, Y, *Picture, frame, true);
  if (!Wraps) return;
  const TRect wrap{WrapRect.Left + shift, WrapRect.Top, WrapRect.Right + shift, WrapRect.Bottom};
  if (!RectEmpty(wrap)) dest.DrawRect(WrapX, Y, *Picture, wrap, true);
}
