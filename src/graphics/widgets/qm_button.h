// Push buttons and the draggable item image.
//
// A button's picture is a horizontal strip of two frames (normal, pressed);
// a press shows the pressed frame for 250 ms and fires the button's events at
// once. Buttons are hit only on the opaque pixels of the frame shown.
#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button : public Tqm_GrBasic {
 public:
  explicit Tqm_Button(Tqm_GrBasic* parent = nullptr);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  // Fires OnRightMouseDown when enabled; no pressed look.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

  // Kind 0, 1, 2: advance and line height (8, 15), (10, 19), (12, 24); no re-centring.
  void SetFontSize(uint8_t kind);
  // The base setters, then CentreCaption.
  void SetLeft(int32_t value);
  void SetTop(int32_t value);
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  void SetCaption(std::string_view value);
  // CaptionX/Y relative to the parent's client origin, centred on the button.
  void CentreCaption();

  uint8_t FontSizeKind = 0;
  uint32_t PressTick = 0;
  int32_t Pressed = 0;  // also the frame drawn
  TSimpleEvent OnMouseDown;
  TSimpleEvent OnRightMouseDown;
  TValueEvent OnMouseDownValue;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;

 protected:
  // The pressed look ends on the first paint more than 250 ms after the
  // press; true when it ended now.
  bool ReleaseStep();
  void DrawFrame(bool testNone, bool transparent);
  void DrawCaption();
};

// Hides its window (hide list) when the pressed look ends.
class Tqm_ModalButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  void Paint() override;
};

// Draws its picture transparent only when DrawTransparent is set.
class Tqm_ModalButton2 : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  void Paint() override;
};

// A close button: the press only shows; when the look ends the window goes
// to the hide list and OnMouseDown fires.
class Tqm_DoCloseButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// A button on `owner` at (left, top), w x h, showing the named picture of
// the widget canvas.
Tqm_Button* NewPictureButton(Tqm_GrBasic* owner, std::string_view picture, int32_t left, int32_t top, int32_t w,
                             int32_t h);
// A picture button showing the close box "cls002", tagged 9 as the close
// buttons are, so that Esc on a modal window presses it. Its press does only
// what the owner's events do.
Tqm_Button* NewCloseButton(Tqm_GrBasic* owner, int32_t left, int32_t top, int32_t w, int32_t h);

// The close button of a window: a press fires the owner's events at once;
// when the pressed look ends the window goes to the hide list, unless it
// closes itself (ClosesItself). Only the picture's frame is drawn.
class Tqm_CloseButton : public Tqm_Button {
 public:
  explicit Tqm_CloseButton(Tqm_GrBasic* parent = nullptr);
  void Paint() override;
};

// The yellow hint box of the small picture buttons: 8 pixels a byte plus 4
// wide, 19 high, at the widget's screen position.
void DrawButtonHint(const Tqm_GrBasic& widget, std::string_view text);

// A picture button that shows its pressed look on a press, reports its
// value through OnValue (its only press event) and shows its hint in a
// yellow box.
class Tqm_CardButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DrawHint() override;
  TValueEvent OnValue;
};

// A card button that also fires its first mouse-down event, and shows its
// caption under the picture while the mouse is over it (often a window of
// its own, without a parent).
class TDrel_CartButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DrawHint() override;
  TValueEvent OnValue;
};

// A button that follows the mouse while held (a top-level widget) and
// reports a click or a drop.
class Tqm_DragButton : public Tqm_GrBasic {
 public:
  explicit Tqm_DragButton(Tqm_GrBasic* parent = nullptr);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t Moved = 0;
  uint32_t PressTick = 0;
  int32_t Pressed = 0;
  TValueEvent OnClick;
  TDropEvent OnDrop;
};

// An item slot: shows the 36 x 36 icon of item Picture (a 16-bit item id)
// and starts a drag on a left press.
class Tqm_Image : public Tqm_GrBasic {
 public:
  explicit Tqm_Image(Tqm_GrBasic* parent = nullptr) : Tqm_GrBasic(parent) {}

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void DblClick() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void AbandonDrag(TShiftState shift, int32_t x, int32_t y) override;

  void SetDragLocked(bool flag) { DragLocked = flag ? 1 : 0; }
  uint16_t ItemId() const { return static_cast<uint16_t>(Picture); }

  uint8_t DragLocked = 0;
  uint8_t Dragging = 0;
  TValueEvent OnDblClick;
  TSimpleEvent OnBeginDrag;
  TDropEvent OnEndDrag;
};
