/*
 * Runs the press cycle of the push buttons and the item drag. A mouse press sets Pressed and
 * PressTick, and a later Paint clears Pressed once the time is up, so a button that is not painted
 * stays pressed and refuses further presses. The variants differ in what they fire at the press
 * and what they do when ReleaseStep reports the end of the look. Draw paints first and then offers
 * the widget as the menu handler's Hover, which the drag widgets read on release as their drop
 * target.
 */
#include "graphics/widgets/qm_button.h"

#include "base/qm_frameclock.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"


namespace {

// The pressed look lasts more than 250 ms (unsigned difference).
bool LookEnds(int32_t pressed, uint32_t pressTick) {
  // The unsigned difference survives a wrap of the tick counter: pressed at 0xFFFFFF80 and painted
  // at 0x80 gives 256, so the look ends.
  return pressed == 1 && static_cast<uint32_t>(qm_NowTime - pressTick) > 250;
}

// Does nothing for a button without a parent or while no menu handler exists.
void HideParent(Tqm_GrBasic* widget) {
  if (widget->Parent && qm_MenuHandler) qm_MenuHandler->AddHideForm(widget->Parent);
}

}  // namespace

// ---- Tqm_Button ------------------------------------------------------------------

Tqm_Button::Tqm_Button(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Picture = -1;
  Enabled = true;
  SetFontSize(0);
  TextColor = 0x0841;
}

// The cell starts from the current sizes, so a field that GetFontCellSize leaves alone keeps its
// value. Call CentreCaption afterwards if a caption is already placed.
void Tqm_Button::SetFontSize(uint8_t kind) {
  FontSizeKind = kind;
  TPoint cell{CharWidth, LineHeight};
  GetFontCellSize(kind, cell);
  CharWidth = cell.X;
  LineHeight = cell.Y;
}

// Counts bytes, so a two-byte character takes two advances. With Width 60, Height 20, the 8 x 15
// cell and a 4-byte caption, the offsets are (60 - 32) / 2 = 14 and (20 - 15) / 2 = 2. A caption
// wider than the button gets a negative offset and starts left of it.
void Tqm_Button::CentreCaption() {
  const int32_t n = static_cast<int32_t>(Caption.size());
  CaptionY = Top + (Height - LineHeight) / 2;
  CaptionX = Left + (Width - n * CharWidth) / 2;
}

// The caption position is stored, not worked out while drawing, so every change of place, size or
// text must go through these setters; writing Left directly would leave the caption behind.
void Tqm_Button::SetLeft(int32_t value) {
  Tqm_GrBasic::SetLeft(value);
  CentreCaption();
}
void Tqm_Button::SetTop(int32_t value) {
  Tqm_GrBasic::SetTop(value);
  CentreCaption();
}
void Tqm_Button::SetWidth(int32_t value) {
  Tqm_GrBasic::SetWidth(value);
  CentreCaption();
}
void Tqm_Button::SetHeight(int32_t value) {
  Tqm_GrBasic::SetHeight(value);
  CentreCaption();
}
void Tqm_Button::SetCaption(std::string_view value) {
  Tqm_GrBasic::SetCaption(value);
  CentreCaption();
}
void Tqm_Button::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_GrBasic::SetBounds(left, top, width, height);
  CentreCaption();
}

// Returns true once per press, because clearing Pressed makes the next call fail the test. The
// variants rely on this to hide their window a single time.
bool Tqm_Button::ReleaseStep() {
  if (!LookEnds(Pressed, PressTick)) return false;
  Pressed = 0;
  return true;
}

// Pressed doubles as the frame number: at Width 40 the normal frame is columns 0 to 39 and the
// pressed one 40 to 79. It must therefore stay 0 or 1.
void Tqm_Button::DrawFrame(bool testNone, bool transparent) {
  if (testNone && Picture == -1) return;
  const TPoint o = ParentOrigin();
  const TRect src{Pressed * Width, 0, Pressed * Width + Width, Height};
  WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, src, transparent);
}

void Tqm_Button::DrawCaption() {
  if (Caption.empty()) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawText(0, o.X + CaptionX, o.Y + CaptionY, 0, TextColor, BackColor, Width, LineHeight, Caption,
                          true);
}

void Tqm_Button::Paint() {
  ReleaseStep();
  DrawFrame(true, true);
  DrawCaption();
}

// The shared draw of the button family and the drag button: paint, then the
// hover test on the opaque pixels of the frame shown.
template <typename W>
static void DrawPressable(W& w, Tqm_MenuHandler& handler) {
  // An invisible widget is not painted either, so its pressed look cannot end until it is shown
  // again.
  if (!w.Visible) return;
  w.Paint();
  const TPoint o = w.ParentOrigin();
  // Taken after Paint, which may have just changed Pressed, so the hit test uses the frame that is
  // on screen. Hover is simply overwritten, so the widget drawn last under the mouse wins.
  const int32_t mx = handler.MouseX - o.X - w.Left;
  const int32_t my = handler.MouseY - o.Y - w.Top;
  if (mx >= 0 && mx < w.Width && my >= 0 && my < w.Height &&
      WidgetCanvas().IsOpaqueAt(w.Picture, mx + w.Width * w.Pressed, my))
    handler.Hover = &w;
}

void Tqm_Button::Draw(Tqm_MenuHandler& handler) { DrawPressable(*this, handler); }

void Tqm_Button::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Pressed == 1) return;
  PressTick = qm_NowTime;
  // Set before the events run, so a press that reaches the button during one of them is refused.
  Pressed = 1;
  // The press event may close (and free) the button's window: nothing of the
  // button is read after it.
  const TValueEvent valueEvent = OnMouseDownValue;
  const int32_t value = Value;
  if (OnMouseDown) OnMouseDown();
  if (valueEvent) valueEvent(value);
}

// Letting go of the mouse changes nothing, since the pressed look ends by time.
void Tqm_Button::MouseUp(TShiftState, int32_t, int32_t) {}

void Tqm_Button::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (Enabled && OnRightMouseDown) OnRightMouseDown();
}

// ---- the variants ---------------------------------------------------------------------

void Tqm_ModalButton::Paint() {
  if (ReleaseStep()) HideParent(this);
  DrawFrame(false, true);
  DrawCaption();
}

void Tqm_ModalButton2::Paint() {
  ReleaseStep();
  DrawFrame(false, DrawTransparent != 0);
  DrawCaption();
}

void Tqm_DoCloseButton::Paint() {
  if (ReleaseStep()) {
    HideParent(this);
    if (OnMouseDown) OnMouseDown();
  }
  DrawFrame(false, true);
}

// Fires no event here; Paint does so when the look ends, after queuing the window for hiding.
void Tqm_DoCloseButton::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Pressed == 1) return;
  PressTick = qm_NowTime;
  Pressed = 1;
}

// ---- the small picture buttons ---------------------------------------------------

Tqm_CloseButton::Tqm_CloseButton(Tqm_GrBasic* parent) : Tqm_Button(parent) { SetTag(9); }

void Tqm_CloseButton::Paint() {
  // ReleaseStep has to stay first in the condition: it clears Pressed, which must also happen for
  // a button without a parent or in a window that closes itself.
  if (ReleaseStep() && Parent && !Parent->ClosesItself()) HideParent(this);
  DrawFrame(false, true);
}

void DrawButtonHint(const Tqm_GrBasic& widget, std::string_view text) {
  const TPoint o = widget.ParentOrigin();
  // A 5-byte hint gives a box 5 * 8 + 4 = 44 pixels wide, which leaves 2 pixels on either side of
  // the text.
  const int32_t w = static_cast<int32_t>(text.size()) * 8 + 4;
  const TRect box{o.X + widget.Left, o.Y + widget.Top, o.X + widget.Left + w, o.Y + widget.Top + 19};
  WidgetCanvas().FillRect(box, 0xFFE0);
  WidgetCanvas().DrawText(0, box.Left + 2, box.Top + 2, 0, 0x0841, 0, w, 19, text, true);
}

void Tqm_CardButton::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Pressed == 1) return;
  PressTick = qm_NowTime;
  Pressed = 1;
  if (OnValue) OnValue(Value);
}

void Tqm_CardButton::DrawHint() { DrawButtonHint(*this, Hint); }

void TDrel_CartButton::Paint() {
  ReleaseStep();
  if (Picture != -1) DrawFrame(true, true);
}

// Differs from DrawPressable in the caption: it appears anywhere inside the button's rectangle,
// even over a black pixel of the picture, while Hover still needs an opaque one.
void TDrel_CartButton::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const TPoint o = ParentOrigin();
  const int32_t mx = handler.MouseX - o.X - Left;
  const int32_t my = handler.MouseY - o.Y - Top;
  if (mx < 0 || mx >= Width || my < 0 || my >= Height) return;
  if (WidgetCanvas().IsOpaqueAt(Picture, mx + Width * Pressed, my)) handler.Hover = this;
  if (!Caption.empty())
    WidgetCanvas().DrawText(0, o.X + CaptionX, o.Y + CaptionY + 30, 0, 0x0841, 0xFFE0, 100, 15, Caption, true);
}

void TDrel_CartButton::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Pressed == 1) return;
  PressTick = qm_NowTime;
  Pressed = 1;
  if (OnMouseDown) OnMouseDown();
  if (OnValue) OnValue(Value);
}

void TDrel_CartButton::DrawHint() { DrawButtonHint(*this, Hint); }

// ---- Tqm_DragButton ----------------------------------------------------------------------

Tqm_DragButton::Tqm_DragButton(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) { Enabled = true; }

void Tqm_DragButton::Paint() {
  if (LookEnds(Pressed, PressTick)) Pressed = 0;
  if (Picture == -1) return;
  const TPoint o = ParentOrigin();
  const TRect src{Pressed * Width, 0, Pressed * Width + Width, Height};
  WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, src, true);
}

void Tqm_DragButton::Draw(Tqm_MenuHandler& handler) { DrawPressable(*this, handler); }

void Tqm_DragButton::MouseDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Pressed == 1) return;
  PressTick = qm_NowTime;
  Pressed = 1;
}

// Keeps the widget centred on the mouse: at x = 100 with Width 36, Left becomes 82. Any move event
// marks the button as moved, however short the distance, and so turns the coming release into a
// drop.
void Tqm_DragButton::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  Tqm_GrBasic::MouseMove(shift, x, y);
  Moved = 1;
  Left = x - Width / 2;
  Top = y - Height / 2;
}

void Tqm_DragButton::MouseUp(TShiftState, int32_t, int32_t) {
  // The inner test is nested on purpose: a moved button without an OnDrop handler reports nothing,
  // rather than falling through to OnClick.
  if (Moved) {
    if (OnDrop) OnDrop(this, qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  } else if (OnClick) {
    OnClick(Value);
  }
  Moved = 0;
}

// ---- Tqm_Image ------------------------------------------------------------------------------

namespace {
// ItemId keeps the low 16 bits, so without this range check a Picture of 65536 would show and drag
// item 0, and -1 would become item 65535.
bool ValidItem(int32_t picture) { return picture >= 0 && picture <= 0xFFFF; }
}  // namespace

void Tqm_Image::Paint() {
  if (DragLocked || !ValidItem(Picture)) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItem(o.X + Left, o.Y + Top, ItemId(), true);
}

void Tqm_Image::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // While dragged, the image keeps out of Hover, so that the widget beneath the mouse can be found
  // as the drop target.
  if (!Dragging) HoverIfInside(handler, ScreenRect());
}

void Tqm_Image::DblClick() {
  Tqm_GrBasic::DblClick();
  if (OnDblClick) OnDblClick(Value);
}

// A locked or empty slot starts no drag. OnBeginDrag comes last, when the handler, the cursor and
// the drag picture are already set.
void Tqm_Image::MouseDown(TShiftState, int32_t, int32_t) {
  if (DragLocked || !ValidItem(Picture)) return;
  Dragging = 1;
  if (qm_MenuHandler) qm_MenuHandler->Dragged = this;
  // The cursor drags with the item's icon as its drag picture.
  if (qm_Cursor) {
    qm_Cursor->SetDragging(true);
    qm_Cursor->DragImage = 1;
  }
  if (ItemPicDB) ItemPicDB->SetDragPicture(ItemId());
  if (OnBeginDrag) OnBeginDrag();
}

void Tqm_Image::MouseUp(TShiftState, int32_t, int32_t) {
  // Without a drag begun by MouseDown, a release does nothing, so OnEndDrag fires once per drag.
  if (!Dragging) return;
  Dragging = 0;
  // Another widget may have become the dragged one meanwhile; its entry is left alone.
  if (qm_MenuHandler && qm_MenuHandler->Dragged == this) qm_MenuHandler->Dragged = nullptr;
  if (qm_Cursor) qm_Cursor->SetDragging(false);
  // The drag state is already cleared when the owner hears of the drop. The target is null when
  // nothing is hovered or there is no handler.
  if (OnEndDrag) OnEndDrag(this, qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
}

// Ends like a normal release, so OnEndDrag fires here too, with whatever is hovered at that
// moment.
void Tqm_Image::AbandonDrag(TShiftState shift, int32_t x, int32_t y) { MouseUp(shift, x, y); }

Tqm_Button* NewPictureButton(Tqm_GrBasic* owner, std::string_view picture, int32_t left, int32_t top, int32_t w,
                             int32_t h) {
  auto* b = new Tqm_Button(owner);
  b->SetBounds(left, top, w, h);
  // An unknown name gives -1; the button then draws no frame and, on the default canvas, is never
  // hit.
  b->Picture = WidgetCanvas().FindPicture(std::string(picture));
  return b;
}

Tqm_Button* NewCloseButton(Tqm_GrBasic* owner, int32_t left, int32_t top, int32_t w, int32_t h) {
  Tqm_Button* b = NewPictureButton(owner, "cls002", left, top, w, h);
  b->Tag = 9;
  return b;
}
