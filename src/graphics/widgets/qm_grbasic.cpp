/*
 * Implements the widget tree: a base widget with bounds, children and stream format, and the form,
 * the window that the positions of its widgets are relative to. A parent owns its children and
 * deletes them with itself. Drawing also finds the hover: each widget under the mouse overwrites
 * the handler's Hover, so the one drawn last wins. Saving and loading must go through the same
 * fields in the same order, since the records carry no field names.
 */
#include "graphics/widgets/qm_grbasic.h"

#include <algorithm>
#include <cstdint>

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_streamed.h"

// An empty rectangle adds nothing, so its coordinates cannot stretch the result; two empty ones
// give a default TRect.
TRect UnionRect(const TRect& a, const TRect& b) {
  if (RectEmpty(a)) return RectEmpty(b) ? TRect{} : b;
  if (RectEmpty(b)) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

int32_t SaturatedAdd(int32_t a, int32_t b) {
  // Added in 64 bits and then clamped: INT32_MAX + 1 gives INT32_MAX instead of overflowing.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// ---- Tqm_GrBasic --------------------------------------------------------------

Tqm_GrBasic::Tqm_GrBasic(Tqm_GrBasic* parent) {
  if (parent) parent->AddChild(this);
}

Tqm_GrBasic::~Tqm_GrBasic() {
  // Each child's destructor takes it off this list.
  while (Children.Count() > 0) {
    // Taken from the end, as deleting a child shortens the list through RemoveChild.
    Tqm_GrBasic* child = Children.Items(Children.Count() - 1);
    if (child->Parent == this) {
      delete child;
    } else {
      // A child whose Parent is now another widget belongs to that one: only the entry here goes.
      Children.Delete(Children.Count() - 1);
    }
    ChildCount = Children.Count();
  }
  if (Parent) Parent->RemoveChild(this);
  // The menu handler is told last, so that it can drop its references to this widget.
  if (Tqm_MenuHandler* handler = qm_MenuHandler) handler->Forget(this);
}

int32_t Tqm_GrBasic::GetTag() { return Tag; }

// The value goes down the whole subtree, so showing a parent also shows children that had been
// hidden one by one. Hiding clears Active, and showing does not bring it back.
void Tqm_GrBasic::SetVisible(bool value) {
  Visible = value;
  if (!value) Active = false;
  for (int32_t i = 0; i < Children.Count(); ++i) Children.Items(i)->SetVisible(value);
}

void Tqm_GrBasic::SetTag(int32_t value) { Tag = value; }
void Tqm_GrBasic::DrawHint() {}

void Tqm_GrBasic::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void Tqm_GrBasic::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void Tqm_GrBasic::DblClick() {}
void Tqm_GrBasic::MouseDown(TShiftState, int32_t, int32_t) {}
void Tqm_GrBasic::MouseUp(TShiftState, int32_t, int32_t) {}
void Tqm_GrBasic::RightMouseDown(TShiftState, int32_t, int32_t) {}
void Tqm_GrBasic::RightMouseUp(TShiftState, int32_t, int32_t) {}
void Tqm_GrBasic::MouseMove(TShiftState, int32_t, int32_t) {}
void Tqm_GrBasic::AbandonDrag(TShiftState, int32_t, int32_t) {}
void Tqm_GrBasic::Update() {}
void Tqm_GrBasic::KeyDown(uint16_t&, TShiftState) {}
void Tqm_GrBasic::KeyUp(uint16_t&, TShiftState) {}

void Tqm_GrBasic::LoadFromStream(Tqm_Stream& s) {
  // Read into locals first: a short record changes nothing. A damaged record
  // gives any number: positions and sizes are kept within kMaxWidgetExtent,
  // so that the widget's geometry (Left + Width, a parent's origin added)
  // stays within range.
  const auto position = [&s] { return std::clamp(s.ReadI32(), -kMaxWidgetExtent, kMaxWidgetExtent); };
  const auto size = [&s] { return std::clamp(s.ReadI32(), 0, kMaxWidgetExtent); };
  // Each variable here is read before the next, left to right, which matches the order
  // SaveToStream writes. Passing these reads as arguments of one call would lose that order.
  const int32_t value = s.ReadI32(), left = position(), top = position(), width = size(), height = size(),
                captionX = position(), captionY = position(), tag = s.ReadI32(), data = s.ReadI32();
  const uint16_t back = s.ReadU16(), text = s.ReadU16(), text2 = s.ReadU16();
  std::string caption = s.ReadString();
  const uint8_t showHint = s.ReadU8();
  // The record holds a hint only when showHint is not 0; otherwise the widget keeps the one it
  // has.
  std::string hint = Hint;
  if (showHint != 0) hint = s.ReadString();
  Value = value;
  // Stored directly, as SetLeft and SetTop would turn a negative position into 0.
  Left = left;
  Top = top;
  Width = width;
  Height = height;
  CaptionX = captionX;
  CaptionY = captionY;
  Tag = tag;
  Data = data;
  BackColor = back;
  TextColor = text;
  TextColor2 = text2;
  Caption = std::move(caption);
  ShowHint = showHint != 0;
  Hint = std::move(hint);
}

void Tqm_GrBasic::SaveToStream(Tqm_Stream& s) {
  // This order is the stream format: a field added or moved here has to change in LoadFromStream
  // too, and records saved earlier would no longer fit.
  for (int32_t v : {Value, Left, Top, Width, Height, CaptionX, CaptionY, Tag, Data}) s.WriteI32(v);
  s.WriteU16(BackColor);
  s.WriteU16(TextColor);
  s.WriteU16(TextColor2);
  s.WriteString(Caption);
  s.WriteU8(ShowHint ? 1 : 0);
  if (ShowHint) s.WriteString(Hint);
}

void Tqm_GrBasic::AddChild(Tqm_GrBasic* child) {
  if (!child) return;
  Children.Add(child);
  ChildCount = Children.Count();
  child->Parent = this;
}

void Tqm_GrBasic::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

// Null counts as contained, as does the widget itself, so a caller that needs a real widget has to
// test for null first.
bool Tqm_GrBasic::Contains(const Tqm_GrBasic* widget) const {
  if (!widget || widget == this) return true;
  for (int32_t i = 0; i < Children.Count(); ++i)
    if (Children.Items(i)->Contains(widget)) return true;
  return false;
}

void Tqm_GrBasic::GetRect(TRect& r) const { r = Rect(); }

TRect Tqm_GrBasic::Rect() const {
  return TRect{Left, Top, SaturatedAdd(Left, Width), SaturatedAdd(Top, Height)};
}

void Tqm_GrBasic::RemoveChild(Tqm_GrBasic* child) {
  const int32_t before = Children.Count();
  Children.Remove(child);
  // Parent is cleared only if the list really shrank; a widget that was not a child here keeps its
  // own parent.
  if (Children.Count() < before && child) child->Parent = nullptr;
  ChildCount = Children.Count();
}

void Tqm_GrBasic::SetActive(bool value) {
  Active = value;
  // Switching off reaches the direct children only and sets their field without calling their
  // SetActive; switching on leaves the children alone.
  if (!value)
    for (int32_t i = 0; i < Children.Count(); ++i) Children.Items(i)->Active = false;
}

// These setters raise negative values to 0, while SetBounds stores what it is given.
void Tqm_GrBasic::SetLeft(int32_t value) { Left = value < 0 ? 0 : value; }
void Tqm_GrBasic::SetTop(int32_t value) { Top = value < 0 ? 0 : value; }
void Tqm_GrBasic::SetWidth(int32_t value) { Width = value < 0 ? 0 : value; }
void Tqm_GrBasic::SetHeight(int32_t value) { Height = value < 0 ? 0 : value; }

// The nearest form up the chain decides, and widgets between it and this one add no offset.
// Without a form the origin is (0, 0).
TPoint Tqm_GrBasic::ParentOrigin() const {
  // Positions are relative to the client origin of the window the widget
  // lies in, also for the children of a child widget (the cells of a grid).
  for (const Tqm_GrBasic* p = Parent; p; p = p->Parent)
    if (const Tqm_Form* form = p->AsForm()) return form->Origin();
  return TPoint{};
}

TRect Tqm_GrBasic::ScreenRect() const {
  const TPoint o = ParentOrigin();
  const int32_t left = SaturatedAdd(o.X, Left), top = SaturatedAdd(o.Y, Top);
  return TRect{left, top, SaturatedAdd(left, Width), SaturatedAdd(top, Height)};
}

// An earlier Hover is overwritten without a test, so the order of the calls decides between
// overlapping widgets.
bool Tqm_GrBasic::HoverIfInside(Tqm_MenuHandler& handler, const TRect& screenRect) {
  if (!PointInRect(screenRect, handler.MouseX, handler.MouseY)) return false;
  handler.Hover = this;
  return true;
}

// ---- Tqm_Form -------------------------------------------------------------------

Tqm_Form::Tqm_Form() : Tqm_GrBasic(nullptr) { LoadBorder(); }

void Tqm_Form::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // The form claims the hover before its children are drawn, so that a child under the mouse can
  // take it over.
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_Form::DrawChildren(Tqm_MenuHandler& handler) {
  // Runs from the last child to the first: child 0 is drawn last, lies on top and wins the hover
  // where children overlap.
  for (int32_t i = Children.Count() - 1; i >= 0; --i) {
    if (Tqm_GrBasic* child = Children.Items(i)) child->Draw(handler);
  }
}

void Tqm_Form::AddChild(Tqm_GrBasic* child) {
  Tqm_GrBasic::AddChild(child);
  // Uses the child's bounds at this moment; moving it later does not update ChildrenRect.
  if (child) ChildrenRect = UnionRect(ChildrenRect, child->Rect());
}

void Tqm_Form::GetOrigin(TPoint& p) const {
  p.X = Left + BorderWidth;
  p.Y = Top + BorderWidth + CaptionHeight;
}

// Screen edges inside the border and below the caption. A form at (100, 50) sized 200 by 150, with
// border 4 and caption 20, gives (104, 74, 296, 196); the left top corner is the point GetOrigin
// returns.
void Tqm_Form::GetClientRect(TRect& r) const {
  r = TRect{Left + BorderWidth, Top + BorderWidth + CaptionHeight, Left + Width - BorderWidth,
            Top + Height - BorderWidth};
}

void Tqm_Form::Relayout() {}

void Tqm_Form::SaveToStream(Tqm_Stream& s) {
  Tqm_GrBasic::SaveToStream(s);
  // Only children of a streamed kind are written; the count says how many.
  std::vector<std::pair<int32_t, Tqm_GrBasic*>> streamed;
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Tqm_GrBasic* child = Children.Items(i);
    const int32_t kind = StreamKindOf(child);
    if (kind > 0) streamed.emplace_back(kind, child);
  }
  // The count comes before the records, which is why the children are gathered first.
  s.WriteI32(static_cast<int32_t>(streamed.size()));
  for (auto& [kind, child] : streamed) {
    s.WriteI32(kind);
    child->SaveToStream(s);
  }
}

void Tqm_Form::LoadFromStream(Tqm_Stream& s) {
  Tqm_GrBasic::LoadFromStream(s);
  // A count of 0 or less adds no children. The form's own fields are already replaced here, so an
  // error further on does not bring the old ones back.
  const int32_t count = s.ReadI32();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t kind = s.ReadI32();
    // A kind of unknown layout cannot be skipped: the rest is refused.
    Tqm_GrBasic* child = MakeStreamedWidget(kind, this);
    if (!child) throw EStreamError("Stream read error");
    child->LoadFromStream(s);
    // The child's bounds are known only after its load, so ChildrenRect is widened here.
    ChildrenRect = UnionRect(ChildrenRect, child->Rect());
  }
}

void Tqm_Form::LoadBorder() {
  static const char* const names[8] = {"brd001", "brd003", "brd005", "brd007",
                                       "brd002", "brd004", "brd006", "brd008"};
  // Fills slots 0 to 7 and leaves Border[8] alone, unlike the two loaders below. It runs in the
  // constructor, so WidgetCanvas must be able to find pictures before a form is made.
  for (int i = 0; i < 8; ++i) Border[i] = WidgetCanvas().FindPicture(names[i]);
}

void Tqm_Form::LoadBorder2() {
  static const char* const names[9] = {"brd201", "brd202", "brd203", "brd204", "brd205",
                                       "brd206", "brd207", "brd208", "brd211"};
  for (int i = 0; i < 9; ++i) Border[i] = WidgetCanvas().FindPicture(names[i]);
}

void Tqm_Form::LoadBorder3() {
  // The place in the list is the slot, so the names must keep this order although their numbers do
  // not rise evenly.
  static const char* const names[9] = {"brd301", "brd302", "brd304", "brd303", "brd305",
                                       "brd308", "brd307", "brd306", "brd309"};
  for (int i = 0; i < 9; ++i) Border[i] = WidgetCanvas().FindPicture(names[i]);
}

// ---- font cells -------------------------------------------------------------------

void GetFontCellSize(int kind, TPoint& cell) {
  // An unknown kind leaves cell as it was, so the caller should give it a value beforehand.
  switch (kind) {
    case 0: cell = {8, 15}; break;
    case 1: cell = {10, 19}; break;
    case 2: cell = {12, 24}; break;
    default: break;
  }
}
