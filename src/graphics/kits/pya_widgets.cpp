/*
 * Supplies the Pya windows' widgets: buttons reporting a value, item pictures with a delayed
 * description, text rows and bars, scroll bars and sheet animations. The clickable ones report
 * through callbacks carrying their own Value or Index, so an owner can tell them apart. A scroll
 * bar keeps Position, the thumb and the visible index range in step, whichever of its arrows or
 * thumb was used. Hover delays and animation frames are measured against qm_NowTime while drawing,
 * so they move on only as long as the owner keeps drawing.
 */
#include "graphics/kits/pya_widgets.h"

#include <algorithm>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/kit_hooks.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

// ---- buttons ----------------------------------------------------------------------

void TPya_AddButton::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // The base button handles the press first, then Value is reported, so one callback can serve a
  // whole group of buttons.
  Tqm_Button::MouseDown(shift, x, y);
  if (OnValueDown) OnValueDown(Value);
}

void TPya_TabButton::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_TabButton::MouseDown(shift, x, y);
  if (OnValueDown) OnValueDown(Value);
}

// ---- TPya_ItemImage -----------------------------------------------------------------

TPya_ItemImage::TPya_ItemImage(Tqm_GrBasic* parent) : Tqm_Image(parent) {
  // Starts empty and locked until SetItem brings an item.
  Picture = 0;
  SetDragLocked(true);
}

void TPya_ItemImage::SetItem(uint16_t itemId, uint16_t infoWord, uint8_t infoFlag, int32_t infoExtra,
                             uint8_t infoMode) {
  Picture = itemId;
  InfoWord = infoWord;
  InfoFlag = infoFlag;
  InfoExtra = infoExtra;
  InfoMode = infoMode;
  // Item 0 stands for an empty slot: it locks dragging, and Paint then asks for no description
  // either.
  SetDragLocked(itemId == 0);
}

void TPya_ItemImage::Paint() {
  // In mode 23 the picture itself is not painted, but the hover timing below still runs.
  if (InfoMode != 23) Tqm_Image::Paint();
  if (DragLocked || !Hovering || qm_NowTime - HoverStart <= 400) return;
  // Cleared so the description is requested once per stay; the mouse has to enter again to start
  // another 400 ms.
  Hovering = false;
  if ((InfoMode == 0 || InfoMode == 2) && KitHooks.ShowItemInfo)
    KitHooks.ShowItemInfo(ItemId(), InfoWord, InfoFlag, Left, Top, InfoMode == 0 ? -1 : InfoExtra);
}

void TPya_ItemImage::Draw(Tqm_MenuHandler& handler) { Tqm_Image::Draw(handler); }

void TPya_ItemImage::MouseEnter() {
  Tqm_Image::MouseEnter();
  // A repeated enter without a leave keeps the first start time, so the delay is not prolonged.
  if (!Hovering) {
    HoverStart = qm_NowTime;
    Hovering = true;
  }
}

void TPya_ItemImage::MouseLeave() {
  Tqm_Image::MouseLeave();
  Hovering = false;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void TPya_ItemImage::MouseDown(TShiftState, int32_t, int32_t) {
  if (OnValueDown) OnValueDown(Value);
}

// ---- TPya_StrBtn --------------------------------------------------------------------

TPya_StrBtn::TPya_StrBtn(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Enabled = true;
  Visible = true;
  TextColor = 0xFFFF;
}

// Centres by byte count, 8 pixels a byte or 12 in the big font: 10 bytes in a width of 120 start
// at 20, or at 0 in the big font. Width is read here, so the bounds must be set first. A text too
// long starts at the left edge.
void TPya_StrBtn::SetText(std::string_view text, uint8_t bigFont, uint8_t halfWidthMode) {
  Text = text;
  BigFont = bigFont;
  HalfWidthMode = halfWidthMode;
  const int32_t w = static_cast<int32_t>(text.size()) * (bigFont == 1 ? 12 : 8);
  TextX = (Width - w) / 2;
  if (TextX < 0) TextX = 0;
}

void TPya_StrBtn::Paint() {
  const TPoint o = ParentOrigin();
  const uint16_t colour = Selected ? 0xFFE0 : static_cast<uint16_t>(CurrentColour);
  if (BigFont == 1)
    WidgetCanvas().DrawText(2, o.X + Left + TextX, o.Y + Top, HalfWidthMode, colour, 0, Width, Height, Text, true);
  else
    WidgetCanvas().DrawText(0, o.X + Left + TextX, o.Y + Top, 0, colour, 0, Width, Height, Text, true);
}

// The colour is chosen before Paint, which uses it unless the row is Selected.
void TPya_StrBtn::Draw(Tqm_MenuHandler& handler) {
  if (!Shown) return;
  if (PointInRect(ScreenRect(), handler.MouseX, handler.MouseY)) {
    handler.Hover = this;
    CurrentColour = 0xFFE0;
  } else {
    CurrentColour = TextColor;
  }
  Paint();
}

void TPya_StrBtn::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The position decides only whether the row is marked; OnSelect is told either way. None of
  // these methods clears Selected, so that is left to the owner.
  if (PointInRect(ScreenRect(), x, y)) Selected = true;
  if (OnSelect) OnSelect(Index);
}

// ---- TPya_ShowBar -------------------------------------------------------------------

TPya_ShowBar::TPya_ShowBar(Tqm_GrBasic* parent, int32_t picture) : Tqm_GrBasic(parent) {
  Enabled = true;
  Visible = true;
  Picture = picture;
}

void TPya_ShowBar::Paint() {
  const TPoint o = ParentOrigin();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, o.X + Left, o.Y + Top, true);
  // Draw has just written Hover, so the text lights up in the same frame.
  const bool hovered = qm_MenuHandler && qm_MenuHandler->Hover == this;
  canvas.DrawText(0, o.X + Left + 20, o.Y + Top + 15, 0, hovered ? 0xFFE0 : 0xFFFF, 0, Width, Height, Text, true);
}

void TPya_ShowBar::Draw(Tqm_MenuHandler& handler) {
  if (!Shown) return;
  if (PointInRect(ScreenRect(), handler.MouseX, handler.MouseY)) handler.Hover = this;
  Paint();
}

void TPya_ShowBar::MouseDown(TShiftState, int32_t, int32_t) {
  if (OnSelect) OnSelect(Index);
}

// ---- TPya_Scroll --------------------------------------------------------------------

TPya_Scroll::TPya_Scroll(Tqm_Form* parent, uint8_t orientation) : Parent(parent) {
  UpButton = new Tqm_Button(parent);
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = new Tqm_Button(parent);
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new Tqm_ScrollButton(parent);
  Thumb->Orientation = orientation;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { SyncThumb(); };
}

void TPya_Scroll::SetLayout(int32_t x, int32_t y, int32_t width, int32_t height) {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  SetTrackRect(x + 1, y + 16, width, height - 31);
  TrackPicture = canvas.FindPicture("scr004");
  UpButton->SetBounds(x, y + 1, 12, 12);
  UpButton->Picture = canvas.FindPicture("scr007");
  DownButton->SetBounds(x, y + height - 12, 12, 12);
  DownButton->Picture = canvas.FindPicture("scr008");
  Thumb->Picture = canvas.FindPicture("scr005");
  Thumb->SetBounds(x + 1, y + 15, 10, 10);
  Thumb->MinPos = y + 15;
  // The thumb's travel ends where the lower arrow begins: with height 200 it stops at y + 178, and
  // its 10 pixels reach y + 188, the arrow's top.
  Thumb->MaxPos = y + height - 22;
  Thumb->Top = Thumb->MinPos;
  DrawTrackEnd = true;
}

void TPya_Scroll::SetTrackRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!Parent) return;
  // Screen values held in 16 bits: out-of-range ones stop at the ends.
  const auto fit = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); };
  // Stored as screen positions at the time of the call, while the buttons are placed relative to
  // the form; a form moved later needs its track set again.
  TrackLeft = fit(Parent->Left + x);
  TrackTop = fit(Parent->Top + y);
  TrackWidth = fit(width);
  TrackHeight = fit(height);
}

void TPya_Scroll::SetPageSize(int32_t n) {
  PageSize = n;
  FirstIndex = 0;
  LastIndex = n - 1;
}

// Max is the highest Position, not a count of positions.
void TPya_Scroll::SetMax(int32_t n) {
  Max = n;
  SyncThumb();
}

// Position counts pages here: 2 with a PageSize of 10 gives the indexes 20 to 29. A value out of
// range is ignored, not pulled to the nearest end, and OnChange is left to the callers.
void TPya_Scroll::SetPosition(int32_t p) {
  if (p < 0 || p > Max || p == Position) return;
  FirstIndex = p * PageSize;
  LastIndex = FirstIndex + PageSize - 1;
  Position = p;
}

void TPya_Scroll::ScrollDown() {
  if (Position >= Max) return;
  SetPosition(Position + 1);
  SyncThumb();
}

void TPya_Scroll::ScrollUp() {
  if (Position <= 0) return;
  SetPosition(Position - 1);
  SyncThumb();
}

void TPya_Scroll::ThumbMoved() {
  const int32_t old = Position;
  const int32_t range = Thumb->MaxPos - Thumb->MinPos;
  if (range <= 0) return;  // a thumb without travel takes no step
  // The travel is divided into Max + 1 equal steps: with Max 4 and a range of 100, a thumb 50 down
  // gives 50 * 5 / 100 = 2. The product is taken in 64 bits so it cannot overflow.
  const int32_t p = static_cast<int32_t>(static_cast<int64_t>(Thumb->Top - Thumb->MinPos) * (Max + 1) / range);
  SetPosition(p);
  if (Position >= 0 && Position > Max) SetPosition(Max);
  if (Position != old && OnChange) OnChange();
}

// Puts the thumb at the exact place of Position, so a released thumb snaps to its step: 2 of 4
// over a range of 100 is 50 down. OnChange runs even if Position did not change.
void TPya_Scroll::SyncThumb() {
  // Avoids dividing by zero; with a single position OnChange is not called.
  if (Max == 0) {
    Thumb->Top = Thumb->MinPos;
    return;
  }
  Thumb->Top = Thumb->MinPos + static_cast<int32_t>(static_cast<int64_t>(Thumb->MaxPos - Thumb->MinPos) * Position / Max);
  if (OnChange) OnChange();
}

void TPya_Scroll::PaintTrack() {
  if (TrackPicture == -1) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(TrackPicture, TrackLeft, TrackTop, TRect{0, 0, TrackWidth, TrackHeight}, true);
  if (!DrawTrackEnd) return;
  // The picture's rows 10 to 296 are laid against the track's bottom so that its end piece shows:
  // a track 300 high gets them at 14. A track shorter than 286 takes just the last 10 rows.
  if (TrackHeight >= 286)
    canvas.DrawPictureRect(TrackPicture, TrackLeft, TrackTop + TrackHeight - 286, TRect{0, 10, 10, 296}, true);
  else
    canvas.DrawPictureRect(TrackPicture, TrackLeft, TrackTop + TrackHeight - 10, TRect{0, 286, 10, 296}, true);
}

void TPya_Scroll2::ThumbMoved() {
  TPya_Scroll::ThumbMoved();
  UpdateRange();
}

void TPya_Scroll2::SyncThumb() {
  TPya_Scroll::SyncThumb();
  UpdateRange();
}

// Here Position counts rows rather than pages: 2 with a PageSize of 10 gives 2 to 11. It replaces
// the page range the base class computed, so it has to run after the base call.
void TPya_Scroll2::UpdateRange() {
  FirstIndex = Position;
  LastIndex = std::min(Position + PageSize - 1, Max + PageSize - 1);
}

// ---- TPya_Ani -----------------------------------------------------------------------

TPya_Ani::TPya_Ani(Tqm_MrgFile& archive, std::string_view entryName, int32_t columns, int32_t rows)
    : Columns(columns), Rows(rows), EndMode(1), SourceKind(1) {
  Surface = LoadKitPicture(archive, entryName);
  if (!Surface) LogWarning("the animation picture " + std::string(entryName) + " is missing");
  // Without a picture or a valid grid the frame size is left alone, which also avoids a division
  // by zero; HasFrames then keeps the animation from playing.
  if (Surface && columns > 0 && rows > 0) {
    FrameWidth = Surface->Width / columns;
    FrameHeight = Surface->Height / rows;
  }
  FrameRect = TRect{0, 0, FrameWidth, FrameHeight};
}

// Takes its sheet from the picture database by index. SourceKind 2 makes HasFrames and Paint use
// Picture instead of Surface.
TPya_Ani::TPya_Ani(int32_t picture, int32_t frameWidth, int32_t frameHeight, int32_t columns, int32_t rows)
    : Picture(picture), Columns(columns), Rows(rows), FrameRect{0, 0, frameWidth, frameHeight},
      FrameWidth(frameWidth), FrameHeight(frameHeight), EndMode(0), SourceKind(2) {}

TPya_Ani::~TPya_Ani() { Playing = false; }

bool TPya_Ani::HasFrames() const {
  if (Columns <= 0 || Rows <= 0) return false;
  return SourceKind == 1 ? Surface != nullptr : Picture >= 0;
}

void TPya_Ani::Start(int32_t x, int32_t y, uint32_t interval, uint32_t duration) {
  Playing = HasFrames();
  Interval = interval;
  Duration = duration;
  StartTime = qm_NowTime;
  // With 0 here the first Advance shows a frame at once, provided the clock is already past
  // Interval.
  LastFrameTime = 0;
  X = x;
  Y = y;
  Frame = 0;
}

// Paint follows even when Advance has just ended the animation, so that last call still draws.
// OnEnd runs in between and must therefore leave this object alive.
void TPya_Ani::Run() {
  if (!Playing) return;
  Advance();
  Paint();
}

void TPya_Ani::Advance() {
  if (!HasFrames()) {
    Playing = false;
    return;
  }
  if (qm_NowTime - LastFrameTime > Interval) {
    LastFrameTime = qm_NowTime;
    const int32_t count = Columns * Rows;
    // Frame is the next cell to show and wraps at the end of the sheet. In a grid of 4 columns and
    // 2 rows, 5 is column 1 of row 1; with cells of 50 by 40 that is the source 50, 40 to 100, 80.
    if (Frame >= count) Frame %= count;
    const int32_t column = Frame % Columns, row = Frame / Columns;
    FrameRect = TRect{column * FrameWidth, row * FrameHeight, (column + 1) * FrameWidth, (row + 1) * FrameHeight};
    ++Frame;
  }
  switch (EndMode) {
    case 2:
      if (Frame == Columns - 1) {
        Playing = false;
        if (OnEnd) OnEnd();
      }
      break;
    case 3:
      // A Duration of 0 means no time limit.
      if (Duration != 0 && qm_NowTime - StartTime > Duration) {
        Playing = false;
        if (OnEnd) OnEnd();
      }
      break;
    case 4:
      // Moves 3 pixels per call, not per time, so the speed follows how often Run is called.
      X -= 3;
      if (X < LeftLimit) Playing = false;
      if (OnEnd) OnEnd();
      break;
    default:
      break;
  }
}

void TPya_Ani::Paint() {
  if (SourceKind == 1) {
    if (Surface) WidgetCanvas().DrawMem(X, Y, *Surface, FrameRect, true);
  } else {
    WidgetCanvas().DrawPictureRect(Picture, X, Y, FrameRect, true);
  }
}

// The archive is open only during this call. An archive error is logged here and gives nullptr; a
// missing entry gives nullptr with no log line from this routine.
std::unique_ptr<Tqm_Mem8bit> LoadMrgSurface(const std::string& archiveFile, std::string_view entryName) {
  try {
    Tqm_MrgFile archive(archiveFile);
    auto surface = LoadKitPicture(archive, entryName);
    if (surface) surface->SetTransparent(true);
    return surface;
  } catch (const EMrgError& e) {
    LogWarning(std::string(e.what()));
    return nullptr;
  }
}
