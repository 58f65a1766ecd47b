/*
 * Two draggable widgets: a thumb that moves itself along one axis, and a bar that converts between
 * a value (Position) and a pixel offset (ThumbPos). In both, a press stores GrabOffset and sets
 * Tracking, moves go through Track while it is set, and the release ends the drag. The bar's
 * arrows and SetRange go from value to pixels through UpdateThumb, while dragging goes from pixels
 * to value. SetPosition and SetMax leave ThumbPos alone, so UpdateThumb must follow them for the
 * thumb to show the change.
 */
#include "graphics/widgets/qm_scroll.h"

#include <algorithm>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

// ---- Tqm_ScrollButton --------------------------------------------------------------

Tqm_ScrollButton::Tqm_ScrollButton(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) { Enabled = true; }

void Tqm_ScrollButton::SetMinPos(int32_t v) {
  MinPos = v;
  // Moves the thumb only when it lies outside the new limit, and without calling OnMove.
  if (Coordinate() < v) Coordinate() = v;
}

void Tqm_ScrollButton::SetMaxPos(int32_t v) {
  MaxPos = v;
  if (Coordinate() > v) Coordinate() = v;
}

void Tqm_ScrollButton::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!Enabled) return;
  Tracking = 1;
  // Keeps the grabbed point under the mouse: with Left 50 a press at 57 stores 7, and a move to 60
  // then puts Left at 53.
  GrabOffset = Orientation == 0 ? x - Left : y - Top;
}

void Tqm_ScrollButton::MouseMove(TShiftState, int32_t x, int32_t y) {
  if (Tracking) Track(Orientation == 0 ? x : y);
}

void Tqm_ScrollButton::MouseUp(TShiftState, int32_t, int32_t) {
  if (!Enabled) return;
  const bool was = Tracking != 0;
  Tracking = 0;
  if (was && OnRelease) OnRelease();
}

void Tqm_ScrollButton::Track(int32_t p) {
  int32_t& c = Coordinate();
  c = p - GrabOffset;
  if (c < MinPos) {
    c = MinPos;
  } else if (c > MaxPos) {
    c = MaxPos;
  }
  // Called for each tracked move, even when the limits kept the coordinate where it was.
  if (OnMove) OnMove();
}

void Tqm_ScrollButton::Paint() {
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawPicture(Picture, o.X + Left, o.Y + Top, true);
}

void Tqm_ScrollButton::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const TPoint o = ParentOrigin();
  // The mouse point is made relative to the picture; over a see-through pixel Hover keeps what it
  // held.
  if (WidgetCanvas().IsOpaqueAt(Picture, handler.MouseX - o.X - Left, handler.MouseY - o.Y - Top))
    handler.Hover = this;
}

// ---- Tqm_ScrollBar -----------------------------------------------------------------------

Tqm_ScrollBar::Tqm_ScrollBar(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Enabled = true;
}

int32_t Tqm_ScrollBar::Travel() const { return std::max(TrackLength - ThumbLength, 0); }

void Tqm_ScrollBar::SetRange(int32_t min, int32_t max, int32_t position) {
  Min = min;
  Max = max;
  Position = position;
  Enabled = min < max;
  UpdateThumb();
}

// The inner max keeps the bounds in order, because std::clamp is undefined when the upper bound is
// below the lower.
void Tqm_ScrollBar::SetPosition(int32_t v) { Position = std::clamp(v, Min, std::max(Min, Max)); }

void Tqm_ScrollBar::SetMax(int32_t v) {
  Max = std::max(v, Min);
  if (Position > Max) Position = Max;
  if (Min == Max) Enabled = false;
}

void Tqm_ScrollBar::UpdateThumb() {
  // 64-bit, so that neither a wide range nor the product with Travel() overflows. With Min 0, Max
  // 9, Position 3 and a travel of 90 the thumb stands at 3 * 90 / 9 = 30.
  const int64_t range = static_cast<int64_t>(Max) - Min;
  if (!Enabled || range <= 0) {
    ThumbPos = 0;
    return;
  }
  const int64_t pos = static_cast<int64_t>(std::clamp(Position, Min, Max)) - Min;
  ThumbPos = static_cast<int32_t>(pos * Travel() / range);
}

void Tqm_ScrollBar::Track(int32_t y) {
  ThumbPos = std::clamp(y - GrabOffset, 0, Travel());
  const int32_t old = Position;
  if (Travel() == 0) {
    Position = Min;  // no travel: the lowest position
  } else {
    const int64_t range = static_cast<int64_t>(Max) - Min;
    // Rounds down: over 0..9 with a travel of 90, a thumb at 35 gives 315 / 90 = 3. Max is reached
    // only at the very end of the track.
    Position = static_cast<int32_t>(range * ThumbPos / Travel() + Min);
  }
  if (Position != old && OnChange) OnChange();
}

void Tqm_ScrollBar::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (!Enabled) return;
  const int32_t old = Position;
  const TPoint o = ParentOrigin();
  const int32_t mx = x - o.X - Left, my = y - o.Y - Top;
  const int32_t h = Height;
  const TRect thumb{0, 28 + ThumbPos, ThumbWidth, 28 + ThumbPos + ThumbLength};
  const TRect above{4, 28, 4 + TrackWidth, 28 + ThumbPos};
  const TRect below{4, 28 + ThumbPos + ThumbLength, 4 + TrackWidth, h - 28};
  const TRect up{4, 4, 4 + ArrowWidth, 4 + ArrowHeight};
  const TRect down{4, h - 4 - ArrowHeight, 4 + ArrowWidth, h - 4};
  if (PointInRect(thumb, mx, my)) {
    Tracking = 1;
    // Holds the screen y minus ThumbPos, so Track gets the new offset by one subtraction.
    GrabOffset = y - ThumbPos;
  } else if (PointInRect(above, mx, my) || PointInRect(below, mx, my)) {
    // A press on the track beside the thumb does not page.
  } else if (PointInRect(up, mx, my)) {
    Position -= SmallStep;
    UpPressed = 1;
  } else if (PointInRect(down, mx, my)) {
    Position += SmallStep;
    DownPressed = 1;
  }
  // An arrow step may pass either end; after the clamp, a press at the limit changes nothing and
  // OnChange stays silent.
  Position = std::clamp(Position, Min, std::max(Min, Max));
  if (Position != old) {
    UpdateThumb();
    if (OnChange) OnChange();
  }
}

void Tqm_ScrollBar::MouseMove(TShiftState, int32_t, int32_t y) {
  if (Tracking) Track(y);
}

void Tqm_ScrollBar::MouseUp(TShiftState, int32_t, int32_t) {
  if (!Tracking) return;
  // Snaps the thumb from where it was dropped to the exact place of Position, for example from 35
  // back to 30.
  UpdateThumb();
  Tracking = 0;
}

void Tqm_ScrollBar::Paint() {
  const TPoint o = ParentOrigin();
  const TRect pressed{18, 0, 36, 20};
  // Cleared once drawn, so each press shows the pressed arrow for a single paint.
  if (UpPressed) {
    WidgetCanvas().DrawPictureRect(UpPicture, o.X + Left + 4, o.Y + Top + 4, pressed, true);
    UpPressed = 0;
  }
  if (DownPressed) {
    WidgetCanvas().DrawPictureRect(DownPicture, o.X + Left + 4, o.Y + Top + Height - ArrowHeight - 4, pressed, true);
    DownPressed = 0;
  }
  WidgetCanvas().DrawPicture(ThumbPicture, o.X + Left, o.Y + Top + 28 + ThumbPos, true);
}

void Tqm_ScrollBar::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (Enabled) HoverIfInside(handler, ScreenRect());
}

// Height is not set here, yet the lower arrow and the end of the track are measured from it.
void Tqm_ScrollBar::UseWindowLook() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  UpPicture = canvas.FindPicture("scr001");
  DownPicture = canvas.FindPicture("scr002");
  ThumbPicture = canvas.FindPicture("scr003");
  SmallStep = 1;
  ArrowWidth = 18;
  ArrowHeight = 20;
  TrackWidth = 10;
  TrackLength = 110;
  ThumbWidth = 24;
  ThumbLength = 20;
}
