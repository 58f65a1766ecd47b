/*
 * Steps a picture strip widget by the clock qm_NowTime: while enabled, Draw advances the frame and
 * the position, then paints. Frame indexes Frames, whose entry is the column shown. StartSegment
 * fixes a start point, time and direction, and StepPath works out the position afresh from them,
 * so rounding does not add up.
 */
#include "graphics/kits/b_animation.h"

#include <cmath>

#include "base/qm_frameclock.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/widgets/qm_canvas.h"

TB_Animation::TB_Animation(Tqm_GrBasic* owner) : Tqm_GrBasic(owner) {
  Enabled = true;
  Visible = true;
}

// Fills Frames with 0, 1, 2 and so on, so a custom order from SetFrames must be set after this
// call. Animating is left as it was.
void TB_Animation::SetAnimation(uint8_t kind, uint16_t frameCount, const std::vector<int32_t>& pictures,
                                uint32_t interval) {
  Kind = kind;
  Frames.resize(frameCount);
  for (uint16_t i = 0; i < frameCount; ++i) Frames[i] = i;
  FrameCount = frameCount;
  Frame = 0;
  FrameStart = qm_NowTime;
  Pictures = pictures;
  Interval = interval;
}

// Frame is not reset; while it lies beyond a shorter list, Paint draws nothing.
void TB_Animation::SetFrames(const std::vector<uint16_t>& frames) {
  Frames = frames;
  FrameCount = static_cast<uint16_t>(frames.size());
}

void TB_Animation::ResetFrame() {
  Frame = Reverse && !Frames.empty() ? static_cast<uint8_t>(Frames.size() - 1) : 0;
  StartAnimating();
}

void TB_Animation::SetAnimating(bool on) {
  Animating = on;
  if (on) FrameStart = qm_NowTime;
}

void TB_Animation::SetPath(const std::vector<TPoint>& points) {
  Path = points;
  PathIndex = 0;
  if (Path.empty())
    Direction = 0;
  else
    StartSegment();
}

void TB_Animation::SetMoving(bool on) {
  Moving = on;
  if (on) StartSegment();
}

void TB_Animation::SetSpeed(uint8_t pixelsPerSecond) {
  Speed = pixelsPerSecond;
  // The position is elapsed time times Speed, so a new speed needs a new start point. Otherwise,
  // after 2 seconds, going from 10 to 20 would jump from 20 to 40 pixels along.
  if (Moving) StartSegment();
}

void TB_Animation::StartSegment() {
  if (PathIndex >= Path.size()) {
    Moving = false;
    return;
  }
  SegmentStart = qm_NowTime;
  StartX = PosX;
  StartY = PosY;
  double dx = 0, dy = 0;
  for (;;) {
    dx = static_cast<double>(Path[PathIndex].X) - StartX;
    dy = static_cast<double>(Path[PathIndex].Y) - StartY;
    SegmentLength = static_cast<uint32_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
    // A zero length would divide by zero below. Waypoints skipped this way are not reported
    // through OnWaypoint.
    if (SegmentLength != 0) break;
    ++PathIndex;
    if (PathIndex >= Path.size()) {
      Moving = false;
      return;
    }
  }
  // From (0, 0) to (30, 40) the length is 50 and the steps are 0.6 and 0.8; after 2 seconds at
  // speed 10, StepPath gets (12, 16).
  StepY = dy / SegmentLength;
  StepX = dx / SegmentLength;
  Direction = QuadrantOf(TPoint{StartX, StartY}, Path[PathIndex]);
}

void TB_Animation::StepFrames() {
  if (!Animating || qm_NowTime <= FrameStart || FrameCount == 0 || Frames.empty() || Pictures.empty()) return;
  if (qm_NowTime - FrameStart <= Interval) return;
  // Restarts from now, so a late call advances one frame and does not catch up.
  FrameStart = qm_NowTime;
  const size_t last = Frames.size() - 1;
  if (!Reverse) {
    if (Frame < last) {
      ++Frame;
    } else if (Loop) {
      Frame = 0;
    } else {
      // Stopped before OnEnd, so the callback may start the animation again.
      StopAnimating();
      if (OnEnd) OnEnd(Value);
    }
  } else {
    if (Frame > 0) {
      --Frame;
    } else if (Loop) {
      Frame = static_cast<uint8_t>(last);
    } else {
      StopAnimating();
      if (OnEnd) OnEnd(Value);
    }
  }
}

void TB_Animation::StepPath() {
  if (!Moving || qm_NowTime <= SegmentStart || Path.empty() || PathIndex >= Path.size()) return;
  // nearbyint rounds halves to even under the default rounding mode.
  const double d = std::nearbyint((qm_NowTime - SegmentStart) / 1000.0 * Speed);
  const int32_t x = StartX + static_cast<int32_t>(std::nearbyint(d * StepX));
  const int32_t y = StartY + static_cast<int32_t>(std::nearbyint(d * StepY));
  const TPoint w = Path[PathIndex];
  bool arrived = false;
  // Tests for reaching or passing the waypoint, since a step can overshoot it; the position is
  // then set exactly on it.
  switch (Direction) {
    case 1: arrived = x >= w.X && y <= w.Y; break;
    case 2: arrived = x >= w.X && y >= w.Y; break;
    case 3: arrived = x <= w.X && y >= w.Y; break;
    case 4: arrived = x <= w.X && y <= w.Y; break;
    default: break;
  }
  if (!arrived) {
    PosX = x;
    PosY = y;
    return;
  }
  PosX = w.X;
  PosY = w.Y;
  if (OnWaypoint) OnWaypoint(Value, PathIndex);
  ++PathIndex;
  StartSegment();
}

void TB_Animation::Draw(Tqm_MenuHandler&) {
  if (!Visible) return;
  if (Enabled) {
    StepFrames();
    StepPath();
  }
  Paint();
}

void TB_Animation::Paint() {
  if (Frame >= Frames.size() || Kind != 1 || Pictures.empty() || Pictures[0] < 0) return;
  const int32_t c = Frames[Frame];
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawPictureRect(Pictures[0], o.X + PosX, o.Y + PosY, TRect{c * Width, 0, (c + 1) * Width, Height},
                                 true);
}
