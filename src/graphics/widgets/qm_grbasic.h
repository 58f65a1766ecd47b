// The base of every in-game widget and the in-game window.
//
// The toolkit is immediate-mode: the window manager calls Draw on every
// registered window once per frame, bottom to top; every visible widget paints
// itself and, when the mouse lies on it, makes itself the manager's Hover, so
// the front-most one wins. Positions are relative to the parent window's
// client origin (Tqm_Form::GetOrigin); mouse operations receive screen
// coordinates of the 800 x 600 view. Text is GBK bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/qm_zorderlist.h"
#include "graphics/kernels.h"
#include "graphics/widgets/qm_object.h"
#include "graphics/widgets/qm_stream.h"
#include "platform/input.h"

class Tqm_Form;
class Tqm_GrBasic;
class Tqm_MenuHandler;

using TShiftState = platform::TShiftState;

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// Events: fired only when assigned.
using TNotifyEvent = std::function<void(Tqm_GrBasic* sender)>;
using TSimpleEvent = std::function<void()>;
using TValueEvent = std::function<void(int32_t value)>;
using TDropEvent = std::function<void(Tqm_GrBasic* sender, TObject* target)>;

inline bool PointInRect(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}
inline bool RectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }
// The smallest rectangle holding both; an empty rectangle adds nothing.
TRect UnionRect(const TRect& a, const TRect& b);
// The largest position or size a widget record may give (a record's values
// are kept within it when read).
constexpr int32_t kMaxWidgetExtent = 1 << 20;
// a + b, held at the ends of the int32_t range instead of wrapping.
int32_t SaturatedAdd(int32_t a, int32_t b);

class Tqm_GrBasic : public TObject {
 public:
  // Creates the children list; with a parent, joins it (parent->AddChild).
  explicit Tqm_GrBasic(Tqm_GrBasic* parent = nullptr);
  // Frees the children last to first, then leaves the parent.
  ~Tqm_GrBasic() override;

  // ---- what a widget does; the kinds of widget override these ---------------
  virtual int32_t GetTag();
  virtual void SetVisible(bool value);
  virtual void SetTag(int32_t value);
  virtual void Paint() = 0;
  virtual void Draw(Tqm_MenuHandler& handler) = 0;
  virtual void DrawHint();
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void DblClick();
  virtual void MouseDown(TShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(TShiftState shift, int32_t x, int32_t y);
  virtual void RightMouseDown(TShiftState shift, int32_t x, int32_t y);
  virtual void RightMouseUp(TShiftState shift, int32_t x, int32_t y);
  virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
  // The cursor's reset abandons the drag this widget runs (the menu
  // handler's Dragged): the widget gets the release that ends its drag.
  // Nothing for a widget that does not drag.
  virtual void AbandonDrag(TShiftState shift, int32_t x, int32_t y);
  virtual void Update();
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void LoadFromStream(Tqm_Stream& stream);
  virtual void SaveToStream(Tqm_Stream& stream);
  virtual void AddChild(Tqm_GrBasic* child);
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  virtual bool Contains(const Tqm_GrBasic* widget) const;
  // A window that hides itself in its own close handler: its close button
  // (Tqm_CloseButton) leaves it alone.
  virtual bool ClosesItself() const { return false; }
  // The widget as a window: itself when it is one (a Tqm_Form), else nullptr.
  virtual const Tqm_Form* AsForm() const { return nullptr; }

  // ---- non-virtual operations ----------------------------------------------
  void GetRect(TRect& r) const;
  TRect Rect() const;
  void RemoveChild(Tqm_GrBasic* child);
  // Clears the direct children's Active flags when false.
  void SetActive(bool value);
  // Negative values are stored as 0.
  void SetLeft(int32_t value);
  void SetTop(int32_t value);
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  void SetBackColor(uint16_t value) { BackColor = value; }
  void SetTextColor(uint16_t value) { TextColor = value; }
  void SetEnabled(bool value) { Enabled = value; }
  void SetShowHint(bool value) { ShowHint = value; }
  void SetHint(std::string_view value) { Hint = value; }
  void SetCaption(std::string_view value) { Caption = value; }

  Tqm_GrBasic* Child(int32_t index) const { return Children.Items(index); }
  // The screen point where this widget's coordinates start: the parent
  // window's client origin, or (0, 0) without a window parent.
  TPoint ParentOrigin() const;
  // The widget's rectangle on the screen.
  TRect ScreenRect() const;

  // ---- fields ------------------------------------------------------------------
  Tqm_GrBasic* Parent = nullptr;
  Tqm_ZOrderList Children;  // index 0 is the front-most child
  int32_t ChildCount = 0;
  int32_t Picture = 0;  // picture database index; -1 none
  uint8_t DrawTransparent = 0;
  int32_t BorderWidth = 0;
  int32_t Value = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  uint16_t BackColor = 0;  // 0xFFFF: no background
  uint16_t TextColor = 0;
  bool Enabled = false;
  bool ShowHint = false;
  bool Visible = false;
  bool Active = false;
  int32_t Tag = 0;
  int32_t Data = 0;
  std::string Hint;
  std::string Caption;
  int32_t CaptionX = 0, CaptionY = 0;
  uint8_t FontKind = 0;
  uint16_t TextColor2 = 0;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

 protected:
  // Makes this widget the handler's hover widget when its mouse position
  // lies inside rect (right and bottom edges excluded).
  bool HoverIfInside(Tqm_MenuHandler& handler, const TRect& screenRect);
};

// The in-game window: a widget with a border, a caption area and a client
// area, and nine border picture indices its subclasses draw.
class Tqm_Form : public Tqm_GrBasic {
 public:
  // Top-level (no parent); loads the default border pictures.
  Tqm_Form();

  void Paint() override {}
  const Tqm_Form* AsForm() const override { return this; }
  // Tests itself against its rectangle, then draws the children last to first.
  void Draw(Tqm_MenuHandler& handler) override;
  void AddChild(Tqm_GrBasic* child) override;
  void LoadFromStream(Tqm_Stream& stream) override;
  void SaveToStream(Tqm_Stream& stream) override;

  virtual void GetOrigin(TPoint& p) const;
  virtual void GetClientRect(TRect& r) const;
  virtual void Relayout();

  TPoint Origin() const {
    TPoint p;
    GetOrigin(p);
    return p;
  }
  // Draws the children last to first (the inherited part of a window's Draw).
  void DrawChildren(Tqm_MenuHandler& handler);

  void SetBorder(int32_t width) { BorderWidth = width < 0 ? 0 : width; }
  void LoadBorder();
  void LoadBorder2();
  void LoadBorder3();

  // The height of the title area above the client area.
  int32_t CaptionHeight = 0;
  TRect ChildrenRect;
  int32_t Border[9] = {};
};

// The character cell (half-width advance, line height) of a font size kind:
// 0 (8, 15), 1 (10, 19), 2 (12, 24); any other kind leaves cell unchanged.
void GetFontCellSize(int kind, TPoint& cell);

// Text with colour markers "[[[FontColor=Red BackColor=White]]]" (names of
// the 23 colours), drawn in size kind 0 at (x, y) wrapped at width.
void DrawMarkupText(int32_t x, int32_t y, int32_t width, uint16_t textColor, uint16_t backColor, int fontKind,
                    std::string_view text);
// The text with every marker removed.
std::string StripMarkup(std::string_view text);
