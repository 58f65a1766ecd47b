/*
 * Maps a list position to a thumb place and back, and turns presses on the arrows and the track
 * into steps of Position. Layout derives the track, the thumb's travel and Page from the arrows'
 * bounds and sets Count to 0, so the owner calls SetCount after a change of bounds. Steps change
 * Position first and then place the thumb; a drag goes the other way through PositionFromThumb. A
 * press on the track steps once in MouseDown, and Draw repeats the step while the held flag stays
 * set.
 */
#include "graphics/widgets/drel_scrollbar.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

// The places given here are starting values: SetBounds moves the arrows, and Layout sets the
// thumb's place and travel.
TDrel_ScrollBar::TDrel_ScrollBar(Tqm_GrBasic* parent) : Tqm_GrBasic(nullptr) {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TrackPicture = canvas.FindPicture("cwugon21");
  BackPicture = canvas.FindPicture("vscrBG");

  UpButton = new Tqm_Button(parent);
  UpButton->SetBounds(230, 60, 15, 15);
  UpButton->Picture = canvas.FindPicture("cwugon22");
  UpButton->OnMouseDown = [this] { ScrollUp(); };

  DownButton = new Tqm_Button(parent);
  DownButton->SetBounds(230, Height - 32, 15, 15);
  DownButton->Picture = canvas.FindPicture("cwugon23");
  DownButton->OnMouseDown = [this] { ScrollDown(); };

  Thumb = new Tqm_ScrollButton(parent);
  Thumb->SetBounds(231, 78, 13, 13);
  Thumb->Picture = canvas.FindPicture("cwugon24");
  Thumb->Orientation = 1;
  Thumb->MinPos = 78;
  Thumb->MaxPos = Height - 50;
  Thumb->OnMove = [this] { PositionFromThumb(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Thumb->SetVisible(true);

  // The bar joins the parent after its parts.
  if (parent) parent->AddChild(this);
}

TPoint TDrel_ScrollBar::ParentPos() const { return Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{}; }

// The arrows keep their own sizes. Both have to be placed before Layout, which measures the track
// between them.
void TDrel_ScrollBar::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_GrBasic::SetBounds(left, top, width, height);
  UpButton->Left = left;
  UpButton->Top = top;
  DownButton->Left = left;
  DownButton->Top = top + height - DownButton->Height;
  UpButton->CentreCaption();
  DownButton->CentreCaption();
  Layout();
}

void TDrel_ScrollBar::SetUpButtonBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  UpButton->SetLeft(static_cast<uint16_t>(x));
  UpButton->SetTop(static_cast<uint16_t>(y));
  UpButton->SetWidth(static_cast<uint16_t>(width));
  UpButton->SetHeight(static_cast<uint16_t>(height));
  Layout();
}

void TDrel_ScrollBar::SetDownButtonBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  DownButton->SetLeft(static_cast<uint16_t>(x));
  DownButton->SetTop(static_cast<uint16_t>(y));
  DownButton->SetWidth(static_cast<uint16_t>(width));
  DownButton->SetHeight(static_cast<uint16_t>(height));
  Layout();
}

// A new height changes the thumb's travel only at the next Layout, which also moves the thumb back
// under the up arrow.
void TDrel_ScrollBar::SetThumbBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  Thumb->SetLeft(x);
  Thumb->SetTop(y);
  Thumb->SetWidth(width);
  Thumb->SetHeight(height);
}

void TDrel_ScrollBar::SetUpPicture(std::string_view name) { UpButton->Picture = WidgetCanvas().FindPicture(name); }
void TDrel_ScrollBar::SetDownPicture(std::string_view name) {
  DownButton->Picture = WidgetCanvas().FindPicture(name);
}
void TDrel_ScrollBar::SetThumbPicture(std::string_view name) { Thumb->Picture = WidgetCanvas().FindPicture(name); }
void TDrel_ScrollBar::SetTrackPicture(std::string_view name) {
  TrackPicture = name.empty() ? -1 : WidgetCanvas().FindPicture(name);
}
void TDrel_ScrollBar::SetBackPicture(std::string_view name) {
  BackPicture = name.empty() ? -1 : WidgetCanvas().FindPicture(name);
}

// Example: up arrow at 0 and 15 high, down arrow at 185, thumb 13 high. The thumb starts at 18,
// TrackLength is 185 - 0 - 15 - 4 = 166, and MaxPos is 15 + 2 + 166 - 13 = 170, where the thumb's
// bottom meets the track's end at 183. A RowStep of 20 gives a Page of 8.
void TDrel_ScrollBar::Layout() {
  Thumb->Left = UpButton->Left;
  Thumb->Top = UpButton->Top + UpButton->Height + 3;
  Thumb->MinPos = Thumb->Top;
  TrackLength = static_cast<uint16_t>(DownButton->Top - UpButton->Top - UpButton->Height - 4);
  Thumb->MaxPos = UpButton->Top + UpButton->Height + 2 + TrackLength - Thumb->Height;
  const int32_t picH = TrackPictureHeight;
  // Two pieces of the track picture together fill the track. With a picture 200 high, a track of
  // 166 takes the first 146 rows and the last 20; a track of 300 takes the first 180 and then the
  // 120 from row 80 on.
  if (TrackLength - 20 > 0 && TrackLength < picH) {
    TopPiece = static_cast<uint16_t>(TrackLength - 20);
    BottomFrom = static_cast<uint16_t>(picH - 20);
  } else {
    TopPiece = static_cast<uint16_t>(picH - 20);
    BottomFrom = static_cast<uint16_t>((picH - 20) + (picH - TrackLength));
  }
  TrackTop = UpButton->Top + UpButton->Height + 2;
  TrackLeft = UpButton->Left;
  // A row step of 0 fits no rows.
  Page = RowStep == 0 ? 0 : TrackLength / RowStep;
  SetCount(0);
}

// Longer lists repeat faster while the track is held. The unsigned comparison gives a negative n
// the shortest interval. Position is not touched, so a shorter list may also need ResetPosition.
void TDrel_ScrollBar::SetCount(int32_t n) {
  Count = n;
  ShownCount = std::min(n, Page);
  const auto u = static_cast<uint32_t>(n);
  RepeatInterval = u < 11 ? 200 : u < 21 ? 150 : u < 31 ? 100 : 60;
}

void TDrel_ScrollBar::ResetPosition() {
  Position = 0;
  Thumb->Top = UpButton->Top + UpButton->Height + 3;
}

void TDrel_ScrollBar::ScrollUp() {
  if (Position > 0) {
    --Position;
    PlaceThumb();
  }
}

void TDrel_ScrollBar::ScrollDown() {
  if (Position < Count - Page) {
    ++Position;
    PlaceThumb();
  }
}

void TDrel_ScrollBar::ScrollToEnd() {
  if (Count <= Page) return;
  Position = 0;
  Thumb->Top = Thumb->MinPos;
  // Step down to the last page (bounded by the count, whatever the thumb's travel).
  while (Position < Count - Page) ScrollDown();
  Thumb->Top = std::max(Thumb->MinPos, Thumb->MaxPos);
}

// Spreads positions 0 to Count - Page evenly over the travel. With MinPos 18, MaxPos 170, Count 28
// and Page 8, position 5 gives 18 + 152 * 5 / 20 = 56. The early return also keeps the divisor
// above 0.
void TDrel_ScrollBar::PlaceThumb() {
  const int32_t lowest = Thumb->MinPos;
  const int64_t travel = std::max<int64_t>(static_cast<int64_t>(Thumb->MaxPos) - lowest, 0);
  if (Count <= Page) {
    Thumb->Top = lowest;
    return;
  }
  // Clamped because SetCount can leave Position past the new end.
  const int64_t pos = std::clamp<int64_t>(Position, 0, static_cast<int64_t>(Count) - Page);
  Thumb->Top = static_cast<int32_t>(lowest + travel * pos / (static_cast<int64_t>(Count) - Page));
}

void TDrel_ScrollBar::PositionFromThumb() {
  if (Page >= Count) return;
  const int64_t travel = static_cast<int64_t>(Thumb->MaxPos) - Thumb->MinPos;
  if (travel <= 0) {
    Position = 0;  // no travel: the thumb stands at its lowest place
    return;
  }
  // Rounds down: in PlaceThumb's example a thumb at 55 gives 37 * 20 / 152 = 4, and PlaceThumb on
  // release then moves it to 48, the exact place of position 4.
  Position = static_cast<int32_t>((static_cast<int64_t>(Thumb->Top) - Thumb->MinPos) *
                                  (static_cast<int64_t>(Count) - Page) / travel);
}

void TDrel_ScrollBar::ShowParts(bool visible) {
  UpButton->SetVisible(visible);
  DownButton->SetVisible(visible);
  Thumb->SetVisible(visible);
  SetVisible(visible);
}

// The first step is taken at once, and RepeatTime starts the wait for the next one. A press in
// neither zone clears both flags.
void TDrel_ScrollBar::MouseDown(TShiftState, int32_t x, int32_t y) {
  const TPoint p = ParentPos();
  const TRect above{p.X + TrackLeft, p.Y + TrackTop, p.X + TrackLeft + TrackWidth, p.Y + Thumb->Top};
  const TRect below{p.X + TrackLeft, p.Y + Thumb->Top + Thumb->Height, p.X + TrackLeft + TrackWidth,
                    p.Y + TrackTop + TrackLength};
  if (PointInRect(above, x, y)) {
    ScrollUp();
    UpHeld = 1;
    RepeatTime = qm_NowTime;
  } else if (PointInRect(below, x, y)) {
    ScrollDown();
    DownHeld = 1;
    RepeatTime = qm_NowTime;
  } else {
    UpHeld = DownHeld = 0;
  }
}

void TDrel_ScrollBar::MouseUp(TShiftState, int32_t, int32_t) { UpHeld = DownHeld = 0; }

void TDrel_ScrollBar::Paint() {
  if (!Visible || TrackPicture <= 0) return;
  const TPoint o = ParentOrigin();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(TrackPicture, o.X + TrackLeft, o.Y + TrackTop, TRect{0, 0, TrackWidth, TopPiece}, true);
  canvas.DrawPictureRect(TrackPicture, o.X + TrackLeft, o.Y + TrackTop + TopPiece,
                         TRect{0, BottomFrom, TrackWidth, TrackPictureHeight}, true);
}

void TDrel_ScrollBar::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const TPoint p = ParentPos();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const bool paged = Count > Page;
  if (UpHeld) {
    // The unsigned difference stays right when the clock wraps round. The step comes before the
    // strip is drawn, so the strip fits the thumb's new place.
    if (static_cast<uint32_t>(qm_NowTime - RepeatTime) > RepeatInterval) {
      ScrollUp();
      RepeatTime = qm_NowTime;
    }
    if (BackPicture >= 1 && paged)
      canvas.DrawPictureRect(BackPicture, p.X + Left, p.Y + TrackTop,
                             TRect{0, 0, TrackWidth, Thumb->Top + 2 - TrackTop}, true);
  }
  if (DownHeld) {
    if (static_cast<uint32_t>(qm_NowTime - RepeatTime) > RepeatInterval) {
      ScrollDown();
      RepeatTime = qm_NowTime;
    }
    // This strip comes from the lower end of its picture. In Layout's example with the thumb at 56
    // the source starts at (300 - 166) + (56 - 4) = 186, and its 114 rows, drawn from 68, end at
    // 182.
    if (BackPicture > 0 && paged)
      canvas.DrawPictureRect(
          BackPicture, p.X + Left, p.Y + Thumb->Top + Thumb->Height - 1,
          TRect{0, (BackPictureHeight - TrackLength) + (Thumb->Top - (UpButton->Top + 4)), TrackWidth,
                BackPictureHeight},
          true);
  }
  // The hover zones stop 2 pixels short of the thumb, while the press zones reach it.
  const TRect above{p.X + TrackLeft, p.Y + TrackTop, p.X + TrackLeft + TrackWidth, p.Y + Thumb->Top - 2};
  const TRect below{p.X + TrackLeft, p.Y + Thumb->Top + Thumb->Height + 2, p.X + TrackLeft + TrackWidth,
                    p.Y + TrackTop + TrackLength};
  if (PointInRect(above, handler.MouseX, handler.MouseY) || PointInRect(below, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}
